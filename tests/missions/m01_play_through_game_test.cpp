// Mission 1 played through from the start picture to its evaluation, the way a player plays it:
// every step is a click or a key. The station buys the five vehicles, they drive in, the fuel is
// bound, both wrecks are taken away, both casualties are rescued and driven off, and the mission
// is won once the road is clear.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/campaign.h"
#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/hover.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/mission_points.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "core/options.h"
#include "core/random.h"
#include "core/view.h"
#include "mission/command_slots.h"
#include "mission/evaluation.h"
#include "mission/mission_fixture.h"
#include "mission/panels/command_tables.h"
#include "missions/m01_play.h"
#include "movement/befehl.h"
#include "movement/unit_type.h"
#include "persons/personen.h"
#include "platform/window.h"
#include "screens/basis.h"
#include "screens/basis_kauf.h"
#include "screens/basis_points.h"
#include "screens/basis_screen.h"
#include "screens/basis_staff_table.h"
#include "screens/karte.h"
#include "support/kept_frames.h"
#include "support/scripted_player.h"
#include "vehicles/fahrzeug_typ.h"
#include "vehicles/fahrzeuge.h"
#include "world/sonder_obj.h"

namespace kv {
namespace {

class MissionOnePlayThrough : public test::MissionTest, public test::MissionOneMoves {
  protected:
    HeadlessBackend& playBackend() override { return backend; }
};

TEST_F(MissionOnePlayThrough, ByClicksAndKeysFromTheStartPictureToTheEvaluation) {
    useSampleData(true);
    openGame();
    // The traffic's cars are drawn at random: the seed fixes them.
    SeedRandom(7);
    test::ScriptedPlayer player(backend);
    player.click(400, 300);
    play(player, 1);
    EXPECT_NE(videosOpened().find("mi01.avi"), std::string::npos);
    winMissionOne(player);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ToteCount, 0);
    EXPECT_LT(TickCounter, 5000u) << "the win came late";
    EXPECT_EQ(StartMoney, Money);
    EXPECT_GE(Money, 3000);

    // A click leads to the evaluation: the time line, and the money line at 100 %.
    expectEvaluation(player, 0);
    if (HasFatalFailure()) return;
    EXPECT_EQ(ResultLines[1].percent, 100);
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
    printMemory();
}

}  // namespace
}  // namespace kv
