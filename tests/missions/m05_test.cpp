// Mission 5: the fire its set-up lights, its set-up and checks on the sample data, and its
// evaluation.

#include <gtest/gtest.h>

#include <string>

#include "core/campaign.h"
#include "core/fatal_error.h"
#include "core/fire_counts.h"
#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/mission_state.h"
#include "core/random.h"
#include "core/selection.h"
#include "generate/world_tables.h"
#include "mission/campaign_tables.h"
#include "mission/evaluation.h"
#include "mission/mission_fixture.h"
#include "mission/mission_start.h"
#include "missions/m05_moves.h"
#include "missions/mission_checks.h"
#include "missions/mission_rows.h"
#include "movement/traffic_paths.h"
#include "persons/personen.h"
#include "platform/cp1252.h"
#include "world/brand_cells.h"
#include "world/house_fixture.h"
#include "world/house_types.h"
#include "world/houses.h"
#include "world/materials.h"
#include "world/sonder_obj.h"

namespace kv {
namespace {

using test::BoxHouse;
using test::Placement;

class MissionFiveFire : public test::HouseTest {
  protected:
    void SetUp() override {
        HouseTest::SetUp();
        writePictures(0, 0);
    }
    // Whether any cell of any floor of any house burns.
    static int burningHouseCells() {
        int n = 0;
        for (const House& h : Houses)
            for (const HouseFloor& f : h.floors)
                for (const auto& column : f.brand)
                    for (const BrandState& s : column) n += s.burning != 0;
        return n;
    }
};

TEST_F(MissionFiveFire, OnlyTheFlatOverTheFireCellBurns) {
    level(40, 30);
    writeHouse(18, BoxHouse(5, 4, 3));
    ASSERT_TRUE(test::PlaceHouses({{18, 24, 18, 0, 0}}));
    kMissionHooksM05.InitBrand();
    EXPECT_EQ(burningHouseCells(), 1);
    EXPECT_EQ(brand::At(Houses[0].floors[2].brand, 2, 3).burning, 1);
    EXPECT_EQ(brand::At(Houses[0].floors[2].brand, 2, 3).heat, 0) << "heat left as it was";
}

// The burning house's walls take the fire table's row of their own, with its fuel, where the
// table has that row; a house of another type beside it keeps its walls.
TEST_F(MissionFiveFire, TheBurningHouseAloneTakesTheFlatWallsClass) {
    constexpr std::uint8_t kWalls = 5;
    constexpr std::uint8_t kFlatWalls = 16;
    struct Case {
        const char* what;
        std::size_t classes;
        std::uint8_t burningHouseClass;
        std::int32_t burningHouseFuel;
    };
    const Case cases[] = {
        {"the table has the row", 17, kFlatWalls, 7000},
        {"a table without it", 16, kWalls, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Materials.assign(c.classes, Material{});
        if (c.classes > kFlatWalls) Materials[kFlatWalls].fuel = 7000;
        MaterialCount = static_cast<std::uint8_t>(c.classes);
        level(40, 30);
        writeHouse(18, BoxHouse(5, 4, 3, kWalls));
        writeHouse(19, BoxHouse(5, 4, 3, kWalls));
        ASSERT_TRUE(test::PlaceHouses({{18, 24, 18, 0, 0}, {19, 29, 18, 0, 0}}));
        kMissionHooksM05.InitBrand();
        for (int f = 0; f < 3; ++f)
            for (int i = 0; i < 5; ++i)
                for (int j = 0; j < 4; ++j) {
                    EXPECT_EQ(HouseTypOf(Houses[0]).cell(f, i, j).material, c.burningHouseClass);
                    EXPECT_EQ(
                        brand::At(Houses[0].floors[static_cast<std::size_t>(f)].brand, i, j).fuel,
                        c.burningHouseFuel);
                    EXPECT_EQ(HouseTypOf(Houses[1]).cell(f, i, j).material, kWalls);
                }
        EXPECT_EQ(brand::At(Houses[0].floors[2].brand, 2, 3).burning, 1);
        test::ResetHouseState();
    }
}

TEST_F(MissionFiveFire, NothingBurnsWithoutAHouseFloorOverTheCell) {
    struct Case {
        const char* what;
        int width;
        int height;
        Placement house;
        int floors;
    };
    const Case cases[] = {
        {"ground under the cell", 40, 30, {18, 2, 2, 0, 0}, 3},
        {"a house of two floors", 40, 30, {18, 24, 18, 0, 0}, 2},
        {"the map ends before the column", 26, 30, {18, 22, 18, 0, 0}, 3},
        {"the map ends before the row", 40, 21, {18, 24, 17, 0, 0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level(c.width, c.height);
        writeHouse(18, BoxHouse(5, 4, c.floors));
        ASSERT_TRUE(test::PlaceHouses({c.house}));
        kMissionHooksM05.InitBrand();
        EXPECT_EQ(burningHouseCells(), 0);
        test::ResetHouseState();
    }
}

// Mission 5 started from its campaign position on the sample data.
class MissionFive : public test::MissionTest {
  protected:
    void SetUp() override {
        MissionTest::SetUp();
        useSampleData(false);
        openGame();
        SeedRandom(11);
        CampaignPosition = CampaignPositionOf(5);
        StartMission(kNewMission);
        leaveKarte();
        ASSERT_EQ(GameMode, 2u) << FatalErrorMessage();
        ASSERT_EQ(MissionNummer, 5);
    }
    static int personsInWorld() {
        int n = 0;
        for (const Person& p : Personen) n += PersonInWorld(p);
        return n;
    }
    static int objectsOfType(std::int16_t type) {
        int n = 0;
        for (const SonderObj& o : SonderObjs) n += o.type == type;
        return n;
    }
};

TEST_F(MissionFive, StartsWithItsPeopleHydrantsAndOneBurningHouse) {
    EXPECT_EQ(personsInWorld(), 16) << "ten onlookers, four pedestrians, two casualties";
    EXPECT_EQ(objectsOfType(kSobjHydrant), 6);
    int pools = 0;
    for (std::int16_t k = 0; k < 4; ++k) pools += objectsOfType(kSobjBlutLache + k);
    EXPECT_EQ(pools, 2) << "a pool under each casualty, and no other object";
    EXPECT_EQ(objectsOfType(-1), static_cast<int>(SonderObjs.size()) - 8);
    EXPECT_EQ(BurningHouseCount, 1);
    EXPECT_EQ(Money, 7000);
    EXPECT_TRUE(RescuePending());
}

// The flat's walls are the generator's row of their own, which sheds heat faster than the walls
// of the other houses of the block: only the burning house burns more slowly.
TEST_F(MissionFive, OnlyTheBurningHouseHasTheFlatWalls) {
    for (std::size_t n = 0; n < Houses.size(); ++n) {
        SCOPED_TRACE(n);
        const HouseTyp& t = HouseTypOf(Houses[n]);
        int walls = 0;
        int flat = 0;
        for (int f = 0; f < t.floors; ++f)
            for (int i = 0; i < t.extentI; ++i)
                for (int j = 0; j < t.extentJ; ++j) {
                    const std::uint8_t m = t.cell(f, i, j).material;
                    walls += m != 0;
                    flat += m == sampledata::material::kFlatWalls;
                }
        EXPECT_EQ(flat, Houses[n].burning != 0 ? walls : 0);
    }
    EXPECT_GT(MaterialOf(sampledata::material::kFlatWalls).loss,
              MaterialOf(sampledata::material::kHouse).loss);
}

TEST_F(MissionFive, AFailureComesBeforeTheWin) {
    struct Case {
        const char* what;
        std::uint16_t dead;
        std::uint16_t houses;
        bool rescuePending;
        std::uint32_t mode;
        const char* message;
    };
    const Case cases[] = {
        {"a casualty died", 1, 1, true, 4, "Verletzter gestorben!"},
        {"a second house burns", 0, 2, true, 4, "Brand ist ausser Kontrolle geraten!"},
        {"one house burns", 0, 1, true, 2, ""},
        {"the fire out, a casualty left", 0, 0, true, 2, ""},
        {"death and spread", 1, 2, false, 4, "Verletzter gestorben!"},
        {"all done but a death", 1, 0, false, 4, "Verletzter gestorben!"},
        {"all done", 0, 0, false, 5, ""},
    };
    // The casualties go for good once a case no longer waits for them: keep those cases last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameMode = 2;
        ClearMessageLine();
        if (!c.rescuePending)
            for (std::size_t i = 0; i < Personen.size(); ++i)
                DeletePerson(static_cast<std::int32_t>(i));
        ToteCount = c.dead;
        BurningHouseCount = c.houses;
        BurningCellCount = 0;
        kMissionHooksM05.CheckMission();
        EXPECT_EQ(GameMode, c.mode);
        EXPECT_EQ(Cp1252ToUtf8(MessageLine.data()), c.message);
    }
}

TEST(MissionFiveEvaluation, TimeAndMoneyWeighEqually) {
    ResetEvaluation();
    TickCounter = 30000;
    Money = 7000;
    kMissionHooksM05.EvaluateMission();
    EXPECT_EQ(std::string(ResultLines[0].text.data()), "Zeit: 25:00");
    EXPECT_EQ(ResultLines[0].percent, 0);
    EXPECT_EQ(std::string(ResultLines[1].text.data()), "Geld: 7000");
    EXPECT_EQ(ResultLines[1].percent, 100);
    EXPECT_EQ(std::string(ResultLines[2].text.data()), "");
    EXPECT_EQ(EvaluationEfficiency, 50);
    EXPECT_EQ(EvaluationPoints, 250 + 500);
}

// The ladder set up at the burning house and sent to a resident's window by the player's clicks
// waits there for him; a fire fighter goes up the stairs, carries him into the basket and comes
// down with him in it.
class MissionFiveBasket : public MissionFive, public test::MissionFiveMoves {
  protected:
    HeadlessBackend& playBackend() override { return backend; }
    void SetUp() override {
        MissionFive::SetUp();
        if (HasFatalFailure()) return;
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
