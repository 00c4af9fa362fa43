// Mission 27 on the sample data: the building and its car park, the bomb car towed and the edge
// and time triggers, the crush on the stairs, the crane's sinking over the lake, the checks, the
// blast's set-up of the second part and the evaluation.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/campaign.h"
#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "core/random.h"
#include "core/view.h"
#include "generate/house_shapes.h"
#include "media/video.h"
#include "mission/evaluation.h"
#include "missions/bomb_tables.h"
#include "missions/mission_rows.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "persons/gaffer.h"
#include "persons/person_injury.h"
#include "persons/personen.h"
#include "platform/cp1252.h"
#include "support/sample_mission_test.h"
#include "vehicles/fahrzeug.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/houses.h"
#include "world/level_map.h"
#include "world/sonder_obj.h"

namespace kv {
namespace {

constexpr int kLakeTerrain = 62;
constexpr std::int16_t kBombCar = 6;
// W and H of the sample map: 126 x 66 cells.
constexpr int kW = 32 * 126 - 16 * 66;
constexpr int kH = 28 * 65;

class MissionTwentySeven : public test::SampleMissionTest {
  protected:
    MissionTwentySeven() : SampleMissionTest(27, 3) {}

    static void update() { kMissionHooksM27.UpdateMission(); }
    static void check() { kMissionHooksM27.CheckMission(); }
    static std::string message() { return MessageLine.data(); }
    static std::int16_t bombCar() { return static_cast<std::int16_t>(MissionScratch.S0); }
    static Fahrzeug& V(std::int32_t i) { return Fahrzeuge[static_cast<std::size_t>(i)]; }

