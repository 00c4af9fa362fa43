// Mission 17's generated level: vehicles keep to the streets and the open ground round the town
// block, never to the narrow ways between its houses, where the houses in front hide them.

#include <gtest/gtest.h>

#include "support/sample_mission_test.h"
#include "world/level_map.h"
#include "world/terrain.h"

namespace kv {
namespace {

class MissionSeventeenLevel : public test::SampleMissionTest {
  protected:
    MissionSeventeenLevel() : SampleMissionTest(17, 1) {}

    static const MapCell* CellAt(int column, int row) {
        if (!CellInMap(column, row)) return nullptr;
        return &MapCells[static_cast<std::size_t>(CellIndex(column, row))];
    }
    static bool HouseAt(int column, int row) {
        const MapCell* c = CellAt(column, row);
        return c != nullptr && (IsHouseLink(c->tile) || TerrainSpeed(c->terrain, kPerson) < 0);
    }
    static bool Drivable(int column, int row) {
        const MapCell* c = CellAt(column, row);
        return c != nullptr && !IsHouseLink(c->tile) && TerrainSpeed(c->terrain, 0) > 0;
    }
    // A house within reach on the one side of the cell along a line of cells.
    static bool HouseWithin(int column, int row, int dc, int dr) {
        for (int k = 1; k <= kNarrow; ++k)
            if (HouseAt(column + k * dc, row + k * dr)) return true;
        return false;
    }
    static constexpr int kPerson = 16;
    // Four cells are some 130 px: a way no wider lies in the shadow of the house in front of it.
    static constexpr int kNarrow = 4;
};

TEST_F(MissionSeventeenLevel, NoVehicleWayRunsBetweenTwoHouses) {
    int narrow = 0;
    for (int column = 0; column < MapWidth; ++column)
        for (int row = 0; row < MapHeight; ++row) {
            if (!Drivable(column, row)) continue;
            const bool across = HouseWithin(column, row, -1, 0) && HouseWithin(column, row, 1, 0);
            const bool along = HouseWithin(column, row, 0, -1) && HouseWithin(column, row, 0, 1);
            if (across || along) {
                if (++narrow <= 5)
                    ADD_FAILURE() << "a vehicle may drive between houses at cell " << column << ", "
                                  << row;
            }
        }
    EXPECT_EQ(narrow, 0);
}

// The fire fighters still walk through the block to the fuse box, the store and the gas house:
// every cell round the houses is theirs.
TEST_F(MissionSeventeenLevel, TheBlockIsOpenOnFoot) {
    for (int column = 36; column <= 78; ++column)
        for (int row = 10; row <= 36; ++row) {
            if (HouseAt(column, row)) continue;
            const MapCell* c = CellAt(column, row);
            ASSERT_NE(c, nullptr);
            EXPECT_GT(TerrainSpeed(c->terrain, kPerson), 0) << column << ", " << row;
        }
}

}  // namespace
}  // namespace kv
