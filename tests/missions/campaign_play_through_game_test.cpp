// The campaign played through by clicks and keys, in its order, each mission with the same moves
// as its own play-through: entered the way the campaign enters it after the last win (its video,
// its map, its briefing, its bases), won, evaluated, a name typed into the high scores, and on to
// the next; after the last position the end picture, and the program ends. In the middle of each
// mission the game is saved through the options into a slot and loaded back, the same to the
// checksum; before that, the save of the mission before is loaded and puts the game back into
// that mission.
//
// All 30 positions play in one run from the start picture, the money carried from win to win.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/startup.h"
#include "core/campaign.h"
#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/main_window.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "core/options.h"
#include "core/random.h"
#include "media/video.h"
#include "mission/campaign_tables.h"
#include "mission/evaluation.h"
#include "mission/mission_checksum.h"
#include "mission/mission_fixture.h"
#include "missions/m01_play.h"
#include "missions/m02_moves.h"
#include "missions/m03_play.h"
#include "missions/m04_moves.h"
#include "missions/m05_moves.h"
#include "missions/m06_play.h"
#include "missions/m07_play.h"
#include "missions/m08_play.h"
#include "missions/m09_play.h"
#include "missions/m10_play.h"
#include "missions/m11_moves.h"
#include "missions/m12_play.h"
#include "missions/m13_play.h"
#include "missions/m14_play.h"
#include "missions/m15_play.h"
#include "missions/m16_play.h"
#include "missions/m17_play.h"
#include "missions/m18_play.h"
#include "missions/m19_play.h"
#include "missions/m20_play.h"
#include "missions/m21_play_through.h"
#include "missions/m22_play.h"
#include "missions/m23_play.h"
#include "missions/m24_moves.h"
#include "missions/m25_play.h"
#include "missions/m26_play.h"
#include "missions/m27_play.h"
#include "missions/m28_play.h"
#include "missions/m29_play.h"
#include "missions/m30_play.h"
#include "platform/data_folders.h"
#include "platform/window.h"
#include "screens/high_score.h"
#include "screens/save_screens.h"
#include "support/kept_frames.h"
#include "support/scripted_player.h"

