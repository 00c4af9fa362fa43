// Drawing the station screen: the panel with the money and the buttons, the view with its vehicles
// and staff (picked by the hover probe), the info box, the cursor.

#include <algorithm>
#include <optional>
#include <span>

#include "core/campaign.h"
#include "core/hover.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "core/options.h"
#include "gfx/bitmap_text.h"
#include "gfx/blitters.h"
#include "gfx/fonts.h"
#include "gfx/frame_buffer.h"
#include "gfx/primitives.h"
#include "gfx/screen_animation.h"
#include "mission/panel_pictures.h"
#include "mission/panels/commands.h"
#include "mission/panels/control_panel.h"
#include "mission/view/draw_pictures.h"
#include "mission/view/hover_probe.h"
#include "mission/view/message_box.h"
#include "movement/befehl.h"
#include "persons/person.h"
#include "persons/person_types.h"
#include "persons/personen.h"
#include "platform/text.h"
#include "screens/basis.h"
#include "screens/basis_kauf.h"
#include "screens/basis_screen.h"
#include "screens/basis_staff.h"
#include "screens/basis_twins.h"
#include "screens/basis_views.h"
#include "vehicles/fahrzeug.h"
#include "vehicles/fahrzeug_typ.h"
#include "vehicles/fahrzeuge.h"

