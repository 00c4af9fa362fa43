// Mission 26's quarter after the earthquake: the same streets, squares and roads, so that the
// vehicles parked on them stay where they stood and the road graph keeps its nodes; the six
// fallen houses lie as rubble, and the ground has opened into water where the pontoon chains are
// to cross it.

#include <algorithm>

#include "generate/house_shapes.h"
#include "generate/mission_levels.h"
#include "missions/quake_tables.h"
#include "missions/quarter_tables.h"

namespace kv::sampledata {

void PaintFallenHouse(LevelBuilder& b, const MissionHouse& house) {
    const HouseShape& shape = kHouseShapes[house.type];
    for (int i = 0; i < shape.extentI; ++i)
        for (int j = 0; j < shape.extentJ; ++j)
            b.paintCell(Ground::Rubble, house.column + i, house.row + j);
}

namespace {

bool StillStands(const MissionHouse& h) {
    return std::ranges::any_of(quake::kDamagedHouses, [&h](const MissionHouse& d) {
        return d.type == h.type && d.column == h.column && d.row == h.row;
    });
}

// The water under a point's chain: the cells wholly below its top line, down to the strip the
// laying keeps free, from half a cell inside its first piece to the end of its last. The F113
// stands on land above it, and the land before the chain's start stays dry.
void OpenChainWater(LevelBuilder& b, const quake::PontonRow& p) {
    constexpr int kHalfRow = 14;
    constexpr int kHalfCell = 16;
    const int left = p.x + quake::kChainDx;
    const int right = left + quake::kChainStep * (p.b - 1) + quake::kPieceWidth;
    const int top = p.y + quake::kChainDy;
    b.paint(Ground::Water, left + kHalfCell, top + kHalfRow, right,
            top + quake::kChainDepth + kHalfRow);
}

}  // namespace

LevelBuilder Mission26LevelB() {
    LevelBuilder b = PrisonQuarter();
    for (const MissionHouse& h : quarter::kHouses)
        if (!StillStands(h)) PaintFallenHouse(b, h);
    for (const quake::PontonRow& p : quake::kPontonPunkte) OpenChainWater(b, p);
    return b;
}

}  // namespace kv::sampledata
