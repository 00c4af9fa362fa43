// Mission 6: after a tornado. Trees, carts and wrecks lie about the streets, one wreck holds a
// trapped person, a live power mast lies beside an injured man, a tank blocks a street and ten
// people are hurt. The current must be switched off at the transformer before anybody works on the
// mast; the road the traffic uses must be cleared.

#include <array>
#include <cstdint>

#include "core/campaign.h"
#include "core/game_mode.h"
#include "core/hover.h"
#include "core/mission_counters.h"
#include "core/mission_points.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "core/view.h"
#include "media/sound_slots.h"
#include "mission/campaign_tables.h"
#include "mission/evaluation.h"
#include "mission/input/click_orders.h"
#include "mission/scroll_view.h"
#include "mission/selection.h"
#include "missions/approach_points.h"
#include "missions/held_casualty.h"
#include "missions/mission_checks.h"
#include "missions/mission_houses.h"
#include "missions/mission_objects.h"
#include "missions/mission_persons.h"
#include "missions/mission_rows.h"
#include "missions/mission_traffic.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "movement/collision.h"
#include "movement/traffic_paths.h"
#include "persons/gaffer.h"
#include "persons/gaffer_ziele.h"
#include "persons/person_injury.h"
#include "persons/personen.h"
#include "platform/cp1252.h"
#include "screens/mission_end.h"
#include "vehicles/fahrzeug_typ.h"
#include "vehicles/fahrzeuge.h"
#include "world/geometry.h"
#include "world/houses.h"
#include "world/level_map.h"
#include "world/sonder_obj.h"
#include "world/sonder_obj_sets.h"

