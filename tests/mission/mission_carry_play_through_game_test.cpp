// Nothing of one mission but the money and the high scores crosses into the next (the player's
// options last for the run, as the player set them: both sides start with the same). A mission
// started after others were played (units bought, chosen and sent, houses entered, the view
// scrolled, the game left in the middle of the moves) plays its own moves the same, tick by tick,
// to the checksum and to the state the player's input meets (view, selection, cursor, the
// missions' own words), and shows the same view, as when it is started right after mission 1 with
// the same seed: entered by the mission jump, and by the campaign's own way after a win.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/campaign.h"
#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/hover.h"
#include "core/message_line.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "core/options.h"
#include "core/random.h"
#include "core/view.h"
#include "mission/campaign_tables.h"
#include "mission/mission_checksum.h"
#include "mission/mission_fixture.h"
#include "mission/mission_start.h"
#include "mission/mission_tick.h"
#include "missions/m03_play.h"
#include "missions/m04_moves.h"
#include "missions/m18_play.h"
#include "missions/m21_play_through.h"
#include "missions/m23_play.h"
#include "missions/m26_play.h"
#include "missions/m28_play.h"
#include "missions/m29_play.h"
#include "missions/m30_play.h"
#include "platform/data_folders.h"
#include "screens/high_score.h"
#include "support/scripted_player.h"

namespace kv {
namespace {

constexpr std::uint32_t kCarryModeMission = 2;
constexpr std::uint32_t kCarryModeWon = 5;
constexpr std::uint32_t kCarryModeHighScore = 17;
constexpr std::uint32_t kCarryModeEvaluation = 18;

// Thrown from the midway step: the moves are left at the tick, wherever they stand.
struct LeaveMoves {};

// The missions' moves, each played by an object of its own, so that nothing the moves keep
// crosses from one run to the next either.
class Moves : public test::MissionThreeMoves,
              public test::MissionFourMoves,
              public test::MissionEighteenMoves,
              public test::MissionTwentyOneMoves,
              public test::MissionTwentySixMoves,
              public test::MissionThirtyMoves,
              public test::MissionTwentyThreeMoves,
              public test::MissionTwentyEightMoves,
              public test::MissionTwentyNineMoves {
  public:
    explicit Moves(HeadlessBackend& backend) : backend_(backend) {}
    HeadlessBackend& playBackend() override { return backend_; }
    void finishVideoHere() override { backend_.videoDevice().finishVideo(); }

    // The mission's winning moves from its briefing read on the campaign map.
    void win(test::ScriptedPlayer& player, int mission) {
        switch (mission) {
            case 3:
                winMissionThreeFromTheMap(player);
                break;
            case 4:
                winMissionFour(player);
                break;
            case 18:
                winMissionEighteen(player);
                break;
            case 21:
                winMissionTwentyOne(player);
                break;
            case 23:
                winMissionTwentyThreeFromTheMap(player);
                break;
            case 26:
                winMissionTwentySixFromTheMap(player);
                break;
            case 28:
                winMissionTwentyEightFromTheMap(player);
                break;
            case 30:
                winMissionThirtyFromTheMap(player);
                break;
            case 29:
                winMissionTwentyNine(player);
                break;
            default:
                FAIL() << "no moves for mission " << mission;
        }
    }
    // Its moves up to the tick, then left where they stand; false where they ended before.
    bool playUntilTick(test::ScriptedPlayer& player, int mission, std::uint32_t tick) {
        midwayTick = tick;
        midway = [](test::ScriptedPlayer&) { throw LeaveMoves{}; };
        try {
            win(player, mission);
        } catch (const LeaveMoves&) {
            return true;
        }
        midway = nullptr;
        return false;
    }
    // Frames, each checked.
    void frames(test::ScriptedPlayer& player, int n) { play(player, n); }
    void briefing(test::ScriptedPlayer& player) { videoAndBriefing(player); }
    void jump(test::ScriptedPlayer& player, int position) { jumpToPosition(player, position); }
    void intoFirstMission(test::ScriptedPlayer& player) { intoMissionOne(player); }

  private:
    HeadlessBackend& backend_;
};

// What the mission is at a tick: its checksum, and what the player's input meets that the
// checksum leaves out.
struct Sample {
    std::uint32_t tick = 0;
    std::uint64_t checksum = 0;
    std::int16_t viewX = 0;
    std::int16_t viewY = 0;
    std::uint16_t selectionMode = 0;
    std::uint16_t selected = 0;
    std::uint16_t cursor = 0;
    std::uint16_t hover = 0;
    std::array<std::uint16_t, 4> hoverIds{};
    MissionScratchArea scratch;
    std::string message;