namespace kv {
namespace {

constexpr std::uint32_t kModeMission = 2;
constexpr std::uint32_t kModeWon = 5;
constexpr std::uint32_t kModeSave = 6;
constexpr std::uint32_t kModeLoad = 7;
constexpr std::uint32_t kModeOptions = 9;
constexpr std::uint32_t kModeMap = 10;
constexpr std::uint32_t kModeEndPicture = 16;
constexpr std::uint32_t kModeHighScore = 17;
constexpr std::uint32_t kModeEvaluation = 18;

// The mission view's options button, and the options screen's load and save buttons.
constexpr int kOptionsX = 700;
constexpr int kOptionsY = 380;
constexpr int kLoadX = 134;
constexpr int kSaveX = 269;
constexpr int kLoadSaveY = 408;

// Where a mission's winning moves begin: its video still playing; its video run out on the
// campaign map, the briefing unread; the briefing read there.
enum class Entry { Video, Map, Briefed };

class CampaignPlayThrough : public test::MissionTest,
                            public test::MissionOneMoves,
                            public test::MissionTwoMoves,
                            public test::MissionThreeMoves,
                            public test::MissionFourMoves,
                            public test::MissionFiveMoves,
                            public test::MissionSixMoves,
                            public test::MissionSevenMoves,
                            public test::MissionEightMoves,
                            public test::MissionNineMoves,
                            public test::MissionTenMoves,
                            public test::MissionElevenMoves,
                            public test::MissionTwelveMoves,
                            public test::MissionThirteenMoves,
                            public test::MissionFourteenMoves,
                            public test::MissionFifteenMoves,
                            public test::MissionSixteenMoves,
                            public test::MissionSeventeenMoves,
                            public test::MissionEighteenMoves,
                            public test::MissionNineteenMoves,
                            public test::MissionTwentyMoves,
                            public test::MissionTwentyOneMoves,
                            public test::MissionTwentyTwoMoves,
                            public test::MissionTwentyThreeMoves,
                            public test::MissionTwentyFourMoves,
                            public test::MissionTwentyFiveMoves,
                            public test::MissionTwentySixMoves,
                            public test::MissionTwentySevenMoves,
                            public test::MissionTwentyEightMoves,
                            public test::MissionTwentyNineMoves,
                            public test::MissionThirtyMoves {
  protected:
    HeadlessBackend& playBackend() override { return backend; }
    void finishVideoHere() override { finishVideo(); }

    using Moves = void (*)(CampaignPlayThrough&, test::ScriptedPlayer&);
    // A mission's winning moves, from where they begin to its won banner; the tick from which it
    // is saved and loaded.
    struct Win {
        int mission;
        Moves moves;
        Entry entry;
        std::uint32_t midway;
    };
    // By campaign position.
    static const std::array<Win, kCampaignLength>& Wins() {
        using C = CampaignPlayThrough;
        using P = test::ScriptedPlayer;
        static const std::array<Win, kCampaignLength> wins = {{
            {1, [](C& c, P& p) { c.winMissionOne(p); }, Entry::Video, 1500},
            {5, [](C& c, P& p) { c.winMissionFive(p); }, Entry::Video, 1000},
            {19, [](C& c, P& p) { c.winMissionNineteen(p); }, Entry::Briefed, 1000},
            {14, [](C& c, P& p) { c.winMissionFourteen(p); }, Entry::Briefed, 5000},
            {25, [](C& c, P& p) { c.winMissionTwentyFiveFromTheMap(p); }, Entry::Briefed, 1500},
            {24, [](C& c, P& p) { c.winMissionTwentyFourFromTheMap(p); }, Entry::Briefed, 1000},
            {17, [](C& c, P& p) { c.winMissionSeventeen(p); }, Entry::Briefed, 3000},
            {12, [](C& c, P& p) { c.winMissionTwelve(p); }, Entry::Briefed, 6000},
            {16, [](C& c, P& p) { c.winMissionSixteen(p); }, Entry::Briefed, 8000},
            {9, [](C& c, P& p) { c.winMissionNine(p); }, Entry::Briefed, 3000},
            {13, [](C& c, P& p) { c.winMissionThirteen(p); }, Entry::Briefed, 2000},
            {2, [](C& c, P& p) { c.winMissionTwo(p); }, Entry::Video, 1000},
            {8, [](C& c, P& p) { c.winMissionEight(p); }, Entry::Briefed, 3000},
            {10, [](C& c, P& p) { c.winMissionTen(p); }, Entry::Briefed, 12000},
            {7, [](C& c, P& p) { c.winMissionSeven(p); }, Entry::Video, 4500},
            {6, [](C& c, P& p) { c.winMissionSix(p); }, Entry::Briefed, 7600},
            {15, [](C& c, P& p) { c.winMissionFifteen(p); }, Entry::Briefed, 9000},
            {27, [](C& c, P& p) { c.winMissionTwentySeven(p); }, Entry::Briefed, 200},
            {20, [](C& c, P& p) { c.winMissionTwenty(p); }, Entry::Briefed, 6000},
            {22, [](C& c, P& p) { c.winMissionTwentyTwoFromTheMap(p); }, Entry::Briefed, 12000},
            {11, [](C& c, P& p) { c.winMissionEleven(p); }, Entry::Briefed, 6000},
            {29, [](C& c, P& p) { c.winMissionTwentyNine(p); }, Entry::Briefed, 8000},
            {28, [](C& c, P& p) { c.winMissionTwentyEightFromTheMap(p); }, Entry::Briefed, 6000},
            {4, [](C& c, P& p) { c.winMissionFour(p); }, Entry::Briefed, 6000},
            {23, [](C& c, P& p) { c.winMissionTwentyThreeFromTheMap(p); }, Entry::Briefed, 6000},
            {30, [](C& c, P& p) { c.winMissionThirtyFromTheMap(p); }, Entry::Briefed, 13000},
            {26, [](C& c, P& p) { c.winMissionTwentySixFromTheMap(p); }, Entry::Briefed, 10000},
            {21, [](C& c, P& p) { c.winMissionTwentyOne(p); }, Entry::Map, 3000},
            {3, [](C& c, P& p) { c.winMissionThreeFromTheMap(p); }, Entry::Map, 1500},
            {18, [](C& c, P& p) { c.winMissionEighteen(p); }, Entry::Briefed, 2500},
        }};
        return wins;
    }
    static const Win& WinAt(int position) { return Wins()[static_cast<std::size_t>(position - 1)]; }

    // The save slot (0..11) a mission at the position is saved into.
    static int SlotOf(int position) { return (position - 1) % kSaveSlotCount; }
    static void ClickSlot(test::ScriptedPlayer& player, int slot) {
        player.click(kSlotX + kSlotStepX * (slot % kSlotColumns) + kSlotHitWidth / 2,
                     kSlotHitTop + kSlotStepY * (slot / kSlotColumns) + kLoadHitHeight / 2);
    }
    // The state a save holds, taken while the mission stands still behind the save screen. The
    // file holds no random state: the checksum is taken with the generator as the save found it.
    struct Saved {
        int mission = 0;
        std::uint32_t ticks = 0;
        std::uint32_t seed = 0;
        std::uint64_t checksum = 0;
    };
    static std::uint64_t ChecksumWithSeed(std::uint32_t seed) {
        const std::uint32_t now = RandomSeed();
        SeedRandom(seed);
        const std::uint64_t sum = MissionChecksum();
        SeedRandom(now);
        return sum;
    }

    // From the running mission through the options button to the options screen; the button
    // fires a few frames after the click.
    void toOptions(test::ScriptedPlayer& player) {
        player.click(kOptionsX, kOptionsY);
        ASSERT_TRUE(playUntil(
            player, [] { return GameMode != kModeMission; }, 10));
        ASSERT_EQ(GameMode, kModeOptions) << FatalErrorMessage();
    }
    // Saved through the options and the save screen into the slot, under a name.
    Saved saveInto(test::ScriptedPlayer& player, int slot, const std::string& name) {
        Saved s;
        toOptions(player);
        if (::testing::Test::HasFatalFailure()) return s;
        player.click(kSaveX, kLoadSaveY);
        play(player, 1);
        EXPECT_EQ(GameMode, kModeSave) << FatalErrorMessage();
        s = {MissionNummer, TickCounter, RandomSeed(), MissionChecksum()};
        ClickSlot(player, slot);
        player.chars(name);
        play(player, 1);
        // The Enter saves and goes back to the mission.
        player.key(VK_RETURN);
        play(player, 1);
        EXPECT_EQ(GameMode, kModeMission) << FatalErrorMessage();
        EXPECT_TRUE(std::filesystem::exists(dir / ("written/" + std::to_string(slot + 1) + ".sav")))
            << "slot " << slot;
        return s;
    }
    // From the options screen through the load screen, the slot loaded: its mission plays on
    // from the tick it was saved at, the same to the checksum.
    void loadFrom(test::ScriptedPlayer& player, int slot, const Saved& s) {
        ASSERT_EQ(GameMode, kModeOptions);
        player.click(kLoadX, kLoadSaveY);
        play(player, 1);
        ASSERT_EQ(GameMode, kModeLoad) << FatalErrorMessage();
        ClickSlot(player, slot);
        player.frames(0);
        ASSERT_EQ(GameMode, kModeMission) << FatalErrorMessage();
        EXPECT_EQ(MissionNummer, s.mission);
        EXPECT_EQ(CampaignPosition, CampaignPositionOf(s.mission));
        EXPECT_EQ(TickCounter, s.ticks);
        EXPECT_EQ(ChecksumWithSeed(s.seed), s.checksum) << "mission " << s.mission;
    }

    // In the middle of the mission: saved into its slot and loaded back. Where the mission
    // before it was saved too, that save is loaded first and puts the game into its mission;
    // then the mission's own save brings it back. The mouse goes back where the moves left it.
    void saveAndLoad(test::ScriptedPlayer& player, int position) {
        const int mouseX = MouseX;
        const int mouseY = MouseY;
        const int slot = SlotOf(position);
        char name[16];
        std::snprintf(name, sizeof name, "Einsatz %02d", position);
        const Saved s = saveInto(player, slot, name);
        ASSERT_FALSE(HasFatalFailure());
        toOptions(player);
        ASSERT_FALSE(HasFatalFailure());
        if (crossLoad && lastSave.mission != 0) {
            crossLoad = false;
            loadFrom(player, SlotOf(lastPosition), lastSave);
            ASSERT_FALSE(HasFatalFailure());
            std::printf("in mission %d the save of mission %d puts the game into mission %d\n",
                        s.mission, lastSave.mission, MissionNummer);
            toOptions(player);
            ASSERT_FALSE(HasFatalFailure());
        }
        loadFrom(player, slot, s);
        ASSERT_FALSE(HasFatalFailure());
        // The file keeps no generator state: put back as the save found it, the seeded play goes
        // on as it would have without the save, and the mission's moves still fit it.
        SeedRandom(s.seed);
        std::printf("mission %d saved and loaded at tick %u\n", s.mission, s.ticks);
        lastSave = s;
        lastPosition = position;
        player.mouse(mouseX, mouseY);
        play(player, 1);
    }

    // The mission at the campaign position, from its video to its won banner, saved and loaded
    // on the way.
    void winAt(test::ScriptedPlayer& player, int position) {
        const Win& w = WinAt(position);
        ASSERT_EQ(MissionNummer, w.mission) << "position " << position;
        ASSERT_EQ(CampaignPosition, position - 1);
        char video[16];
        std::snprintf(video, sizeof video, "mi%02d.avi", w.mission);
        EXPECT_NE(videosOpened().find(video), std::string::npos);
        if (w.entry == Entry::Map) {
            ASSERT_TRUE(backend.videoDevice().finishVideo());
            play(player, 1);
            ASSERT_EQ(GameMode, kModeMap) << FatalErrorMessage();
        } else if (w.entry == Entry::Briefed) {
            ASSERT_NO_FATAL_FAILURE(videoAndBriefing(player));
        }
        midwayTick = w.midway;
        midway = [this, position](test::ScriptedPlayer& p) { saveAndLoad(p, position); };
        w.moves(*this, player);
        ASSERT_FALSE(HasFatalFailure()) << "mission " << w.mission;
        ASSERT_EQ(GameMode, kModeWon) << "mission " << w.mission;
        EXPECT_FALSE(midway) << "mission " << w.mission << " won before tick " << midwayTick;
        midway = nullptr;
        std::printf("mission %d (position %d) won at tick %u with %d\n", w.mission, position,
                    TickCounter, Money);
    }

    // From the won banner through the evaluation to the high scores, where the win is a new
    // best: a name typed, and the campaign's next position starts with its video, the money
    // left carried into it; after the last, the end picture.
    void evaluationAndHighScore(test::ScriptedPlayer& player) {
        const std::int32_t left = Money;
        // The banner stands a second before a click leaves it.
        play(player, 20);
        player.click(400, 300);
        play(player, 1);
        ASSERT_EQ(GameMode, kModeEvaluation) << FatalErrorMessage();
        bool moneyLine = false;
        for (const ResultLine& line : ResultLines)
            moneyLine =
                moneyLine || std::string(line.text.data()) == "Geld: " + std::to_string(left);
        EXPECT_TRUE(moneyLine);
        player.click(400, 300);
        play(player, 1);
        ASSERT_EQ(GameMode, kModeHighScore) << FatalErrorMessage();
        EXPECT_NE(HighScores.entryRow, kNoEntryRow) << "a new best";
        player.chars("Kestrel");
        play(player, 1);
        const std::uint8_t position = CampaignPosition;
        // The Enter starts the next mission: where draws are being tried by hand, the generator
        // is seeded here, before its first tick.
        if (position + 1 < kCampaignLength) {
            if (const auto seed = ChainSeed(position + 2)) SeedRandom(*seed);
            // The chances the next mission starts on, to replay it by hand.
            std::printf("position %d starts on seed %u\n", position + 2, RandomSeed());
        }
        player.chars("\r");
        play(player, 1);
        ASSERT_FALSE(HasFatalFailure());
        if (position + 1 == kCampaignLength) {
            ASSERT_EQ(GameMode, kModeEndPicture) << FatalErrorMessage();
            return;
        }
        ASSERT_EQ(CampaignPosition, position + 1);
        ASSERT_EQ(MissionNummer, CampaignOrder[position + 1u]);
        EXPECT_EQ(StartMoney, left);
        EXPECT_GT(Money, left) << "the next mission's money comes on top";
    }

    // Every mission's moves win on whatever chances the missions before leave it, so the run
    // seeds the generator only at its start. KV_CHAIN_SEEDS ("position:seed,...") seeds it
    // again as those positions start, to try a stretch of the run on other chances by hand;
    // the seed each position starts on is printed, and given back here it replays that mission.
    static std::optional<std::uint32_t> ChainSeed(int position) {
        const char* given = std::getenv("KV_CHAIN_SEEDS");
        if (given == nullptr) return std::nullopt;
        for (const char* at = given; *at != 0;) {
            char* end = nullptr;
            const long where = std::strtol(at, &end, 10);
            if (end == at || *end != ':') break;
            const unsigned long seed = std::strtoul(end + 1, &end, 10);
            if (where == position) return static_cast<std::uint32_t>(seed);
            if (*end != ',') break;
            at = end + 1;
        }
        return std::nullopt;
    }

    // The seed the run starts with: mission 1's own play-through's, or another given by
    // KV_CAMPAIGN_SEED to try the moves on other chances by hand.
    static std::uint32_t FirstSeed() {
        if (const char* given = std::getenv("KV_CAMPAIGN_SEED"); given != nullptr && *given != 0)
            return static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10));
        return 7;
    }