namespace kv {

namespace {

constexpr int kMission = 6;
constexpr std::uint32_t kModeMission = 2;

// The fixed special objects by slot: three trees, two carts the engine alone handles, the mast,
// the wreck holding the trapped person, the empty wreck, the transformer and the tank.
constexpr std::int16_t kCartA = 3;
constexpr std::int16_t kCartB = 4;
constexpr std::int16_t kMast = 5;
constexpr std::int16_t kWreck = 6;
constexpr std::int16_t kTransformer = 8;
constexpr std::int16_t kTank = 9;
constexpr std::int16_t kFixedSonderObjM06 = 10;

// The mast's type is its state: live, switched off, and with its cable taken off.
constexpr std::int16_t kMastOffTyp = 25;
constexpr std::int16_t kMastBareTyp = 26;
constexpr std::int16_t kMastLiveTyp = 27;
constexpr std::int16_t kWreckFullTyp = 28;
constexpr std::int16_t kTankTyp = 31;
// The wreck's frame: the person still inside, or cut free.
constexpr std::int16_t kPersonInside = 0;
constexpr std::int16_t kPersonFreed = 1;

// The mast's hum and crackle, repeated while it is live.
constexpr int kSoundMast = 82;
constexpr std::uint32_t kMastSoundEvery = 200;

// The casualty by the live mast; none when his creation failed.
constexpr std::uint16_t kNobody = 65535;
std::uint16_t& MastCasualty() {
    return MissionScratch.S0;
}

// The road the traffic uses, which the win waits to see clear.
constexpr std::int16_t kStripTop = 170;
constexpr std::int16_t kStripBottom = 210;

void InitLevelM06() {
    ScrollCols = static_cast<std::int16_t>(MapWidth - 1);
    ScrollRows = static_cast<std::int16_t>(MapHeight - 2);
    ViewOrigin = {560, 450};
    HomeView = {0, 250};
    RoadEntry = {-100, 555, 250, 3};
    RoadExit = {-150, 1134, kEdgeLeft};
    Money += 17000;
    KarteMarker = KarteMarkers[kMission];
    BriefingBox.x = 160;
    BriefingBox.y = 100;
}

constexpr auto kHousesM06 = std::to_array<MissionHouse>({
    {3, 38, 12, 6, 4},
    {3, 38, 17, 0, 0},
    {3, 80, 18, 0, 1},
    {3, 91, 24, 6, 4},
    {3, 70, 34, 6, 4},
    {0, 26, 0, 6, 4},
    {0, 38, 0, 0, 0},
    {0, 26, 12, 6, 4},
    {0, 26, 24, 1, 1},
    {0, 68, 24, 1, 1},
    {0, 80, 24, 0, 1},
    {0, 26, 34, 6, 4},
    {0, 50, 34, 0, 0},
    {0, 57, 34, 6, 4},
    {0, 80, 34, 0, 0},
    {0, 92, 34, 6, 4},
});

void InitHousesM06() {
    PlaceHouses(kHousesM06);
}

// Nothing burns at the start.
void InitBrandM06() {}

// Cars come in at the right edge along y 188 and leave at the left.
constexpr auto kZFTypenM06 = std::to_array<ZFWegTyp>({
    {27, 100},
    {28, 50},
    {29, 70},
    {30, 20},
    {31, 70},
    {32, 20},
});

void InitZFWegeM06() {
    ZFWegCount = 1;
    AllocZFWege();
    SetStreetFromRight(ZFWege[0], ViewRightEdgeX() + 100, 188, 268, 140, kZFTypenM06);
}

constexpr auto kWeg0 = std::to_array<Point16>({{32, 130}, {1542, 130}});
constexpr auto kWeg1 = std::to_array<Point16>({{277, 935}, {792, 30}});
constexpr auto kWeg2 = std::to_array<Point16>({{1707, 800}, {1032, 800}, {1302, 320}, {87, 320}});

void InitPassantenWegeM06() {
    PassantenWegCount = 3;
    AllocPassantenWege();
    SetPassantenWeg(0, kPassantenWegBackAndForth, kWeg0);
    SetPassantenWeg(1, kPassantenWegBackAndForth, kWeg1);
    SetPassantenWeg(2, kPassantenWegBackAndForth, kWeg2);
}

// In the order the objects are created.
constexpr auto kSonderObjM06 = std::to_array<MissionSonderObj>({
    {0, 19, 1400, 135},
    {1, 20, 2572, 80},
    {2, 18, 2432, 540},
    {kTransformer, 30, 2664, 294},
    {kCartA, 22, 768, 762},
    {kCartB, 24, 882, 770},
    {kMast, kMastLiveTyp, 1768, 290},
    {kTank, kTankTyp, 2482, 775},
    {7, 29, 432, 525},
    {kWreck, kWreckFullTyp, 390, 546},
});
constexpr auto kHydrantsM06 = std::to_array<Point16>(
    {{949, 117}, {1210, 315}, {272, 615}, {2347, 787}, {1169, 1068}, {1614, 1068}, {2707, 1068}});

void InitSonderObjM06() {
    SonderObjTypCount = MissionSonderObjTypCount(kMission);
    SonderObjCount = kFixedSonderObjM06;
    AllocSonderObj();
    if (!LoadMissionSonderObjTypen(kMission)) return;
    PlaceSonderObjs(kSonderObjM06);
    for (const Point16& h : kHydrantsM06) AddHydrant(h.x, h.y);
}

constexpr auto kPassantenM06 =
    std::to_array<MissionPassant>({{27, 0, 0}, {28, 1, 0}, {29, 2, 0}, {30, 2, 2}});

// Onlookers at the windows upstairs.
constexpr auto kGafferM06 = std::to_array<MissionStoreyGaffer>({
    {31, 484, 720, 1, 7},
    {28, 2313, 696, 2, 6},
    {27, 2436, 1030, 3, 1},
    {29, 1675, 1041, 3, 1},
    {29, 322, 1015, 1, 6},
});

// The ten casualties; the first is the one the wreck holds, whose place is the wreck's.
constexpr std::int16_t kHeal = 300;
constexpr auto kCasualtiesM06 = std::to_array<MissionCasualty>({
    {27, 0, 0, 0, 3, 599999, 30},
    {27, 1837, 355, 0, 3, 400000, 30},
    {28, 2558, 721, 1, 3, 699999, 10},
    {29, 2515, 751, 3, 1, 100000, 0},
    {27, 278, 1024, 2, 7, 900000, 40},
    {31, 680, 412, 3, 9, 400000, 5},
    {28, 1056, 390, 1, 3, 299999, 2},
    {30, 1308, 1026, 3, 3, 800000, 20},
    {30, 789, 1014, 0, 3, 900000, 30},
    {29, 1971, 560, 0, 9, 699999, 20},
});

void InitPersonenM06() {
    PersonCount = 90;
    AllocPersonen();
    PlacePassanten(kPassantenM06);
    PlaceGaffers(kGafferM06);
    const MissionCasualty& held = kCasualtiesM06[0];
    CreateHeldCasualty(held.type, held.energy, held.loss, kHeal, kWreck);
    MastCasualty() = kNobody;
    const std::int16_t byMast = PlaceCasualty(kCasualtiesM06[1], kHeal);
    if (byMast >= 0) MastCasualty() = static_cast<std::uint16_t>(byMast);
    for (std::size_t i = 2; i < kCasualtiesM06.size(); ++i) PlaceCasualty(kCasualtiesM06[i], kHeal);
}

void InitFahrzeugeM06() {
    FahrzeugCount = 50;
    AllocFahrzeuge();
}

void InitGafferZieleM06() {
    GafferZielCount = 2;
    AllocGafferZiele();
    SetGafferZiel(0, 396, 519, 70);
    SetGafferZiel(1, 747, 795, 35);
}

bool SlotHolds(std::int16_t slot, std::int16_t type) {
    const SonderObj* o = SonderObjAt(slot);
    return o != nullptr && o->type == type;
}

void UpdateMissionM06() {
    if (!SlotHolds(kMast, kMastLiveTyp) || GameMode != kModeMission ||
        TickCounter % kMastSoundEvery != 0)
        return;
    if (SoundSlots[kSoundMast].buffer == kNoSoundBuffer || IsSoundPlaying(kSoundMast) != 0) return;
    PlaySoundFx(kSoundMast, kOwnerSonderObj, kMast, 0, 0, 0, kSoundDepth);
}

// What a click on a special object sends the selection to do.
enum class Act : std::uint8_t { Lift, WorkOnMast, CutOpen, SwitchOff, PushTank };
// What the object must show for its row.
enum class When : std::uint8_t {
    Always,
    MastBare,
    MastLiveOrOff,
    WreckFreed,
    WreckShut,
    MastLive,
    TankStands
};
struct ObjectRow {
    std::int16_t slot;
    std::array<std::int16_t, 3> modes;
    When when;
    Act act;
};
// Mode 9: one crane truck; 12: one wheel loader; 1001..1003: one fire fighter; 1009, 1017, 1022:
// one fire fighter holding the metal cutter.
constexpr std::array<std::int16_t, 3> kCraneModes = {9, 9, 9};
constexpr std::array<std::int16_t, 3> kCutterModes = {1009, 1017, 1022};
constexpr std::array<std::int16_t, 3> kFireFighterModes = {1001, 1002, 1003};
constexpr std::array<std::int16_t, 3> kLoaderModes = {12, 12, 12};
constexpr auto kObjectRowsM06 = std::to_array<ObjectRow>({
    {0, kCraneModes, When::Always, Act::Lift},
    {1, kCraneModes, When::Always, Act::Lift},
    {2, kCraneModes, When::Always, Act::Lift},
    {7, kCraneModes, When::Always, Act::Lift},
    {kMast, kCraneModes, When::MastBare, Act::Lift},
    {kMast, kCutterModes, When::MastLiveOrOff, Act::WorkOnMast},
    {kWreck, kCraneModes, When::WreckFreed, Act::Lift},
    {kWreck, kCutterModes, When::WreckShut, Act::CutOpen},
    {kTransformer, kFireFighterModes, When::MastLive, Act::SwitchOff},
    {kTank, kLoaderModes, When::TankStands, Act::PushTank},
});

bool RowHolds(const ObjectRow& r, const SonderObj& o) {
    switch (r.when) {
        case When::Always:
            return true;
        case When::MastBare:
            return o.type == kMastBareTyp;
        case When::MastLiveOrOff:
            return o.type == kMastLiveTyp || o.type == kMastOffTyp;
        case When::WreckFreed:
            return o.frame == kPersonFreed;
        case When::WreckShut:
            return o.frame == kPersonInside;
        case When::MastLive:
            return SlotHolds(kMast, kMastLiveTyp);
        case When::TankStands:
            return o.type == kTankTyp;
    }
    return false;
}

// The row the hovered object and the selection meet in; none where the engine handles the click.
const ObjectRow* HoveredRow() {
    const auto slot = static_cast<std::int16_t>(HoverIds[0]);
    if (slot == kCartA || slot == kCartB || slot >= kFixedSonderObjM06) return nullptr;
    const SonderObj* o = SonderObjAt(slot);
    if (o == nullptr || o->type == -1) return nullptr;
    const std::int16_t mode = SignedSelectionMode();
    for (const ObjectRow& r : kObjectRowsM06) {
        if (r.slot != slot || (mode != r.modes[0] && mode != r.modes[1] && mode != r.modes[2]))
            continue;
        // The orders go to the selected unit, which must be there.
        const bool vehicle = r.act == Act::Lift || r.act == Act::PushTank;
        if (vehicle ? UsedFahrzeugAt(SelectedIndex) == nullptr
                    : UsedPersonAt(SelectedIndex) == nullptr)
            return nullptr;
        return RowHolds(r, *o) ? &r : nullptr;
    }
    return nullptr;
}

std::uint8_t CursorOnSonderObjM06() {
    if (HoveredRow() == nullptr) return 0;
    CursorId = kCursorRescue;
    return 1;
}

constexpr std::int32_t kPhraseCareful = 15;
constexpr std::int32_t kPhraseOnMyWay = 16;
constexpr std::int32_t kPhraseUnderstood = 17;
constexpr std::uint8_t kFacingUp = 1;
constexpr std::uint8_t kFacingDown = 7;
constexpr std::uint8_t kFacingEast = 3;
// Order 183's work at the mast and the wreck: position rule, cycles, callback slot.
constexpr std::int32_t kMastRule = 1;
constexpr std::int32_t kLiveMastCycles = 1;
constexpr std::uint32_t kLiveMastSlot = 4;
constexpr std::int32_t kCableCycles = 2;
constexpr std::uint32_t kCableSlot = 3;
constexpr std::int32_t kCutRule = 0;
constexpr std::int32_t kCutCycles = 10;
constexpr std::uint32_t kCutSlot = 2;
// The transformer's switch, from the object's position.
constexpr std::int32_t kSwitchDx = 31;
constexpr std::int32_t kSwitchDy = 95;
// The tank is pushed east to this x.
constexpr std::int32_t kTankBound = 2700;

int FirstFrameWidth(const SonderObjTyp& t) {
    return t.frames != nullptr ? t.frames[0].width : 0;
}

// The worker stands below the mast, left of its middle, and works facing it: a live mast hurts
// him, a switched-off one gives up its cable.
void WorkOnMast(Person& p, const SonderObj& mast, const SonderObjTyp& t) {
    const std::int32_t x = TruncInt(mast.x) + FirstFrameWidth(t) / 2 - 10;
    const std::int32_t y = TruncInt(mast.y) + t.boxY1 + 7;
    GiveOrder(p, PersonTypOf(p), kOpMove, kPhraseOnMyWay, x, y);
    ThenOrder(p, kOpTurn, x, y, kFacingUp);
    if (mast.type == kMastLiveTyp)
        AppendBefehl(p, kOpWorkAtSonderObj, kMast, kMastLiveTyp, kLiveMastCycles, kMastRule,
                     kLiveMastSlot);
    else
        AppendBefehl(p, kOpWorkAtSonderObj, kMast, kMastOffTyp, kCableCycles, kMastRule,
                     kCableSlot);
}

// The cutter goes to whichever side of the wreck, above or below its middle, it reaches first.
void CutOpen(Person& p, const SonderObj& wreck, const SonderObjTyp& t) {
    const auto x = static_cast<float>(TruncInt(wreck.x) + FirstFrameWidth(t) / 2);
    const std::int32_t y = TruncInt(wreck.y);
    GoalList goals{{x, static_cast<float>(y + t.boxY0 - 7), kFacingDown, 0},
                   {x, static_cast<float>(y + t.boxY1 + 7), kFacingUp, 0}};
    GiveOrder(p, PersonTypOf(p), kOpGoals, kPhraseCareful, std::move(goals));
    AppendBefehl(p, kOpWorkAtSonderObj, kWreck, kWreckFullTyp, kCutCycles, kCutRule, kCutSlot);
}

void SwitchOff(Person& p, const SonderObj& transformer) {
    const std::int32_t x = TruncInt(transformer.x) + kSwitchDx;
    const std::int32_t y = TruncInt(transformer.y) + kSwitchDy;
    GiveOrder(p, PersonTypOf(p), kOpMove, kPhraseOnMyWay, x, y);
    ThenOrder(p, kOpTurn, x, y, kFacingUp);
    ThenOrder(p, kOpSwitchOffCurrent, x, y);
}

// The loader drives up to the tank's left side, faces east and pushes it along.
void PushTank(Fahrzeug& v, const SonderObj& tank, const SonderObjTyp& t) {
    const FahrzeugTyp& type = FahrzeugTypOf(v);
    const auto x = static_cast<std::int16_t>(TruncInt(tank.x) + t.boxX0 - type.extent[2] / 2 - 2);
    const std::int32_t y = TruncInt(tank.y) + t.boxY0 + (t.boxY1 - t.boxY0) / 2;
    GiveOrder(v, type, kOpMove, kPhraseUnderstood, x, y);
    ThenOrder(v, kOpWait, 1);
    ThenOrder(v, kOpTurn, x, y, kFacingEast);
    ThenOrder(v, kOpPushSonderObj, kTank, kTankBound, 0);
}

std::uint8_t ClickOnSonderObjM06() {
    const ObjectRow* r = HoveredRow();
    if (r == nullptr) return 0;
    const SonderObj& o = *SonderObjAt(r->slot);
    const SonderObjTyp* t = SonderObjTypAt(o.type);
    if (t == nullptr) return 0;
    switch (r->act) {
        case Act::Lift:
            return SendCraneToObject(r->slot);
        case Act::WorkOnMast:
            WorkOnMast(*UsedPersonAt(SelectedIndex), o, *t);
            return 1;
        case Act::CutOpen:
            CutOpen(*UsedPersonAt(SelectedIndex), o, *t);
            return 1;
        case Act::SwitchOff:
            SwitchOff(*UsedPersonAt(SelectedIndex), o);
            return 1;
        case Act::PushTank:
            PushTank(*UsedFahrzeugAt(SelectedIndex), o, *t);
            return 1;
    }
    return 0;
}

// The man by the live mast, while the mast still lies live and untouched beside him: the player
// may pick him, though the engine would not let a casualty there be chosen.
constexpr std::int32_t kMastX = 1768;
constexpr std::int32_t kMastY = 290;

Person* HoveredMastCasualty() {
    if (HoverIds[0] != MastCasualty()) return nullptr;
    Person* p = UsedPersonAt(MastCasualty());
    const SonderObj* mast = SonderObjAt(kMast);
    if (p == nullptr || mast == nullptr || mast->type != kMastLiveTyp || mast->visible == 0 ||
        TruncInt(mast->x) != kMastX || TruncInt(mast->y) != kMastY)
        return nullptr;
    return p;
}

std::uint8_t CursorOnPersonM06() {
    if (HoveredMastCasualty() == nullptr) return 0;
    CursorId = kCursorSelect;
    return 1;
}

std::uint8_t ClickOnPersonM06() {
    Person* p = HoveredMastCasualty();
    if (p == nullptr) return 0;
    ClearSelection();
    SelectedIndex = MastCasualty();
    SelectionMode = static_cast<std::uint16_t>(1000 + p->type);
    p->selected = 1;
    return 1;
}

// Order 203 (a, b = the switch): standing on it with the mast still live, the fire fighter
// switches the current off; anywhere else, or too late, he gives up his orders. Another mission
// has no transformer: the queue goes.
void SwitchOffAtTransformer(std::int16_t index) {
    Person* p = RunningPerson(index);
    if (p == nullptr) return;
    SonderObj* mast = SonderObjAt(kMast);
    const Befehl& order = *p->orders;
    if (MissionNummer == kMission && mast != nullptr && mast->type == kMastLiveTyp &&
        TruncInt(p->x) == order.aInt() && TruncInt(p->y) == order.bInt()) {
        mast->type = kMastOffTyp;
        mast->frame = 0;
        mast->tick = 0;
        PopBefehl(*p);
        return;
    }
    ClearBefehle(*p);
}

// Callback 2: the wreck is cut open, its person comes out beside it.
void WreckCutOpen(std::int32_t slot) {
    if (MissionNummer != kMission) return;
    SonderObj* wreck = SonderObjAt(slot);
    if (wreck == nullptr || wreck->type == -1) return;
    wreck->frame = kPersonFreed;
    const SonderObjTyp* t = SonderObjTypAt(wreck->type);
    if (t == nullptr) return;
    const float x = wreck->x + 10.0f + static_cast<float>((t->boxX1 - t->boxX0) / 2);
    const float y = wreck->y + 10.0f + static_cast<float>((t->boxY1 - t->boxY0) / 2);
    ReleaseHeldPerson(static_cast<std::int16_t>(slot), x, y, kPushEverywhere);
}

// Callback 3: the cable is off the switched-off mast, which the crane may now take.
void CableTakenOff(std::int32_t slot) {
    if (MissionNummer != kMission) return;
    SonderObj* mast = SonderObjAt(slot);
    if (mast == nullptr || mast->type == -1) return;
    StopSound(kSoundMast);
    mast->type = kMastBareTyp;
}

// Callback 4: somebody worked on the live mast and is struck; the mast stays live.
constexpr std::int32_t kStruckEnergy = 250000;
constexpr std::uint8_t kStruckMask = 7;

void StruckAtMast(std::int32_t worker) {
    if (MissionNummer != kMission) return;
    PlaySoundFx(kSoundMast, kOwnerSonderObj, kMast, 0, 0, 0, kSoundDepth);
    const Person* p = UsedPersonAt(worker);
    if (p == nullptr || p->casualty != 0 || !PersonInWorld(*p)) return;
    InjurePerson(static_cast<std::int16_t>(worker), kStruckEnergy, kStruckMask, 0);
}

void CheckMissionM06() {
    if (static_cast<std::int16_t>(ToteCount) >= 2) {
        ShowMissionFailed(kFailAfterExplosions, W("Zu viele Tote!"));
        return;
    }
    // The traffic's own cars pass: the lane lies inside the strip and always holds some.
    if (!RescuePending() &&
        StripFree(kCollideNoCivil, 0, kStripTop, ViewRightEdgeX(), kStripBottom))
        ShowWellDone();
}

void EvaluateMissionM06() {
    const int tote = WriteDeadLine(ResultLines[0], 50);
    const int zeit = WriteTimeLine(ResultLines[1], 18000, 72000);
    const int geld = WriteMoneyLine(ResultLines[2], 5000);
    EvaluationEfficiency = (tote + 2 * zeit + geld) / 4;
    FinishEvaluation(17000);
}

}  // namespace

void RunPersonBefehl203M06(std::int16_t person) {
    SwitchOffAtTransformer(person);
}

void OnBefehlDone02M06(std::int32_t object, std::int32_t) {
    WreckCutOpen(object);
}

void OnBefehlDone03M06(std::int32_t object, std::int32_t) {
    CableTakenOff(object);
}

void OnBefehlDone04M06(std::int32_t, std::int32_t person) {
    StruckAtMast(person);
}

const MissionHooks kMissionHooksM06{
    .InitLevel = InitLevelM06,
    .InitHouses = InitHousesM06,
    .InitZFWege = InitZFWegeM06,
    .InitPassantenWege = InitPassantenWegeM06,
    .InitFahrzeuge = InitFahrzeugeM06,
    .UpdateMission = UpdateMissionM06,
    .CheckMission = CheckMissionM06,
    .InitBrand = InitBrandM06,
    .InitSonderObj = InitSonderObjM06,
    .InitPersonen = InitPersonenM06,
    .InitGafferZiele = InitGafferZieleM06,
    .CursorOnSonderObj = CursorOnSonderObjM06,
    .ClickOnSonderObj = ClickOnSonderObjM06,
    .ClickOnPerson = ClickOnPersonM06,
    .EvaluateMission = EvaluateMissionM06,
    .CursorOnPerson = CursorOnPersonM06,
};

}  // namespace kv
