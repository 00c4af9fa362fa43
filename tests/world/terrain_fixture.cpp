/*
 * Loads maps and terrain for world tests. loadLevel parses a generated level from memory.
 * loadTerrain writes terrain.dat into the CD directory and loads it from there. loadSampleMission
 * instead points CdPath and the working directory at the sample data. The map loaders end with
 * SetWorldMaxFromMap, so world bounds follow the loaded map.
 */
#include "world/terrain_fixture.h"

#include <gtest/gtest.h>

#include "support/test_paths.h"
#include "world/level_map.h"
#include "world/terrain.h"

namespace kv::test {

void TerrainTest::loadLevel(const sampledata::LevelFile& level) {
    const std::vector<std::uint8_t> bytes = sampledata::WriteLevelFile(level);
    ASSERT_TRUE(LoadLevelMapFromBytes(bytes, "test.lev"));
    SetWorldMaxFromMap();
}

void TerrainTest::loadTerrain(std::span<const sampledata::TerrainRow> rows, int moveClasses) {
    writeFile("data/terrain.dat", sampledata::WriteTerrainFile(rows, moveClasses));
    // Scoped to this call, so LoadTerrain finds the file just written.
    WorkingDirectory cwd(cd.path());
    ASSERT_TRUE(LoadTerrain());
}

void TerrainTest::loadSampleMission(int mission) {
    CdPath = std::string(kv::test::sampleDataDir()) + "/";
    WorkingDirectory cwd(kv::test::sampleDataDir());
    ASSERT_TRUE(LoadLevelMap(mission, 0));
    ASSERT_TRUE(LoadTerrain());
    SetWorldMaxFromMap();
}

}  // namespace kv::test
