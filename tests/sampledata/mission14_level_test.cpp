// Mission 14's generated level: the grid, the loose tyres, the crash sites and the start line lie
// on the track; the onlookers, the start point and the place beside it lie off it; and the fresh
// level without its loose tyres lets the race start.

#include <gtest/gtest.h>

#include <utility>

#include "core/hover.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "core/view.h"
#include "generate/world_tables.h"
#include "missions/mission_rows.h"
#include "persons/personen.h"
#include "support/sample_mission_test.h"
#include "world/level_map.h"
#include "world/sonder_obj.h"

namespace kv {
namespace {

namespace terrain = sampledata::terrain;

class MissionFourteenLevel : public test::SampleMissionTest {
  protected:
    MissionFourteenLevel() : SampleMissionTest(14, 1) {}

    static std::uint8_t terrainAt(int x, int y) {
        const CellPos c = CellFromPixel(x, y);
        EXPECT_TRUE(CellInMap(c.column, c.row)) << x << "," << y;
        if (!CellInMap(c.column, c.row)) return 0;
        return MapCells[static_cast<std::size_t>(CellIndex(c.column, c.row))].terrain;
    }
};

TEST_F(MissionFourteenLevel, TrackWhereTheRaceRunsAndGrassBesideIt) {
    const std::pair<int, int> onTrack[] = {
        {1190, 590}, {2940, 700}, {4257, 880}, {4250, 935}, {470, 980},   {510, 1060},
        {530, 1130}, {870, 530},  {4465, 835}, {4605, 955}, {4025, 2175}, {4165, 2300},
        {745, 1395}, {885, 1515}, {795, 535},  {935, 655},  {2838, 1080}, {2838, 1115},
    };
    for (const auto& [x, y] : onTrack) EXPECT_EQ(terrainAt(x, y), terrain::kTrack) << x << "," << y;
    const std::pair<int, int> beside[] = {
        {2490, 540}, {1330, 540}, {2838, 1125}, {2838, 1150}, {5769, 203}, {5323, 223}, {5577, 169},
    };
    for (const auto& [x, y] : beside) EXPECT_NE(terrainAt(x, y), terrain::kTrack) << x << "," << y;
}

TEST_F(MissionFourteenLevel, WithoutItsLooseTyresTheRaceMayStart) {
    for (SonderObj& o : SonderObjs)
        if (o.type == 26) o.x = 2000, o.y = 900;
    for (std::size_t s = 31; s < SonderObjs.size(); ++s)
        if (SonderObjs[s].type == 26) SonderObjs[s].x += static_cast<float>(40 * (s - 31));
    const std::int16_t p = staff(1, 2838, 1200);
    SelectionMode = 1001;
    SelectedIndex = static_cast<std::uint16_t>(p);
    ViewOrigin = {2438, 800};
    MouseX = 400;
    MouseY = 300;
    CursorId = 0;
    EXPECT_EQ(kMissionHooksM14.CursorOnGround(), 1);
    EXPECT_EQ(CursorId, kCursorRescue);
}

}  // namespace
}  // namespace kv