    static int terrainAt(int x, int y) {
        const CellPos c = CellFromPixel(x, y);
        if (!CellInMap(c.column, c.row)) return -1;
        return MapCells[static_cast<std::size_t>(CellIndex(c.column, c.row))].terrain;
    }
    // The crane carrying the car: as order 73 leaves them, the car off the picture and hung on
    // the crane, the crane's type the loaded one.
    static std::int16_t craneCarrying(std::int16_t car, std::int16_t x, std::int16_t y) {
        const std::int16_t crane = vehicle(kTypF110MD, x, y);
        V(crane).link = static_cast<std::uint16_t>(kCarriedFahrzeugLink + car);
        V(car).link = static_cast<std::uint16_t>(kCarriedFahrzeugLink + crane);
        V(car).present = 0;
        return crane;
    }
    // Into the second part through the check, as play reaches it; the sample data here has no
    // videos, so the second part starts at once.
    static void blast() {
        ClearBefehleSignal = 1;
        check();
        ASSERT_EQ(PartTwo, 1) << FatalErrorMessage();
        ASSERT_EQ(GameMode, 2u) << FatalErrorMessage();
    }
};

TEST_F(MissionTwentySeven, EveryoneInTheBuildingAndTheBombCarSeventhOfTheCars) {
    EXPECT_EQ(MapWidth, 126);
    EXPECT_EQ(MapHeight, 66);
    EXPECT_EQ(ScrollRows, 65);
    ASSERT_EQ(Houses.size(), 3u);
    int residents = 0;
    for (const Person& p : Personen) {
        if (p.type == -1) continue;
        ++residents;
        ASSERT_LT(p.house, Houses.size()) << p.x << ", " << p.y;
        const House& h = Houses[p.house];
        EXPECT_GE(p.storey, 1);
        EXPECT_LE(p.storey, static_cast<int>(h.floors.size())) << p.x << ", " << p.y;
        EXPECT_EQ(p.controlFlags & kPersonOnlooker, kPersonOnlooker);
    }
    EXPECT_EQ(residents, 32);
    int cars = 0;
    for (const Fahrzeug& v : Fahrzeuge) cars += v.type != -1;
    EXPECT_EQ(cars, 14);
    EXPECT_EQ(bombCar(), kBombCar);
    EXPECT_EQ(V(kBombCar).type, bomb::kBombCarTyp);
    EXPECT_EQ(MissionScratch.S1, kNoDroppedFahrzeug);
    // The crane's point is on land, the lake beside it and in the second level still there.
    EXPECT_NE(terrainAt(bomb::kSinkPoint.x, bomb::kSinkPoint.y), kLakeTerrain);
    EXPECT_EQ(terrainAt(1015, 1650), kLakeTerrain);
}

TEST_F(MissionTwentySeven, TheBombGoesOffNearAnEdgeOrAfterTick12000) {
    // Carried, the car goes where its crane goes.
    const std::int16_t crane = craneCarrying(kBombCar, 1500, 1150);
    update();
    EXPECT_EQ(V(kBombCar).x, 1500.0f);
    EXPECT_EQ(V(kBombCar).y, 1150.0f);
    EXPECT_EQ(ClearBefehleSignal, 0);
    V(crane).link = kNoLink;
    V(kBombCar).present = 1;
    V(kBombCar).link = kNoLink;
    RemoveFahrzeug(crane, kRemoveDrivenOff);

    struct Row {
        float x, y;
        bool goesOff;
    };
    const Row rows[] = {
        {49, 1000, true}, {50, 1000, false}, {kW - 49, 1000, true}, {kW - 50, 1000, false},
        {1000, 49, true}, {1000, 50, false}, {1000, kH - 49, true}, {1000, kH - 50, false},
    };
    for (const Row& r : rows) {
        ClearBefehleSignal = 0;
        V(kBombCar).x = r.x;
        V(kBombCar).y = r.y;
        update();
        EXPECT_EQ(ClearBefehleSignal, r.goesOff ? 1 : 0) << r.x << ", " << r.y;
    }
    V(kBombCar).x = 1320;
    V(kBombCar).y = 1240;
    for (const std::uint32_t tick : {12000u, 12001u}) {
        ClearBefehleSignal = 0;
        TickCounter = tick;
        update();
        EXPECT_EQ(ClearBefehleSignal, tick > 12000 ? 1 : 0) << tick;
    }

    // The bomb car's slot freed by the sinking and taken by a vehicle driving in at the left
    // edge: no blast, neither from the edge nor at the set-up.
    TickCounter = 100;
    ClearBefehleSignal = 0;
    RemoveFahrzeug(kBombCar, kRemoveDrivenOff);
    ASSERT_EQ(vehicle(kTypF110, -100, 1383), kBombCar);
    update();
    EXPECT_EQ(ClearBefehleSignal, 0);
    const std::uint32_t toteBefore = ToteCount;
    ASSERT_NO_FATAL_FAILURE(blast());
    EXPECT_EQ(V(kBombCar).type, kTypF110) << "no bomb, nothing blown up";
    EXPECT_EQ(ToteCount, toteBefore);
}

TEST_F(MissionTwentySeven, PersonsPushingOutHurtOneAnotherAboveTheLineBeforeTheDoor) {
    for (std::size_t i = 0; i < Personen.size(); ++i) DeletePerson(static_cast<int>(i));
    // In the west wing, on its first storey; the line lies at y 828.
    struct Row {
        std::int16_t y;
        bool metCasualty;
        bool metAnybody;
        bool hurt;  // with the seed's first draw a 0 of five
    };
    const Row rows[] = {
        {800, false, true, true},
        {828, false, true, false},
        {800, true, true, false},
        {800, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.y);
        for (std::size_t i = 0; i < Personen.size(); ++i) DeletePerson(static_cast<int>(i));
        const std::int16_t mover = CreateGaffer(27, 700, r.y, 1, 3, 0);
        ASSERT_GE(mover, 0);
        ASSERT_EQ(P(mover).house, 0);
        AppendBefehl(P(mover), kOpMove, 900, r.y, 0, 0, 1);
        std::int16_t other = -1;
        if (r.metAnybody) {
            other = CreateGaffer(28, 712, r.y, 1, 9, 0);
            ASSERT_GE(other, 0);
            if (r.metCasualty) P(other).casualty = 1;
        }
        // A seed whose first draw is a multiple of five.
        std::uint32_t seed = 1;
        for (;; ++seed) {
            SeedRandom(seed);
            if (Rand() % 5 == 0) break;
        }
        SeedRandom(seed);
        update();
        EXPECT_EQ(P(mover).casualty, r.hurt ? 1 : 0);
        if (r.hurt) {
            EXPECT_EQ(P(mover).energy, 1000000);
        }
        // The draw is taken only when a standing person is met.
        SeedRandom(seed);
        const bool drawn = r.metAnybody && !r.metCasualty && r.y < 828;
        if (!drawn) {
            EXPECT_EQ(Rand() % 5, 0);
        }
    }
    // One in five: with a draw that is no multiple of five nobody is hurt.
    for (std::size_t i = 0; i < Personen.size(); ++i) DeletePerson(static_cast<int>(i));
    const std::int16_t mover = CreateGaffer(27, 700, 800, 1, 3, 0);
    AppendBefehl(P(mover), kOpMove, 900, 800, 0, 0, 1);
    CreateGaffer(28, 712, 800, 1, 9, 0);
    std::uint32_t seed = 1;
    for (;; ++seed) {
        SeedRandom(seed);
        if (Rand() % 5 != 0) break;
    }
    SeedRandom(seed);
    update();
    EXPECT_EQ(P(mover).casualty, 0);
}

TEST_F(MissionTwentySeven, TheCraneCarryingACarOverTheLakeSinksItFromTheShore) {
    const std::int16_t crane = craneCarrying(kBombCar, 1200, 1150);
    // The view over the lake's west part: a lake cell and a road cell under the mouse.
    ViewOrigin = {200, 1200};
    struct Row {
        std::uint16_t mode;
        bool carrying;
        int mouseX, mouseY;  // on the screen
        bool handled;
    };
    const Row rows[] = {
        {kTypF110MD, true, 400, 400, true},    // over the lake
        {kTypF110MD, false, 400, 400, false},  // carrying nothing
        {kTypF110MD, true, 400, 140, false},   // over the road
        {kTypF110, true, 400, 400, false},     // another selection
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mouseY);
        ASSERT_EQ(terrainAt(200 + 400, 1200 + 400), kLakeTerrain);
        ASSERT_EQ(terrainAt(200 + 400, 1200 + 140), 0);
        SelectionMode = r.mode;
        SelectedIndex = static_cast<std::uint16_t>(crane);
        V(crane).link =
            r.carrying ? static_cast<std::uint16_t>(kCarriedFahrzeugLink + kBombCar) : kNoLink;
        MouseX = static_cast<std::uint16_t>(r.mouseX);
        MouseY = static_cast<std::uint16_t>(r.mouseY);
        ClearBefehle(V(crane));
        CursorId = 1;
        EXPECT_EQ(kMissionHooksM27.CursorOnGround(), r.handled ? 1 : 0);
        EXPECT_EQ(CursorId, r.handled ? kCursorRescue : 1);
        EXPECT_EQ(kMissionHooksM27.ClickOnGround(), r.handled ? 1 : 0);
        if (!r.handled) {
            EXPECT_EQ(V(crane).orders, nullptr);
            continue;
        }
        const Befehl* b = V(crane).orders;
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->opcode, kOpMove);
        EXPECT_EQ(b->aFloat(), 1040.0f);
        EXPECT_EQ(b->bFloat(), 1580.0f);
        b = b->next;
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->opcode, kOpWait);
        EXPECT_EQ(b->aInt(), 1);
        b = b->next;
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->opcode, kOpTurn);
        EXPECT_EQ(b->cInt(), 1);
        b = b->next;
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->opcode, kOpSinkCarried);
        EXPECT_EQ(b->aInt(), 1040);
        EXPECT_EQ(b->bInt(), 1580);
        EXPECT_EQ(b->next, nullptr);
    }
}