    bool operator==(const Sample& o) const {
        return tick == o.tick && checksum == o.checksum && viewX == o.viewX && viewY == o.viewY &&
               selectionMode == o.selectionMode && selected == o.selected && cursor == o.cursor &&
               hover == o.hover && hoverIds == o.hoverIds &&
               std::memcmp(&scratch, &o.scratch, sizeof scratch) == 0 && message == o.message;
    }
};

std::ostream& operator<<(std::ostream& os, const Sample& s) {
    os << "tick " << s.tick << " sum " << s.checksum << " view " << s.viewX << "," << s.viewY
       << " selection " << s.selectionMode << "/" << s.selected << " cursor " << s.cursor
       << " hover " << s.hover << " [" << s.hoverIds[0] << " " << s.hoverIds[1] << " "
       << s.hoverIds[2] << " " << s.hoverIds[3] << "] scratch";
    for (const std::uint16_t w : {s.scratch.S0, s.scratch.S1, s.scratch.S2, s.scratch.S5,
                                  s.scratch.S8, s.scratch.S10, s.scratch.S11, s.scratch.S12})
        os << " " << w;
    os << " " << s.scratch.S3 << " " << s.scratch.S4 << " '" << s.message << "'";
    return os;
}

// A mission's run: a sample every so many ticks, and the world view it showed at the end.
struct Played {
    std::vector<Sample> samples;
    std::vector<std::uint8_t> view;
    HardwarePalette palette{};
};

constexpr std::uint32_t kSampleEvery = 50;

// Recorder and seed, put into the mission's tick and start: the steps take plain functions.
std::vector<Sample>* g_samples = nullptr;
// What a run keeps for all its missions and a mission starts from: the generator's state and the
// player's options (the speed the moves left set stays the player's choice). Taken where none is
// given, else put.
struct StartState {
    std::uint32_t seed = 0;
    std::uint8_t speed = 1;
    std::uint8_t scroll = 2;
};
std::optional<StartState> g_startSeed;
bool g_started = false;

void SampleTick() {
    DefaultMissionTickSteps().back().run();
    if (g_samples == nullptr || TickCounter % kSampleEvery != 0) return;
    Sample s;
    s.tick = TickCounter;
    s.checksum = MissionChecksum();
    s.viewX = ViewOrigin.x;
    s.viewY = ViewOrigin.y;
    s.selectionMode = SelectionMode;
    s.selected = SelectedIndex;
    s.cursor = CursorId;
    s.hover = HoverKind;
    s.hoverIds = HoverIds;
    s.scratch = MissionScratch;
    s.message = MessageLine.data();
    g_samples->push_back(s);
}

// The generator seeded as the start sets the mission up, before anything of it is loaded.
void SeededFirstStep() {
    if (g_startSeed) {
        SeedRandom(g_startSeed->seed);
        GameSpeed = g_startSeed->speed;
        ScrollSpeed = g_startSeed->scroll;
    } else {
        g_startSeed = StartState{RandomSeed(), GameSpeed, ScrollSpeed};
    }
    g_started = true;
    DefaultMissionInitSteps().front().run();
}
// The world view's part of the screen: the panels show the money, which may differ.
constexpr int kViewLeft = 10;
constexpr int kViewTop = 10;
constexpr int kViewRight = 639;
constexpr int kViewBottom = 479;

class CarryRuns : public test::MissionTest {
  protected:
    void SetUp() override {
        test::MissionTest::SetUp();
        MissionTickSteps.back().run = SampleTick;
        MissionInitSteps.front().run = SeededFirstStep;
    }
    void TearDown() override {
        g_samples = nullptr;
        g_startSeed.reset();
        test::MissionTest::TearDown();
    }