namespace kv {

namespace {

constexpr int kViewOrigin = 10;  // the view picture's pixel that stands at (10, 10)
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;

// The panel: backgrounds, money, the chosen vehicle's picture with its bar, the buttons.
constexpr int kIconX = 32;
constexpr int kIconY = 493;
constexpr int kBarX = 34;
constexpr int kBarY = 495;
constexpr int kBarWidth = 124;
constexpr int kBarHeight = 9;
constexpr std::uint8_t kBarTint = 203;
// Where the button's cover goes while its label is disabled, where its raised picture goes while
// it is not pressed, and where its label is written; its index is also its frame in AbdeckImages
// and ButsImages.
struct PanelButton {
    int coverX, coverY, raisedX, raisedY, labelX, labelY;
};
constexpr std::array<PanelButton, 3> kPanelButtons = {{
    {355, 505, 354, 561, 363, 514},
    {467, 505, 467, 563, 475, 514},
    {580, 505, 665, 563, 590, 514},
}};

// The leaving vehicle shows its driving pictures towards the viewer.
constexpr int kLeavingFacing = 7;
constexpr int kLeavingAnim = 1;
// The door animations: twelve frames going down, then twelve arriving.
constexpr int kDoorFrames = 12;
// The cursor over an offered vehicle place, and over an idle figure that may board the chosen
// vehicle.
constexpr std::uint8_t kHoverCursor = 18;
// How far beside a hall figure's picture a click still takes the figure.
constexpr int kStaffClickMargin = 3;

// The info box beside a vehicle place (a person's stands beside the person).
constexpr int kPlaceBoxDX = 50;
constexpr int kPlaceBoxDY = -60;
constexpr int kPlaceBoxWidth = 160;
constexpr int kPlaceBoxHeight = 120;
// The text sits 10 px inside the box and reaches its right and bottom edges: 10 + 150 = 160, 10 +
// 110 = 120.
constexpr int kPlaceTextInset = 10;
constexpr int kPlaceTextWidth = 150;
constexpr int kPlaceTextHeight = 110;

template <class Frame>
const Frame* NthFrame(const Frame* set, int n) {
    // Null for a negative index or one at or past FrameCount, so the draw helpers below skip the
    // frame.
    return n >= 0 && static_cast<std::size_t>(n) < FrameCount(set) ? &set[n] : nullptr;
}

// Goes to the back buffer clipped to the screen, whereas DrawSprite writes into DrawTarget with
// DrawPitch and clips to the world view unless given another rectangle.
void DrawOpaque(const VffImage* frame, int x, int y) {
    if (frame != nullptr && frame->pixels != nullptr)
        BlitToBackBufferClippedTo(kScreenRect, frame->pixels, x, y, frame->width, frame->height);
}

template <class Frame>
void DrawSprite(const Frame* frame, int x, int y, const ClipRect& clip = kWorldView) {
    if (frame != nullptr && frame->pixels != nullptr)
        BlitTransparentClippedTo(clip, frame->pixels, x, y, frame->width, frame->height, DrawTarget,
                                 DrawPitch);
}

// Clamps to the clip's inclusive edges; a rectangle wholly outside leaves left > right or top >
// bottom and tints nothing. The bar, x 34 and 124 wide, covers columns 34..157.
void TintClipped(int x, int y, int w, int h, std::uint8_t colour, const ClipRect& clip) {
    const int left = std::max(x, clip.left);
    const int top = std::max(y, clip.top);
    const int right = std::min(x + w - 1, clip.right);
    const int bottom = std::min(y + h - 1, clip.bottom);
    if (left <= right && top <= bottom)
        TintRect50(left, top, right - left + 1, bottom - top + 1, colour, DrawTarget, DrawPitch);
}

// Null while no base is open and for an index outside 0..placeCount-1, so a chosenPlace of -1
// means none.
const BasisPlace* PlaceAt(int index) {
    const Basis* base = OpenBasisRecord();
    if (base == nullptr || index < 0 || index >= base->placeCount) return nullptr;
    return &base->places[static_cast<std::size_t>(index)];
}

const BasisPlace* ChosenPlace() {
    return PlaceAt(BasisScreen.chosenPlace);
}

bool PlaceOffered(const BasisPlace& place) {
    // Read by vehicle type and by column MissionNummer - 1, so mission 1 reads column 0; a mission
    // or type out of range offers nothing.
    if (MissionNummer < 1 || MissionNummer > kMissionCount || place.type < 0 ||
        place.type >= kPlayerFahrzeugTypCount)
        return false;
    return FahrzeugAvailability[static_cast<std::size_t>(place.type)]
                               [static_cast<std::size_t>(MissionNummer - 1)] != 0;
}

// Whether the person may go into the chosen vehicle.
bool MayBoardChosen(const Person& p) {
    const BasisPlace* chosen = ChosenPlace();
    // False while no place is chosen or its type lies beyond the mayBoard table.
    if (chosen == nullptr || chosen->type < 0 || chosen->type >= kMayBoardCount) return false;
    return PersonTypOf(p).mayBoard[static_cast<std::size_t>(chosen->type)] != 0;
}

// The order counter of a figure on the stairs; none when its head order is not the stairs'.
std::optional<std::int32_t> StairsCounter(const Person& p) {
    if (p.storey != kStoreyStairs || p.orders == nullptr || p.orders->opcode != kOpEnterBasis)
        return std::nullopt;
    return static_cast<std::int32_t>(p.orders->d);
}

void DrawDoorFrame(const FrameSet* set, int frame) {
    // Nothing is drawn when SetFrame finds no such frame; the frame's own dx, dy place it from the
    // view origin.
    const FrameSet* f = SetFrame(set, frame);
    if (f != nullptr) DrawSprite(f, f->dx + kViewOrigin, f->dy + kViewOrigin);
}

// The staff of one view, far to near, each probed.
void DrawStaff(std::int8_t storey, bool arriving) {
    for (const BasisStaffEntry& entry : BasisStaffList) {
        const Person* p = UsedPersonAt(entry.person);
        if (p == nullptr) continue;
        if (p->storey == storey) {
            DrawSprite(PersonPicture(*p).image, p->drawX, p->drawY);
        } else if (const auto counter = StairsCounter(*p);
                   counter && p->type >= 0 && static_cast<std::size_t>(p->type) < kBasisDoorTypes) {
            const BasisDoorAnimations& door = BasisDoorAnis[static_cast<std::size_t>(p->type)];
            // Each door frame lasts two counter steps: the staff room shows counters 0..23 as
            // going-down frames 0..11, the hall shows 24 and up as arriving frames, so counter 30
            // shows arriving frame 3.
            const int frame = *counter / 2;
            if (!arriving && frame < kDoorFrames) DrawDoorFrame(door.goingDown, frame);
            if (arriving && frame >= kDoorFrames) DrawDoorFrame(door.arriving, frame - kDoorFrames);
        } else {
            continue;
        }
        CheckHoverPixel(kHoverPerson, entry.person, 0, 0, 0);
    }
}

void DrawHall() {
    const Basis* base = OpenBasisRecord();
    if (base == nullptr) return;
    BasisBody chosen;
    for (int i = 0; i < base->placeCount; ++i) {
        const BasisPlace& place = base->places[static_cast<std::size_t>(i)];
        // A place the mission does not offer is neither drawn nor probed, so it can never be
        // hovered or give an info box.
        if (!PlaceOffered(place)) continue;
        const BasisBody body =
            DrawBasisFahrzeugTyp(place.type, place.facing, 0, 0, place.x, place.y);
        if (i == BasisScreen.chosenPlace) chosen = body;
        // The hover id is the place's index, which UpdateInfoBox reads back through PlaceAt.
        CheckHoverPixel(kHoverFahrzeug, static_cast<std::uint16_t>(i), 0, 0, 0);
    }
    DrawStaff(kStoreyHall, true);
    RestoreHoverPixel();
    // The outline comes last, over the staff, from the body the chosen place gave when drawn
    // above.
    if (chosen.image != nullptr)
        DrawChosenOutline(chosen.left, chosen.top, chosen.image->width, chosen.image->height);
}

void DrawLeavingFahrzeug() {
    const Fahrzeug* v = UsedFahrzeugAt(BasisScreen.vehicle);
    if (v != nullptr)
        DrawBasisFahrzeugTyp(v->type, kLeavingFacing, kLeavingAnim, v->frame, TruncInt(v->x),
                             TruncInt(v->y));
    const Basis* base = OpenBasisRecord();
    // The base's mask goes over the leaving vehicle at maskX, maskY, hiding the parts of it behind
    // the mask; without a used vehicle only the mask is drawn.
    if (base != nullptr) DrawSprite(NthFrame(BasisMaskImage, 0), base->maskX, base->maskY);
}

void UpdateInfoBox() {
    // Hovering neither a place nor an eligible figure hands ChooseBasisInfo index -1, kind none
    // and type -1.
    std::int16_t index = -1;
    std::uint8_t kind = kInfoNone;
    std::int16_t type = -1;
    if (HoverKind == kHoverFahrzeug) {
        if (const BasisPlace* place = PlaceAt(HoverIds[0])) {
            index = static_cast<std::int16_t>(HoverIds[0]);
            kind = kInfoPlace;
            type = place->type;
        }
    } else if (HoverKind == kHoverPerson) {
        const Person* p = UsedPersonAt(HoverIds[0]);
        // Before a vehicle is chosen every figure tells who it is and what it costs, so that a
        // player learns which staff go with which vehicle; afterwards only those that may board.
        if (p != nullptr && (ChosenPlace() == nullptr || MayBoardChosen(*p)) &&
            !IsPersonAssigned(HoverIds[0])) {
            index = static_cast<std::int16_t>(HoverIds[0]);
            kind = kInfoPerson;
            type = p->type;
        }
    }
    ChooseBasisInfo(index, kind, type);
}

// The rectangle a place's info text is written into; none while no place's text is shown.
std::optional<Rect> PlaceTextRect() {
    if (BasisScreen.infoText.empty() || BasisScreen.infoKind != kInfoPlace) return std::nullopt;
    const BasisPlace* place = PlaceAt(BasisScreen.infoIndex);
    if (place == nullptr) return std::nullopt;
    const Rect box = PlaceInfoRect(*place);
    // With the box at (265, 210) the text spans (275, 220) to (425, 330).
    const int left = box.left + kPlaceTextInset;
    const int top = box.top + kPlaceTextInset;
    return Rect{left, top, left + kPlaceTextWidth, top + kPlaceTextHeight};
}

void DarkenBasisInfoBox() {
    if (BasisScreen.infoText.empty()) return;
    // The place's box is rebuilt from the text rectangle by stepping the inset back out, 160 by
    // 120.
    if (const auto text = PlaceTextRect())
        DarkenInfoBox(text->left - kPlaceTextInset, text->top - kPlaceTextInset, kPlaceBoxWidth,
                      kPlaceBoxHeight);
    else if (BasisScreen.infoKind == kInfoPerson && UsedPersonAt(BasisScreen.infoIndex) != nullptr)
        DarkenPersonInfoBox(BasisScreen.infoIndex);
}

void DrawPanelButtons() {
    for (std::size_t k = 0; k < kPanelButtons.size(); ++k) {
        const PanelButton& b = kPanelButtons[k];
        const auto frame = static_cast<int>(k);
        const std::uint16_t label = BasisScreen.labels[k];
        // A disabled label draws only the cover, clipped to the whole screen, and no text.
        if (label == kButtonDisabled) {
            DrawSprite(NthFrame(AbdeckImages, frame), b.coverX, b.coverY, kScreenRect);
            continue;
        }
        // A pressed button draws no raised picture; a button past the buttons array counts as not
        // pressed.
        if (k >= BasisScreen.buttons.size() || BasisScreen.buttons[k].pressed == 0)
            DrawOpaque(NthFrame(ButsImages, frame), b.raisedX, b.raisedY);
        if (AnzFontLittleImages != nullptr)
            DrawText(b.labelX, b.labelY, GetCommandLabel(label, BasisScreen.gameMode),
                     AnzFontLittleImages);
    }
}

}  // namespace

// A place at (215, 270) gives a box from (265, 210) to (425, 330) when 425 stays within the view's
// right edge; otherwise left becomes 215 - 50 - 160 = 5.
Rect PlaceInfoRect(const BasisPlace& place) {
    // Right of the place, or left of it where the box would run out of the view.
    int left = place.x + kPlaceBoxDX;
    if (left + kPlaceBoxWidth > kWorldView.right + 1) left = place.x - kPlaceBoxDX - kPlaceBoxWidth;
    const int top = place.y + kPlaceBoxDY;
    return {left, top, left + kPlaceBoxWidth, top + kPlaceBoxHeight};
}

void DrawBasisPanel() {
    // Reset even without a target to draw into; RunBasisFrame draws before it runs the buttons, so
    // FireButton acts on the labels set here.
    BasisScreen.labels.fill(kButtonDisabled);
    if (DrawTarget == nullptr) return;
    DrawPanelBackgrounds();
    DrawPanelMoney(BasisScreen.previewMoney);
    DrawPanelMoneyLabel();
    if (const BasisPlace* chosen = ChosenPlace()) {
        const FahrzeugTyp* typ = FahrzeugTypAt(chosen->type);
        // The staff room offers Start and the vehicles; the hall offers Start, and the staff room
        // only for a type with seats. The third label is never set and stays covered.
        if (BasisScreen.view == kBasisViewOben) {
            BasisScreen.labels[0] = kBasisLabelStart;
            BasisScreen.labels[1] = kBasisLabelVehicles;
        } else if (BasisScreen.view == kBasisViewUnten) {
            BasisScreen.labels[0] = kBasisLabelStart;
            if (typ != nullptr && typ->seats > 0) BasisScreen.labels[1] = kBasisLabelStaff;
        }
        if (typ != nullptr) DrawOpaque(NthFrame(MaskPicsImages, typ->panelPicture), kIconX, kIconY);
        TintClipped(kBarX, kBarY, kBarWidth, kBarHeight, kBarTint, kScreenRect);
    }
    DrawPanelButtons();
    // The map and options buttons are not in kPanelButtons; their pressed pictures have fixed
    // places of their own.
    if (BasisScreen.buttons[2].pressed != 0)
        DrawOpaque(NthFrame(MapButDownImages, 0), kMapButtonPlace.x, kMapButtonPlace.y);
    if (BasisScreen.buttons[3].pressed != 0)
        DrawOpaque(NthFrame(OptionsButDownImages, 0), kOptionsButtonDownPlace.x,
                   kOptionsButtonDownPlace.y);
}

void DrawBasisView() {
    if (DrawTarget == nullptr) return;
    // The outside view steps its animation before its picture is drawn, and loads the mask once
    // the animation has stopped.
    if (BasisScreen.view == kBasisViewAussen) StepBasisViewAnimation(BasisViewImage, 0, 0);
    DrawBasisViewPicture(BasisViewImage);
    switch (BasisScreen.view) {
        case kBasisViewOben:
            // Reset before each view that draws people or vehicles, so only what this frame draws
            // can be hovered.
            ResetHoverProbe();
            DrawStaff(kStoreyStaffRoom, false);
            RestoreHoverPixel();
            break;
        case kBasisViewUnten:
            ResetHoverProbe();
            DrawHall();
            break;
        case kBasisViewAussen:
            if (!AnimationActive()) LoadBasisMaske();
            break;
        case kBasisViewAusfahrt: {
            DrawLeavingFahrzeug();
            const Basis* base = OpenBasisRecord();
            if (base != nullptr && base->type == kBasisMedium)
                StepBasisViewAnimation(BasisViewImage, kViewOrigin, kViewOrigin);
            break;
        }
        default:
            break;
    }
    // On the first frame the info box is neither chosen nor darkened.
    if (BasisScreen.firstFrame != 0) return;
    UpdateInfoBox();
    DarkenBasisInfoBox();
}

void DrawBasisScreen() {
    if (WorkBuffer == nullptr) return;
    // Panel and view draw into WorkBuffer with the screen's width as pitch; DrawTarget is null
    // again before the message box is drawn.
    DrawTarget = WorkBuffer;
    DrawPitch = kScreenWidth;
    DrawBasisPanel();
    DrawBasisView();
    DrawTarget = nullptr;
    DrawMessageBox();
    const auto placeText = PlaceTextRect();
    ShowBasisFrame(placeText ? &*placeText : nullptr);
}

std::int16_t HallStaffNear(int x, int y) {
    if (x < kWorldView.left || x > kWorldView.right || y < kWorldView.top || y > kWorldView.bottom)
        return -1;
    std::int16_t best = -1;
    // Starts one above the margin; a figure is taken when its distance is not above the best so
    // far, so a later list entry wins a tie.
    int bestDistance = kStaffClickMargin + 1;
    // Far to near, so that the nearer of two equally close figures wins, as it does on pixels.
    for (const BasisStaffEntry& entry : BasisStaffList) {
        const Person* p = UsedPersonAt(entry.person);
        if (p == nullptr || p->storey != kStoreyHall) continue;
        const VffImage* image = PersonPicture(*p).image;
        if (image == nullptr || image->width == 0 || image->height == 0) continue;
        // Distance to the picture's rectangle, 0 inside: a picture at drawX 100 and 20 wide covers
        // 100..119, so x = 122 gives dx 3; the larger of dx and dy counts.
        const int dx = std::max({p->drawX - x, 0, x - (p->drawX + image->width - 1)});
        const int dy = std::max({p->drawY - y, 0, y - (p->drawY + image->height - 1)});
        const int distance = std::max(dx, dy);
        if (distance > bestDistance) continue;
        best = static_cast<std::int16_t>(entry.person);
        bestDistance = distance;
    }
    return best;
}

void SetBasisCursor() {
    CursorId = 0;
    // Stays 0 unless the mouse is over the view and hovers an offered place, or an idle figure (no
    // orders) that may board the chosen vehicle.
    if (MouseX >= kViewWidth || MouseY >= kViewHeight) return;
    if (HoverKind == kHoverFahrzeug) {
        CursorId = kHoverCursor;
        return;
    }
    const Person* p = HoverKind == kHoverPerson ? UsedPersonAt(HoverIds[0]) : nullptr;
    if (p != nullptr && p->orders == nullptr && MayBoardChosen(*p)) CursorId = kHoverCursor;
}

}  // namespace kv
