// Mission 5 on the sample data: the ladder set up at the burning house and sent to a resident's
// window by the player's clicks waits there for him; a fire fighter goes up the stairs, carries
// him into the basket and comes down with him in it.

#include <gtest/gtest.h>

#include <string>

#include "core/campaign.h"
#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_state.h"
#include "core/random.h"
#include "core/selection.h"
#include "mission/campaign_tables.h"
#include "mission/mission_fixture.h"
#include "mission/mission_start.h"
#include "missions/m05_moves.h"
#include "platform/cp1252.h"

namespace kv {
namespace {

class MissionFiveBasket : public test::MissionTest, public test::MissionFiveMoves {
  protected:
    HeadlessBackend& playBackend() override { return backend; }
    void SetUp() override {
        MissionTest::SetUp();
        useSampleData(false);
        openGame();
        SeedRandom(11);
        CampaignPosition = CampaignPositionOf(5);
        StartMission(kNewMission);
        leaveKarte();
        ASSERT_EQ(GameMode, 2u) << FatalErrorMessage();
        // The crowd is not what this looks at: it goes, and with it the fire's failure.
        for (std::size_t i = 0; i < Personen.size(); ++i)
            if (Personen[i].type >= 0 && Personen[i].storey == 0)
                DeletePerson(static_cast<std::int32_t>(i));
        MissionHookRows[4].CheckMission = [] {};
    }
    // One of the player's units, chosen as a click on it would.
    static void choose(UnitHead& u) {
        for (Person& p : Personen) p.selected = 0;
        for (Fahrzeug& f : Fahrzeuge) f.selected = 0;
        u.selectable = 1;
        u.targetable = 1;
        u.selected = 1;
        UpdateSelectionMode();
    }

    static constexpr std::uint16_t kHouse = 6;
};

TEST_F(MissionFiveBasket, TheBasketWaitsAtAResidentsWindowUntilAFireFighterCarriesHimDown) {
    test::ScriptedPlayer player(backend);
    const std::vector<std::int16_t> residents = Residents();
    ASSERT_EQ(residents.size(), 2u);
    const std::int16_t resident = residents[0];
    ASSERT_EQ(P(resident).house, kHouse);

    // The ladder stands where a click on the house sets it up, its basket down.
    const House& h = Houses[kHouse];
    const int frontRow = h.y + HouseTypOf(h).extentJ;
    const AnimSlot& stand = FahrzeugAnimSlot(kTypF106, 3, 0);
    const int x = kCellWidth * h.x - 16 * frontRow - 16 + 80 + stand.hotX;
    const int y = kCellHeight * frontRow + kCellHeight + stand.hotY;
    LoadFahrzeugTyp(kTypF106);
    ladder =
        CreateFahrzeug(kTypF106, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 3);
    ASSERT_GE(ladder, 0);
    SetupFahrzeug(ladder, kOwnerBought);
    F(ladder).targetable = 1;
    F(ladder).selectable = 1;
    SetBefehl(F(ladder), FahrzeugTypOf(F(ladder)), 57, -1, x, y, 3, kHouse, 0);
    AppendBefehl(F(ladder), 58, 0, 0, 0, 0, 0);
    ASSERT_TRUE(playUntil(
        player, [&] { return F(ladder).orders == nullptr; }, 200))
        << Basket();
    ASSERT_EQ(F(ladder).anim, 3);

    // Sent to the lower resident's window, the basket goes up to it and waits there; the
    // resident cannot step in, and a look at the ladder says who brings him.
    const Point window = WindowOf(resident);
    choose(F(ladder));
    clickWorldWith(player, window.x, window.y, kCursorRescue);
    ASSERT_TRUE(playUntil(
        player, [&] { return HeadBefehlOpcode(F(ladder)) == kOpFetchFromWindow; }, 300))
        << Basket();
    EXPECT_EQ(F(ladder).kanzel->position, P(resident).storey - 2);
    ClearMessageLine();
    play(player, 2);
    EXPECT_EQ(Cp1252ToUtf8(MessageLine.data()), "Verletzte trägt ein Feuerwehrmann in den Korb!");

    // A fire fighter goes in by the door and up the stairs, picks him up, steps into the basket
    // with him and comes down in it; on the street he lays him down.
    basketMan = FindFreePerson();
    ASSERT_GE(basketMan, 0);
    PlacePerson(basketMan, kFireFighter, kBasketManAside.x, kBasketManAside.y, 0);
    ResetPerson(basketMan);
    P(basketMan).selectable = 1;
    P(basketMan).targetable = 1;
    ASSERT_NO_FATAL_FAILURE(fetchByBasket(player, resident));
    EXPECT_EQ(P(resident).storey, 0);
    EXPECT_EQ(P(resident).house, 0xFFFF);
    EXPECT_EQ(P(resident).offMap, 0);
    EXPECT_GT(P(resident).energy, 0);
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
}

}  // namespace
}  // namespace kv
