// Every mission in two parts shows what happened between them: played into its second part, its
// mid-mission clip opens and plays, lasts long enough to be seen, and its end starts the second
// part.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/campaign.h"
#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/mission_hooks.h"
#include "core/mission_state.h"
#include "core/options.h"
#include "core/random.h"
#include "media/video.h"
#include "mission/campaign_tables.h"
#include "mission/mission_fixture.h"
#include "mission/mission_start.h"
#include "mission/mission_tick.h"
#include "movement/befehl_queue.h"
#include "platform/files.h"
#include "support/test_paths.h"

namespace kv {
namespace {

// The seconds an AVI file runs, from its main header: microseconds per frame times frames.
double AviSeconds(const std::string& path) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes.has_value() || bytes->size() < 64) return 0.0;
    const auto u32 = [&](std::size_t at) {
        const auto& b = *bytes;
        return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                          static_cast<std::uint32_t>(b[at + 3]) << 24);
    };
    // RIFF AVI, LIST hdrl, then the "avih" chunk: its data begins 32 bytes into the file.
    return static_cast<double>(u32(32)) * u32(48) / 1e6;
}

class PartTwoClip : public test::MissionTest, public ::testing::WithParamInterface<int> {};

TEST_P(PartTwoClip, PlaysForSecondsBeforeTheSecondPart) {
    const int mission = GetParam();
    useSampleData(true);
    openGame();
    GameSpeed = 1;
    SeedRandom(1);
    CampaignPosition = CampaignPositionOf(mission);
    StartMission(kNewMission);
    finishVideo();
    leaveKarte();
    ASSERT_EQ(GameMode, 2u) << FatalErrorMessage();
    const MissionHooks& row = *MissionHookRow(mission);
    // The dam's break waits for its sound to end, and the race of mission 14 starts only when the
    // player has cleared the track; the trigger each raises then is set here.
    if (mission == 11 || mission == 14) ClearBefehleSignal = 1;
    for (int n = 0; n < 20000 && VideoStage != kVideoMidMission && GameMode == 2; ++n) {
        RunGameTicks(0);
        row.CheckMission();
    }
    ASSERT_EQ(VideoStage, kVideoMidMission) << "tick " << TickCounter;
    char name[16];
    std::snprintf(name, sizeof name, "mi%02d_2.avi", mission);
    const std::string opened = videosOpened();
    EXPECT_EQ(opened.substr(opened.rfind(' ') + 1), name);
    EXPECT_TRUE(backend.videoDevice().playing());
    EXPECT_EQ(PartTwo, 0);
    EXPECT_GE(AviSeconds(std::string(test::sampleDataDir()) + "/videos/" + name), 3.0);
    finishVideo();
    EXPECT_EQ(PartTwo, 1);
    EXPECT_EQ(GameMode, 2u) << FatalErrorMessage();
}

INSTANTIATE_TEST_SUITE_P(Missions, PartTwoClip, ::testing::Values(11, 14, 26, 27),
                         [](const auto& row) {
                             // snprintf: the optimiser warns wrongly of "M" + to_string.
                             char name[8];
                             std::snprintf(name, sizeof name, "M%d", row.param);
                             return std::string(name);
                         });

}  // namespace
}  // namespace kv