    // The campaign from the start picture through every position to the end picture.
    void playCampaign() {
        shotPrefix = "campaign";
        useSampleData(true);
        openGame();
        SetWriteFolder(dir / "written");
        SeedRandom(FirstSeed());
        test::ScriptedPlayer player(backend);
        // The start picture clicked: mission 1's video.
        player.click(400, 300);
        play(player, 1);
        for (int position = 1; position <= kCampaignLength; ++position) {
            crossLoad = true;
            ASSERT_NO_FATAL_FAILURE(winAt(player, position));
            ASSERT_NO_FATAL_FAILURE(evaluationAndHighScore(player));
        }
        // The end picture; a key fades it out and the program ends the normal way.
        play(player, 40);
        ASSERT_EQ(GameMode, kModeEndPicture);
        // Drawn once, under the black palette kept at the change of screen: kept faded in.
        EXPECT_TRUE(test::KeepFrameInCurrentPalette(backend, shotPrefix + "-end"));
        backend.inject(WM_KEYDOWN, 'A', 0);
        EXPECT_EQ(RunMessageLoop(), 0);
        EXPECT_FALSE(IsWindow(MainWindow));
        EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
        printMemory();
    }
    // The save loaded in the next mission: the one before in the run.
    bool crossLoad = false;
    Saved lastSave;
    int lastPosition = 0;
};

// The whole campaign in one run from the start picture to the end picture.
TEST_F(CampaignPlayThrough, PositionsOneToThirtyFromTheStartPicture) {
    playCampaign();
}

}  // namespace
}  // namespace kv
