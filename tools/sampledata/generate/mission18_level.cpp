// Mission 18's level: a heath with a holiday camp in the north, a walled yard by the western road,
// a wood south of the crossing burning from the start, split by a firebreak, whose fire crosses
// the road east into a wood on the drainage line, a second wood round the houses in the north-east
// that a hedge joins to the first, and a lake along the whole south, with the containers and the
// slipway on its western shore.

#include "generate/mission_levels.h"
#include "generate/world_tables.h"

namespace kv::sampledata {

namespace {

// The wood south of the crossing, east of the link road, in sight as the mission opens: it is
// burning at its north-west corner from the start and ablaze for thousands of ticks; tankers at its
// corner from the first tick do not hold it. Three firebreaks three cells wide, too wide for the
// fire to leap, split it into four strips, open in turn at the bottom, the top and the bottom, so
// that the fire winds down the first strip, up the second, down the third and up the fourth. The
// fourth strip's top rows reach on east along the road to the wood on the other side, whose cells
// the drainage line (columns 102..115, rows 39 and 40) runs through: the fire leaps the road on a
// front too wide for tankers on the road to hold some 5,000 ticks in, and the drain covers blow up
// at once, long after a player who reads the briefing and sends tankers as the hints say can stand
// by the houses and the containers the blasts set alight. Its east and south edges stay clear of
// the houses by the lake and of the containers.
constexpr int kBurningWoodTop = 46;
constexpr int kBurningWoodBottom = 74;
constexpr int kBurningWoodWest = 1140;
constexpr int kBurningWoodEast = 2300;
constexpr int kArmBottom = 49;
constexpr int kArmEast = 2650;

// A break's west edge, and whether it is open at the top (else at the bottom): two rows are left
// at the open end for the fire to turn round.
struct Firebreak {
    int west;
    bool openAtTop;
};
constexpr Firebreak kBreaks[] = {{1358, false}, {1672, true}, {1986, false}};

// The first column east of an x in a row.
int ColumnFrom(int x, int row) {
    return (x + 16 * row + 31) / 32;
}

bool InBreak(int column, int row) {
    for (const Firebreak& f : kBreaks) {
        const int first = ColumnFrom(f.west, row);
        const bool open = f.openAtTop ? row < kBurningWoodTop + 2 : row > kBurningWoodBottom - 2;
        if (!open && column >= first && column < first + 3) return true;
    }
    return false;
}

void BurningWood(LevelBuilder& b) {
    for (int r = kBurningWoodTop; r <= kBurningWoodBottom; ++r) {
        const int east = r <= kArmBottom ? kArmEast : kBurningWoodEast;
        for (int c = ColumnFrom(kBurningWoodWest, r); 32 * c - 16 * r <= east; ++c)
            if (!InBreak(c, r)) b.paintCell(Ground::Forest, c, r);
    }
}

void IgniteBurningWood(LevelBuilder& b) {
    for (int r = kBurningWoodTop + 1; r <= kBurningWoodTop + 3; ++r)
        for (int k = 0; k < 3; ++k) b.ignite(ColumnFrom(kBurningWoodWest, r) + k, r);
}

// The wood on the drainage line, with a tongue down to the road facing the burning wood's arm.
void FirstWood(LevelBuilder& b) {
    for (int r = 37; r <= 42; ++r)
        for (int c = 100; c <= 116; ++c) b.paintCell(Ground::Forest, c, r);
    for (int c = 97; c <= 106; ++c) b.paintCell(Ground::Forest, c, 43);
}

// From the first wood's east end east along row 42 and north up column 126 into the second wood:
// single bushes, each two cells from the next. Each gap holds the fire some 400 ticks while the
// bush before it grows to the heat that leaps it, and a wet bush takes no leap, so the houses in
// the north-east catch some 3,000 ticks after the hedge's first bush: a tanker sent to the end of
// the road below after the houses in the west still finds a bush ahead of the fire to wet.
struct Bush {
    int column;
    int row;
};
constexpr Bush kEastHedge[] = {{119, 42}, {122, 42}, {125, 42}, {126, 40},
                               {126, 37}, {126, 34}, {126, 31}};

void EastHedge(LevelBuilder& b) {
    for (const Bush& bush : kEastHedge) b.paintCell(Ground::Forest, bush.column, bush.row);
}

// The second wood, round the houses in the north-east; the parked car at its edge keeps sand.
void SecondWood(LevelBuilder& b) {
    b.paint(Ground::Forest, 2760, 440, 3620, 800);
    b.paint(Ground::Sand, 3560, 440, 3800, 560);
}

// The yard's wall, open only where the gate stands (the cells of row 26 under it). The wall
// stops a cell short of the gate's west end, so that the cutter can stand below the gate's
// corner; the gap beside the gate is narrower than a person.
void Yard(LevelBuilder& b) {
    b.paintAlong(Ground::Wall, {{665, 742}, {665, 574}, {985, 574}, {985, 742}}, 16);
    b.paintAlong(Ground::Wall, {{665, 742}, {750, 742}}, 16);
    b.paintAlong(Ground::Wall, {{870, 742}, {985, 742}}, 16);
}

// The lake: from y 2520 along the western shore, from 2436 east of x 2980, so that the swimmers
// lie within a ring's throw of the bank.
void Lake(LevelBuilder& b) {
    b.paint(Ground::Lake, 250, 2520, 6000, 3000);
    b.paint(Ground::Lake, 2980, 2436, 6000, 3000);
}

}  // namespace

LevelBuilder Mission18Level() {
    LevelBuilder b(167, 97, Ground::Sand);
    FirstWood(b);
    BurningWood(b);
    EastHedge(b);
    SecondWood(b);
    Yard(b);
    Lake(b);
    // The roads in: the northern one along the camp, the southern one past the yard's gate.
    b.road({{-230, 445}, {1100, 445}, {2450, 445}}, 30, 224);
    const std::vector<int> south = b.road({{-440, 815}, {1070, 815}}, 30, 224);
    // A road joining them and on south to the lake road.
    const std::vector<int> link = b.branch(
        {1100, 445}, {{1100, 475}, {1100, 815}, {1100, 1250}, {1100, 2200}, {1100, 2330}}, 30, 224);
    b.link(south.back(), b.nearestNode(1100, 815), terrain::kRoad, kRoadLane);
    // East below the first wood to the houses at row 45.
    b.branch({1100, 1250}, {{1130, 1250}, {2450, 1250}, {3250, 1250}}, 30, 224);
    // A track west from it between the houses by the drainage line, where the drain covers blow
    // up, and south past their western row.
    // The south leg keeps west of the house at its corner.
    b.branch({1100, 1350}, {{1070, 1350}, {320, 1350}, {220, 1350}, {220, 1600}}, 24, 224);
    // And a way down to it from the northern road, between the houses of the first and second
    // rows, so that the vehicles come to these houses first. It winds through the gaps between
    // the houses, clear of their corners: a vehicle whose lane runs under a house leaves the road
    // round it and wanders across the heath between them.
    b.branch({260, 445},
             {{260, 475}, {260, 780}, {376, 900}, {376, 1050}, {312, 1190}, {312, 1320}}, 24, 224);
    b.link(b.nearestNode(312, 1320), b.nearestNode(320, 1350), terrain::kRoad, kRoadLane);
    // West past the containers to the slipway, and east along the lake's shore.
    b.branch({1100, 2200}, {{1070, 2200}, {330, 2200}, {330, 2480}}, 30, 224);
    const std::vector<int> shore = b.road({{1130, 2330}, {3300, 2330}}, 30, 224);
    b.link(link.back(), shore.front(), terrain::kRoad, kRoadLane);
    // The fire, in the burning wood's north-west corner.
    IgniteBurningWood(b);
    return b;
}

}  // namespace kv::sampledata
