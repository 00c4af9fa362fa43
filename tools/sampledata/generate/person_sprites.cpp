// The person sprite sets: every picture file that the person types' tables ask for, with the
// frame counts they ask for. Each role has its own look; the figures face the direction of the
// file's number, walk with their legs and act out their animation's stem.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "generate/person_figures.h"
#include "generate/topics.h"
#include "persons/person_sprite_table.h"
#include "writers/image_writers.h"

namespace kv::sampledata {

namespace {

// Half-turn in radians; direction d is turned into the angle d * kPi / 6, so twelve directions go
// once round the circle.
constexpr double kPi = 3.14159265358979323846;

// Rounds to the nearest integer, with halves going away from zero: R(2.5) is 3 and R(-2.5) is -3.
// Layout offsets use this so that they stay symmetric about the anchor.
int R(double v) {
    return static_cast<int>(std::lround(v));
}

Look FireFighter() {
    // Look is filled by position, and any field left out of the braces keeps its default. Police
    // and Civilian leave out the fifth value.
    return Look{pal::kFireBrigadeRamp, pal::kFireBrigadeDark.first, Headgear::Helmet, pal::kGold[4],
                pal::kYellow[5]};
}
Look TechnicalRelief() {
    return Look{pal::kTechnicalRamp, pal::kTechnicalRamp[0], Headgear::Helmet, pal::kOrange[4],
                pal::kLightGrey.first};
}
Look HeavyFireFighter() {
    // Starts from the firefighter and changes only the head colour, the stripe and the tank. The
    // two looks therefore share their ramp and trousers.
    Look l = FireFighter();
    l.headColour = pal::kMetal[6];
    l.stripe = pal::kMetal[7];
    l.tank = true;
    return l;
}
Look Police() {
    return Look{pal::kPoliceRamp, pal::kPoliceRamp[0], Headgear::Cap, pal::kPoliceRamp[1]};
}
Look Medic() {
    Look l{pal::kMedicRamp, pal::kMedicRamp[2], Headgear::Hair, pal::kHair[0],
           pal::kRescueOrange.first};
    l.redCross = true;
    return l;
}
Look Civilian(PaletteRamp shirt, std::uint8_t trousers, std::uint8_t hair) {
    return Look{shirt, trousers, Headgear::Hair, hair};
}
Look Casualty(PaletteRamp shirt, std::uint8_t trousers) {
    Look l = Civilian(shirt, trousers, pal::kHair[1]);
    l.bloody = true;
    return l;
}
Look Swimmer(PaletteRamp suit, std::uint8_t hair) {
    Look l = Civilian(suit, suit[2], hair);
    l.swimsuit = true;
    return l;
}
// Takes the look by value, so the base look a caller passes in stays unchanged.
Look Carrying(Look l, Carry carry) {
    l.carry = carry;
    return l;
}

// The base look of each family, then the variants with what they carry.
Look LookOf(int type) {
    // Types 8 to 15 are firefighters that differ only in what they carry, indexed by type - 8.
    // Type 8 holds the extinguisher and type 15 the rope.
    const Carry carries[] = {Carry::Extinguisher, Carry::Cutter,   Carry::HoseCoil, Carry::HoseJet,
                             Carry::Casualty,     Carry::Chainsaw, Carry::Box,      Carry::Rope};
    // This range test runs before the switch, so the switch has no cases for 8 to 15.
    if (type >= 8 && type <= 15) return Carrying(FireFighter(), carries[type - 8]);
    switch (type) {
        case 0:
            return Police();
        case 1:
        case 6:
            return FireFighter();
        case 2:
            return TechnicalRelief();
        case 3:
            return HeavyFireFighter();
        case 4:
        case 5:
        case 26:
            return Medic();
        case 7: {
            Look l = Civilian(pal::kOrange, pal::kEarth[2], pal::kHair[2]);
            l.burning = true;
            return l;
        }
        case 16:
            return Carrying(TechnicalRelief(), Carry::Extinguisher);
        case 17:
            return Carrying(TechnicalRelief(), Carry::Cutter);
        case 19:
            return Carrying(TechnicalRelief(), Carry::Casualty);
        case 20:
            return Carrying(TechnicalRelief(), Carry::Chainsaw);
        case 21:
            return Carrying(HeavyFireFighter(), Carry::Extinguisher);
        case 22:
            return Carrying(HeavyFireFighter(), Carry::Cutter);
        case 24:
            return Carrying(HeavyFireFighter(), Carry::Casualty);
        case 25:
            return Carrying(HeavyFireFighter(), Carry::Chainsaw);
        case 27:
            return Civilian(pal::kViolet, pal::kRoad[1], pal::kHair[0]);
        case 28:
            return Civilian(pal::kPink, pal::kEarth[1], pal::kHair[2]);
        case 29:
            return Civilian(pal::kCyan, pal::kRoad[2], pal::kHair[1]);
        case 30:
            return Civilian(pal::kYellow, pal::kEarth[3], pal::kGrey[3]);
        case 31:
            return Civilian(pal::kSky, pal::kRoad[0], pal::kHair[2]);
        case 32:
        case 33: {
            Look l = Civilian(pal::kAsh, pal::kShadow[1], pal::kAsh[1]);
            l.head = Headgear::Hood;
            return l;
        }
        case 34:
            return Casualty(pal::kSand, pal::kRoad[1]);
        case 35:
            return Casualty(pal::kGrey, pal::kEarth[2]);
        case 53:
            return Casualty(pal::kEarth, pal::kRoad[2]);
        case 36:
            return Civilian(pal::kOrange, pal::kRoad[1], pal::kHair[0]);
        case 37:
            return Civilian(pal::kGrass, pal::kEarth[1], pal::kHair[1]);
        case 38:
            return Civilian(pal::kWood, pal::kRoad[0], pal::kGrey[10]);
        case 39:
            return Civilian(pal::kPink, pal::kShadow[2], pal::kHair[1]);
        case 40:
            return Civilian(pal::kCyan, pal::kEarth[4], pal::kHair[0]);
        case 41:
        case 42:
            return Civilian(pal::kSky, pal::kTechnicalRamp[0], pal::kHair[1]);
        case 43:
        case 44:
            return Civilian(pal::kBrick, pal::kRoad[0], pal::kHair[0]);
        case 45:
            return Carrying(FireFighter(), Carry::Tyre);
        case 46:
            return Carrying(FireFighter(), Carry::Ring);
        case 47:
            return Civilian(pal::kGold, pal::kRoad[1], pal::kHair[2]);
        case 48:
            return Civilian(pal::kViolet, pal::kEarth[2], pal::kHair[0]);
        case 49:
            return Swimmer(pal::kCyan, pal::kHair[0]);
        case 50:
            return Swimmer(pal::kToxic, pal::kHair[2]);
        case 51:
            return Swimmer(pal::kPink, pal::kHair[1]);
        case 52:
            return Civilian(pal::kGold, pal::kGold[1], pal::kOrange[5]);
        case 54: {
            Look l = Civilian(pal::kSky, pal::kSky[1], pal::kLightGrey.first);
            l.head = Headgear::FlightHelmet;
            return l;
        }
        // Every type not listed, such as 18, 23 or anything above 54, gets the plain firefighter
        // look.
        default:
            return FireFighter();
    }
}

// Compares the stem with each name in turn. An empty list yields false.
bool Is(std::string_view stem, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
        if (stem == n) return true;
    return false;
}

// These stems are drawn as a two-person struggle by DrawFight. LayoutOf also anchors them at the
// hot spot rather than the box middle.
bool IsFight(std::string_view stem) {
    return Is(stem, {"kampf_sp", "kampf_sr", "kpol_los", "kpol_win", "kblu_win", "kred_win"});
}

// Where a frame's figure goes: the canvas size and the anchor (feet, hips or middle).
struct Layout {
    // w and h size the canvas; x and y are the anchor where the figure's feet or middle are drawn.
    int w;
    int h;
    int x;
    int y;
};

enum class Kind { Single, Stretcher, LoadedStretcher, Cushion, Large };

Kind KindOf(int type) {
    switch (type) {
        case 5:
            return Kind::Stretcher;
        case 26:
            return Kind::LoadedStretcher;
        case 6:
            return Kind::Cushion;
        case 52:
            return Kind::Large;
        default:
            return Kind::Single;
    }
}

// Takes the first rule that applies: a box given for direction d, then a hot spot for d, then the
// type's kind, and finally the stem.
Layout LayoutOf(int type, const AnimRow& anim, int d) {
    const std::string_view stem = anim.stem;
    if (anim.boxRule == BoxRule::Given && HasDir(anim.boxDirs, d)) {
        const Box16& b = anim.boxes[d];
        // The canvas ends at the box's right and bottom edges. Box {2, 4, 14, 24} gives a 15 x 25
        // canvas with its middle anchor at (8, 14). A fight keeps the hot spot's x and stands 2
        // rows above the box bottom.
        if (IsFight(stem)) return {b[2] + 1, b[3] + 1, anim.hot[d].x, b[3] - 2};
        return {b[2] + 1, b[3] + 1, (b[0] + b[2]) / 2, (b[1] + b[3]) / 2};
    }
    if (HasDir(anim.hotDirs, d)) {
        const Spot16 h = anim.hot[d];
        // The width is at least 13 and reaches 7 past the hot x; the height is 2 rows below the
        // hot y. Hot (10, 22) gives {17, 24, 10, 22}, while hot (3, 20) gives a width of 13.
        return {std::max(13, h.x + 7), h.y + 2, h.x, h.y};
    }
    switch (KindOf(type)) {
        case Kind::Stretcher:
        case Kind::LoadedStretcher:
        case Kind::Cushion:
            // The stretcher, loaded stretcher and cushion teams share one wide canvas with room
            // for two figures and their load.
            return {46, 38, 23, 32};
        case Kind::Large:
            return {22, 30, 11, 29};  // a frame twice as large
        case Kind::Single:
            break;
    }
    if (stem == "lay") return {30, 20, 15, 11};
    if (stem == "fall") return {30, 26, 15, 25};  // from standing to lying
    if (stem == "sit") return {16, 22, 8, 20};
    if (Is(stem, {"swim", "tauch", "swimmr"})) return {20, 16, 10, 10};
    // This is the standing single figure, with its feet on the row above the canvas bottom.
    return {16, 26, 8, 25};
}

// Two figures carrying something between them, the one further back drawn first.
void DrawTeam(Canvas& c, const Layout& at, int d, const Look& look, Kind kind, double stride,
              double unfold) {
    // s and k are the facing's sine and negated cosine. Direction 3 gives a = kPi / 2, so s is 1
    // and k is about 0.
    const double a = d * kPi / 6.0;
    const double s = std::sin(a);
    const double k = -std::cos(a);
    const bool stretcher = kind != Kind::Cushion;
    // A stretcher team walks one behind the other, the cushion team side by side.
    const double ox = stretcher ? s * 10 : std::cos(a) * 8;
    const double oy = stretcher ? k * 4 : std::sin(a) * 3;
    const int x1 = at.x - R(ox), y1 = at.y - R(oy);
    const int x2 = at.x + R(ox), y2 = at.y + R(oy);
    Pose pose;
    pose.stride = stride;
    pose.reach = 0.7;
    // The stride is scaled by phase +1 or -1, so the two people step with opposite legs.
    auto figure = [&](int x, int y, double phase) {
        Pose p = pose;
        p.stride = stride * phase;
        DrawFigure(c, x, y, d, look, p);
    };
    // The figure with the smaller y is higher on screen and further back, so it is drawn first.
    // The load and the front figure then cover it. On a tie, the figure at (x1, y1) goes first.
    if (y1 <= y2)
        figure(x1, y1, 1);
    else
        figure(x2, y2, -1);
    if (stretcher) {
        // The poles run between the two figures 10 and 9 rows above their feet.
        c.line(x1, y1 - 10, x2, y2 - 10, pal::kMetal[5]);
        c.line(x1, y1 - 9, x2, y2 - 9, pal::kMedicRamp[5]);
        if (kind == Kind::LoadedStretcher) {
            Look patient = Civilian(pal::kSand, pal::kRoad[1], pal::kHair[1]);
            DrawLying(c, at.x, at.y - 11, d, patient, 0, 12);
        }
    } else {
        // At unfold 0 the cushion is 7 px wide and 3 px tall. At unfold 1 the size is 17, making
        // it 35 wide and 9 tall, drawn 2 rows higher.
        const int size = 3 + R(unfold * 14);
        c.fillRect(at.x - size, at.y - 8 - R(unfold * 2), 2 * size + 1, 3 + R(unfold * 6),
                   pal::kYellow[3]);
        c.frameRect(at.x - size, at.y - 8 - R(unfold * 2), 2 * size + 1, 3 + R(unfold * 6),
                    pal::kOrange[3]);
    }
    if (y1 <= y2)
        figure(x2, y2, -1);
    else
        figure(x1, y1, 1);
}

// Two people struggling; in the last third of a "win" sequence one of them lies on the ground.
void DrawFight(Canvas& c, const Layout& at, int type, std::string_view stem, double t) {
    const Look own = LookOf(type);
    const Look police = LookOf(0);
    const bool policeWins = stem == "kpol_win";
    const bool ownWins = Is(stem, {"kblu_win", "kred_win", "kampf_sr"});
    // kampf_sr also counts as decided, since it is in ownWins. The outcome shows only once t
    // passes 0.66.
    const bool decided = (policeWins || ownWins) && t > 0.66;
    // sin(6 * kPi * t) runs three sways over the sequence, and rounding makes each an offset of -2
    // to 2 pixels.
    const int sway = R(std::sin(t * 6 * kPi) * 2);
    Pose fighting;
    fighting.reach = 0.8;
    fighting.stride = std::sin(t * 8 * kPi) * 0.5;
    if (!decided) {
        // The type's own figure faces direction 3 and the police figure direction 9, which turns
        // them towards each other 10 px apart.
        DrawFigure(c, at.x - 5 + sway, at.y, 3, own, fighting);
        DrawFigure(c, at.x + 5 + sway, at.y, 9, police, fighting);
        return;
    }
    Pose standing;
    standing.raise = 1;
    const Look& winner = policeWins ? police : own;
    const Look& loser = policeWins ? own : police;
    // The loser lies left of the anchor and the winner stands 8 px to its right with raised arms.
    DrawLying(c, at.x - 6, at.y - 2, 9, loser, t);
    DrawFigure(c, at.x + 8, at.y, 9, winner, standing);
}

// d picks the table's layout and frame count, while facing is the direction the figure is actually
// drawn in.
Canvas DrawFrame(int type, const AnimRow& anim, int d, int facing, int frame) {
    const Layout at = LayoutOf(type, anim, d);
    Canvas c(at.w, at.h);
    const int n = anim.frames[d];
    // cycle never reaches 1, so looping stems join smoothly: n = 4 gives 0, 0.25, 0.5, 0.75.
    const double cycle = static_cast<double>(frame) / n;                // 0 .. < 1
    // t reaches 1 on the last frame: n = 4 gives 0, 1/3, 2/3, 1. A single frame gives 0, which
    // avoids dividing by zero.
    const double t = n > 1 ? static_cast<double>(frame) / (n - 1) : 0;  // 0 .. 1
    const double wave = std::sin(cycle * 2 * kPi);
    const std::string_view stem = anim.stem;
    Look look = LookOf(type);
    const Kind kind = KindOf(type);

    // Fight stems are checked before the type's kind, so they win over the team drawings.
    if (IsFight(stem)) {
        DrawFight(c, at, type, stem, t);
        return c;
    }
    if (kind == Kind::Stretcher || kind == Kind::LoadedStretcher || kind == Kind::Cushion) {
        // Team types ignore all other stems. Only "go" steps, and only "aufbau" unfolds the
        // cushion.
        DrawTeam(c, at, facing, look, kind, stem == "go" ? wave : 0, stem == "aufbau" ? t : 0);
        return c;
    }
    if (stem == "lay") {
        // With several frames this value swings between 0 and 1, starting at 0.5. A single frame
        // stays at 0.
        DrawLying(c, at.x, at.y, facing, look, n > 1 ? 0.5 + 0.5 * wave : 0);
        return c;
    }
    if (stem == "sit") {
        DrawSitting(c, at.x, at.y, facing, look, n > 1 ? 0.5 - 0.5 * std::cos(cycle * 2 * kPi) : 0);
        return c;
    }
    if (Is(stem, {"swim", "tauch", "swimmr"})) {
        DrawSwimming(c, at.x, at.y, facing, look, cycle, stem == "tauch" ? t : 0, stem == "swimmr");
        return c;
    }
    // In the first half of "fall" the figure crouches, and from t = 0.5 on it lies 5 rows above
    // the anchor.
    if (stem == "fall" && t > 0.5) {
        DrawLying(c, at.x, at.y - 5, facing, look, t);
        return c;
    }

    Pose pose;
    int fx = at.x;
    int fy = at.y;
    if (stem == "go") {
        pose.stride = wave;
        // A walker holding a box, tyre or ring keeps its arms at reach 0.6.
        if (look.carry == Carry::Box || look.carry == Carry::Tyre || look.carry == Carry::Ring)
            pose.reach = 0.6;
    } else if (stem == "stay") {
        // Standing still; a longer stand lets the figure scratch its head now and then.
        pose.raise = n > 1 ? 0.6 * (0.5 - 0.5 * std::cos(cycle * 2 * kPi)) : 0;
    } else if (stem == "up") {
        // "up" rises from a full crouch to standing; "down" and "godown" do the reverse.
        pose.crouch = 1 - t;
    } else if (stem == "down" || stem == "godown") {
        pose.crouch = t;
    } else if (stem == "use") {
        pose.reach = 0.7 + 0.3 * wave;
    } else if (stem == "anhydr") {
        pose.crouch = 0.7;
        pose.reach = 0.5 + 0.5 * wave;
    } else if (stem == "wurf") {
        // The arm rises over the first 70% of the throw, so t = 0.35 gives raise 0.5. After that
        // the arm is stretched out at reach 1.
        pose.raise = t < 0.7 ? t / 0.7 : 0;
        pose.reach = t < 0.7 ? 0 : 1;
    } else if (stem == "fackel") {
        // The torch replaces whatever the type carries, but only in this copy of the look.
        look.carry = Carry::Torch;
        pose.raise = 0.8 + 0.2 * wave;
    } else if (stem == "test") {
        pose.crouch = 0.8;
        pose.reach = 0.5 + 0.3 * wave;
    } else if (stem == "stop") {
        pose.raise = 1;
    } else if (stem == "back") {
        pose.handsBehind = true;
    } else if (stem == "spring") {
        pose.raise = 1;
        pose.reach = 0.5;
        pose.lift = 3;
    } else if (stem == "fall") {
        // crouch reaches 1 at t = 0.5, where the lying frames take over.
        pose.crouch = t * 2;
        pose.raise = 0.5 + 0.5 * wave;
    }
    // These types hold their hands behind them in every stem that reaches this point.
    if (type == 33 || type == 42 || type == 44) pose.handsBehind = true;
    if (kind == Kind::Large) {
        // The frame keeps its doubled size, but the figure in it is a person's size, standing
        // where the doubled one stood: twice the size of every other person it read as a giant.
        Canvas big(2 * at.w, 2 * at.h);
        // For Large the layout is 22 x 30 with the anchor at (11, 29), so the doubled canvas is 44
        // x 60 and the feet land on its last row, 59. The function returns big, not c.
        DrawFigure(big, 2 * fx, 2 * fy + 1, facing, look, pose);
        return big;
    }
    DrawFigure(c, fx, fy, facing, look, pose);
    return c;
}

}  // namespace

// Stops at the first write that fails and returns false; true means every file was written.
bool WritePersonSprites(const OutputTree& out) {
    for (int type = 0; type < kPersonTypCount; ++type) {
        const PersonTypRow& row = kPersonTypRows[type];
        for (const AnimRow& anim : row.anims) {
            // Rows with an empty stem are skipped.
            if (anim.stem.empty()) continue;
            for (int d = 0; d < kDirectionCount; ++d) {
                // Directions the table does not count are skipped. A one-file animation writes
                // only direction 0, and its path gets -1 in place of a number.
                if (!HasDir(anim.counted, d) || (anim.oneFile && d != 0)) continue;
                // The file of direction d shows the figure facing the file's own number.
                const int number = PersonSpriteFileNumber(row, d);
                std::vector<Canvas> frames;
                // The frame count comes from direction d. A count of 0 hands MakeVff an empty
                // list.
                for (int f = 0; f < anim.frames[d]; ++f)
                    frames.push_back(DrawFrame(type, anim, d, number, f));
                const std::string path =
                    PersonSpritePath(row.folder, anim.stem, anim.oneFile ? -1 : number);
                if (!out.write(path, MakeVff(frames))) return false;
            }
        }
    }
    return true;
}

bool DrawPersonPortrait(Canvas& c, int picture) {
    for (std::size_t t = 0; t < kPersonTypRows.size(); ++t) {
        // Uses the first row with a non-empty code whose panel picture matches; it returns false
        // when no row does.
        if (kPersonTypRows[t].code.empty() || kPersonTypRows[t].panelPicture != picture) continue;
        Canvas figure(40, 28);
        // The figure faces direction 6 with its feet at (20, 26). It is enlarged and centred as an
        // 80 x 56 image.
        DrawFigure(figure, 20, 26, 6, LookOf(static_cast<int>(t)), Pose{});
        c.draw(Enlarged(figure), (c.width() - 80) / 2, (c.height() - 56) / 2);
        return true;
    }
    return false;
}

int HighestPersonPanelPicture() {
    int highest = 0;
    // Rows with an empty code count here too, unlike in DrawPersonPortrait. An empty table gives
    // 0.
    for (const PersonTypRow& s : kPersonTypRows) highest = std::max<int>(highest, s.panelPicture);
    return highest;
}

}  // namespace kv::sampledata