    // The game from its start picture into mission 1, seeded, as every mission's own
    // play-through begins.
    void openIntoMissionOne(std::uint32_t seed) {
        useSampleData(true);
        openGame();
        SetWriteFolder(dir / "written");
        SeedRandom(seed);
        Moves m(backend);
        m.intoFirstMission(player);
    }

    // The mission entered by the jump from the running mission, its video and briefing, and
    // its moves played to the tick; the generator seeded as it starts, or its state there kept
    // in startSeed.
    Played jumpAndPlay(int mission, std::optional<StartState> seed, std::uint32_t untilTick) {
        g_startSeed = seed;
        g_started = false;
        Moves m(backend);
        m.jump(player, CampaignPositionOf(mission) + 1);
        EXPECT_EQ(MissionNummer, mission);
        EXPECT_TRUE(g_started) << "the mission started";
        startSeed = g_startSeed;
        return briefedAndPlayed(m, mission, untilTick);
    }

    Played briefedAndPlayed(Moves& m, int mission, std::uint32_t untilTick) {
        Played run;
        m.briefing(player);
        if (HasFatalFailure()) return run;
        g_samples = &run.samples;
        const bool left = m.playUntilTick(player, mission, untilTick);
        g_samples = nullptr;
        EXPECT_TRUE(left) << "mission " << mission << " ended before tick " << untilTick;
        EXPECT_EQ(GameMode, kCarryModeMission) << FatalErrorMessage();
        m.frames(player, 1);
        const auto& f = backend.frames().back();
        for (int y = kViewTop; y <= kViewBottom; ++y)
            for (int x = kViewLeft; x <= kViewRight; ++x) run.view.push_back(f.at(x, y));
        run.palette = f.palette;
        std::printf("mission %d left at tick %u\n", mission, TickCounter);
        return run;
    }

    // The mission entered by the jump from the running one, unseeded, and its briefing read.
    void jumpedAndBriefed(Moves& m, int mission) {
        g_startSeed.reset();
        m.jump(player, CampaignPositionOf(mission) + 1);
        ASSERT_EQ(MissionNummer, mission);
        m.briefing(player);
    }

    // Some hundreds of ticks of the mission's moves, then the view scrolled away and the mouse
    // left over it, as a player might leave a mission for another.
    void playAWhile(int mission, std::uint32_t untilTick) {
        Moves m(backend);
        ASSERT_NO_FATAL_FAILURE(jumpedAndBriefed(m, mission));
        ASSERT_TRUE(m.playUntilTick(player, mission, untilTick)) << "mission " << mission;
        player.keyDown(VK_LEFT);
        player.keyDown(VK_UP);
        m.frames(player, 8);
        player.keyUp(VK_LEFT);
        player.keyUp(VK_UP);
        player.mouse(300, 200);
        m.frames(player, 2);
        std::printf("mission %d left at tick %u, selection %u/%u, view %d,%d\n", mission,
                    TickCounter, SelectionMode, SelectedIndex, ViewOrigin.x, ViewOrigin.y);
    }

    // The mission entered by the jump and won by its moves, through its evaluation and the high
    // scores, into the campaign's next mission; the generator's state as that one starts kept in
    // startSeed.
    void winIntoNext(int mission) {
        Moves m(backend);
        ASSERT_NO_FATAL_FAILURE(jumpedAndBriefed(m, mission));
        m.win(player, mission);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(GameMode, kCarryModeWon);
        // The banner stands a second before a click leaves it.
        m.frames(player, 20);
        player.click(400, 300);
        m.frames(player, 1);
        ASSERT_EQ(GameMode, kCarryModeEvaluation) << FatalErrorMessage();
        player.click(400, 300);
        m.frames(player, 1);
        ASSERT_EQ(GameMode, kCarryModeHighScore) << FatalErrorMessage();
        player.chars("Kestrel");
        m.frames(player, 1);
        g_startSeed.reset();
        g_started = false;
        player.chars("\r");
        m.frames(player, 1);
        ASSERT_TRUE(g_started) << "the next mission started";
        startSeed = g_startSeed;
        ASSERT_EQ(MissionNummer, CampaignOrder[CampaignPositionOf(mission) + 1u]);
    }

