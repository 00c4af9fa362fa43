// The ground under the houses: the cells a mission's houses stand on are closed to everybody on
// the ground, so that nobody is sent, put down or pushed inside a house's walls.

#include "core/mission_hooks.h"
#include "core/mission_state.h"
#include "generate/house_shapes.h"
#include "generate/mission_levels.h"
#include "missions/mission_rows.h"
#include "world/houses.h"

namespace kv::sampledata {

void StandHouses(LevelBuilder& b, int mission, bool partTwo) {
    // The houses are the ones the mission's own set-up places, read from its hook as the game
    // runs it, so that the level and the mission's table never disagree.
    InstallMissionHooks();
    const std::uint8_t wasPartTwo = PartTwo;
    PartTwo = partTwo ? 1 : 0;
    if (const auto hook = OptionalMissionHook(mission, &MissionHooks::InitHouses)) hook();
    PartTwo = wasPartTwo;
    for (const House& h : Houses) {
        if (h.type < 0 || h.type >= kHouseTypCount) continue;
        const HouseShape& shape = kHouseShapes[static_cast<std::size_t>(h.type)];
        for (int i = 0; i < shape.extentI; ++i)
            for (int j = 0; j < shape.extentJ; ++j)
                if (HouseCellStands(h.type, i, j)) b.paintCell(Ground::House, h.x + i, h.y + j);
    }
    HouseCount = 0;
    InitHouseList();
}

}  // namespace kv::sampledata