TEST_F(MissionTwentySeven, SinkingTheBombCarWinsAnyOtherFailsAndTheTriggerStartsPartTwo) {
    struct Row {
        std::uint16_t sunk;
        bool partTwo;
        std::uint32_t mode;
        const char* message;
    };
    const Row rows[] = {
        {kNoDroppedFahrzeug, false, 2, ""},
        {0, false, 4, W("Zivilfahrzeug in See versenkt!")},
        {static_cast<std::uint16_t>(kBombCar), false, 5, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.sunk);
        ASSERT_NO_FATAL_FAILURE(restart());
        MissionScratch.S1 = r.sunk;
        check();
        EXPECT_EQ(GameMode, r.mode);
        EXPECT_EQ(message(), r.message);
    }
    // In the second part another car sunk fails before anything else; with the injured all
    // rescued it is won, with three dead lost.
    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(blast());
    MissionScratch.S1 = 3;
    check();
    EXPECT_EQ(GameMode, 4u);
    EXPECT_EQ(message(), W("Zivilfahrzeug in See versenkt!"));

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(blast());
    for (std::size_t i = 0; i < Personen.size(); ++i) DeletePerson(static_cast<int>(i));
    ToteCount = 3;
    check();
    EXPECT_EQ(GameMode, 4u);
    EXPECT_EQ(message(), W("Zu viele Tote!"));
    GameMode = 2;
    ToteCount = 2;
    const std::int16_t hurt = staff(1, 300, 1000);
    P(hurt).casualty = 1;
    check();
    EXPECT_EQ(GameMode, 2u);
    DeletePerson(hurt);
    check();
    EXPECT_EQ(GameMode, 5u);
}

class MissionTwentySevenWithVideo : public MissionTwentySeven {
  protected:
    void SetUp() override {
        test::MissionTest::SetUp();
        useSampleData(true);
        openGame();
        GameSpeed = 1;
        SeedRandom(3);
        CampaignPosition = CampaignPositionOf(27);
        StartMission(kNewMission);
        finishVideo();
        leaveKarte();
        ASSERT_EQ(GameMode, 2u) << FatalErrorMessage();
    }
};

TEST_F(MissionTwentySevenWithVideo, TheTriggerPlaysTheBlastsVideoOnceThenPartTwo) {
    ClearBefehleSignal = 1;
    check();
    check();
    EXPECT_EQ(videosOpened(), "mi27.avi mi27_2.avi");
    EXPECT_EQ(VideoStage, kVideoMidMission);
    EXPECT_EQ(PartTwo, 0);
    finishVideo();
    EXPECT_EQ(PartTwo, 1);
    EXPECT_EQ(GameMode, 2u) << FatalErrorMessage();
}