    // The same, sample by sample, and the same view at the end.
    static void ExpectSame(const Played& fresh, const Played& after, const std::string& what) {
        ASSERT_FALSE(fresh.samples.empty());
        const std::size_t n = std::min(fresh.samples.size(), after.samples.size());
        EXPECT_EQ(fresh.samples.size(), after.samples.size()) << what;
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_EQ(after.samples[i], fresh.samples[i])
                << what << ": first difference, fresh " << fresh.samples[i];
        EXPECT_TRUE(after.view == fresh.view) << what << ": the view shows otherwise";
        EXPECT_TRUE(after.palette == fresh.palette) << what << ": another palette";
    }

    test::ScriptedPlayer player{backend};
    // The generator's state and the options as the last mission jumped to started.
    std::optional<StartState> startSeed;
};

// A mission, the seed of its own play-through and how far it is played; the missions played
// before it in turn, each to its tick, and each time the mission again, from the chances its own
// play-through met.
struct Case {
    int mission;
    std::uint32_t seed;
    std::uint32_t ticks;
    std::vector<std::pair<int, std::uint32_t>> before;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << "mission " << c.mission << " after";
    for (const auto& [other, ticks] : c.before) *os << " " << other;
}

class MissionCarryPlayThrough : public CarryRuns, public ::testing::WithParamInterface<Case> {};

TEST_P(MissionCarryPlayThrough, TheSameAfterOtherMissions) {
    const Case& c = GetParam();
    openIntoMissionOne(c.seed);
    ASSERT_FALSE(HasFatalFailure());
    const Played fresh = jumpAndPlay(c.mission, std::nullopt, c.ticks);
    ASSERT_FALSE(HasFatalFailure());
    const StartState seed = startSeed.value();
    for (const auto& [other, ticks] : c.before) {
        playAWhile(other, ticks);
        ASSERT_FALSE(HasFatalFailure());
        const Played after = jumpAndPlay(c.mission, seed, c.ticks);
        ASSERT_FALSE(HasFatalFailure());
        ExpectSame(fresh, after,
                   "mission " + std::to_string(c.mission) + " after " + std::to_string(other));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, MissionCarryPlayThrough,
    ::testing::Values(Case{23, 23, 1500, {{28, 1500}, {4, 1500}}},
                      Case{28, 28, 1500, {{23, 1200}, {29, 1500}}},
                      Case{4, 4, 1500, {{28, 1200}, {23, 1500}}},
                      Case{18, 18, 4500, {{30, 13000}, {26, 13000}, {21, 1500}}}),
    [](const ::testing::TestParamInfo<Case>& i) {
        return "Mission" + std::to_string(i.param.mission);
    });

// A mission entered the campaign's way, after the mission before it is won as its own
// play-through wins it, evaluated and a name typed into the high scores, plays as when the jump
// enters it with the same chances: only the money differs.
struct WayIn {
    int before;
    int mission;
    std::uint32_t ticks;
};

void PrintTo(const WayIn& w, std::ostream* os) {
    *os << "mission " << w.mission << " after " << w.before;
}

class CampaignCarryPlayThrough : public CarryRuns, public ::testing::WithParamInterface<WayIn> {};

TEST_P(CampaignCarryPlayThrough, TheCampaignsWayInIsTheJumps) {
    const WayIn& w = GetParam();
    openIntoMissionOne(static_cast<std::uint32_t>(w.before));
    ASSERT_FALSE(HasFatalFailure());
    winIntoNext(w.before);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(MissionNummer, w.mission);
    EXPECT_GT(StartMoney, 0) << "the money left by mission " << w.before << " carried";
    const StartState seed = startSeed.value();
    Moves m(backend);
    const Played campaign = briefedAndPlayed(m, w.mission, w.ticks);
    ASSERT_FALSE(HasFatalFailure());
    const Played jumped = jumpAndPlay(w.mission, seed, w.ticks);
    ASSERT_FALSE(HasFatalFailure());
    ExpectSame(campaign, jumped, "mission " + std::to_string(w.mission) + " by the jump");
}

INSTANTIATE_TEST_SUITE_P(Pairs, CampaignCarryPlayThrough,
                         ::testing::Values(WayIn{4, 23, 1500}, WayIn{3, 18, 4500}),
                         [](const ::testing::TestParamInfo<WayIn>& i) {
                             return "Mission" + std::to_string(i.param.mission);
                         });

}  // namespace
}  // namespace kv