TEST_F(MissionTwentySeven, TheBlastHurtsAndWrecksWhatItReaches) {
    // Staff outside 349 and 750 px west of the car, a resident inside, a casualty and a blood
    // pool.
    for (std::size_t i = 0; i < Personen.size(); ++i)
        if (i != 0) DeletePerson(static_cast<int>(i));
    const std::int16_t resident = 0;
    ASSERT_NE(P(resident).house, 0xFFFF);
    const std::int16_t near = staff(1, 1320 - 349, 1240);
    const std::int16_t far = staff(1, 1320 - 750, 1240);
    const std::int16_t casualty = CreateVerletzter(28, 1320, 1100, 0, 0, 200000, 0, 0, 0);
    ASSERT_GE(casualty, 0);
    const std::int16_t slot = FindFreeSonderObj();
    ASSERT_GE(slot, 0);
    CreateSonderObj(slot, kSobjBlutLache, 1800, 1100, 0, 0, 0, 0.0f, 0);
    ToteCount = 0;
    SeedRandom(9);
    ASSERT_NO_FATAL_FAILURE(blast());

    EXPECT_EQ(V(kBombCar).type, -1);
    EXPECT_EQ(P(near).casualty, 1);
    EXPECT_GE(P(near).energy, 333333);
    EXPECT_LT(P(near).energy, 666666);
    EXPECT_EQ(P(far).casualty, 0);
    EXPECT_EQ(P(resident).casualty, 1);
    EXPECT_EQ(P(resident).house, 0xFFFF);
    EXPECT_EQ(P(resident).storey, 0);
    EXPECT_EQ(P(casualty).energy, 200000) << "a casualty is passed over";
    EXPECT_EQ(Houses.size(), 0u);
    EXPECT_EQ(SelectionMode, kNoSelection);
    for (const SonderObj& o : SonderObjs)
        EXPECT_FALSE(o.type == kSobjBlutLache && o.x == 1800 && o.y == 1100) << "the pool is gone";
    // The cars within 350 px are wrecks now, of their types; the rest stand.
    int wrecks = 0;
    for (const SonderObj& o : SonderObjs) wrecks += o.type >= 18 && o.type <= 22;
    EXPECT_GE(wrecks, 3);
    EXPECT_EQ(V(0).type, 36) << "the first car, 1050 px away, stands";
}

TEST_F(MissionTwentySeven, TheNewMapTakesWhatStandsOnTheCraterAndAFullObjectListSkipsTheWrecks) {
    // The bomb car towed west before it goes off: a vehicle standing where it stood is on the
    // crater now; another beside a person keeps its place.
    V(kBombCar).x = 300;
    V(kBombCar).y = 1000;
    const std::int16_t onCrater = vehicle(kTypF110, 1320, 1240);
    const std::int16_t kept = vehicle(kTypF110, 2000, 1100);
    staff(1, 2000, 1060);
    // Far from the blast, on the way into the east wing.
    const std::int16_t walker = staff(1, 2600, 1100);
    AppendBefehl(P(walker), kOpEnterHouse, 2600, 1000, 2, -1, 1);
    // Every free object slot taken.
    while (FindFreeSonderObj() >= 0)
        CreateSonderObj(FindFreeSonderObj(), 18, 40, 40, 0, 0, 0, 0.0f, 0);
    int objects = 0;
    for (const SonderObj& o : SonderObjs) objects += o.type != -1;
    ASSERT_NO_FATAL_FAILURE(blast());
    EXPECT_EQ(V(onCrater).type, -1);
    EXPECT_EQ(V(kept).type, kTypF110);
    EXPECT_EQ(V(0).type, -1) << "the first car, 242 px from the blast";
    int after = 0;
    for (const SonderObj& o : SonderObjs) after += o.type != -1;
    EXPECT_LE(after, objects) << "no wreck without a slot";
    EXPECT_EQ(PartTwo, 1);
    EXPECT_EQ(P(walker).orders, nullptr) << "an order naming a wing goes with the wings";
    EXPECT_EQ(P(walker).casualty, 0);
}

TEST_F(MissionTwentySeven, EvaluationCountsTheMoneyTwice) {
    ToteCount = 1;
    TickCounter = 3600;
    Money = 6000;
    kMissionHooksM27.EvaluateMission();
    EXPECT_EQ(ResultLines[0].percent, 75);
    EXPECT_EQ(ResultLines[1].percent, 100);
    EXPECT_EQ(ResultLines[2].percent, 100);
    EXPECT_EQ(EvaluationEfficiency, 93);
    EXPECT_EQ(EvaluationPoints, 595);
}

}  // namespace
}  // namespace kv
