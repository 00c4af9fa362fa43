// Mission 11 on the sample data: the dam's script, the video between the parts, the flood's
// set-up, the floating roofs, the roof clicks and checks, a save in the second part, and the
// evaluation.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/campaign.h"
#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/hover.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "core/options.h"
#include "core/random.h"
#include "core/view.h"
#include "media/sound_slots.h"
#include "media/video.h"
#include "mission/campaign_tables.h"
#include "mission/evaluation.h"
#include "mission/mission_fixture.h"
#include "mission/mission_start.h"
#include "missions/mission_rows.h"
#include "movement/befehl.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "persons/person_types.h"
#include "persons/personen.h"
#include "platform/cp1252.h"
#include "screens/save_game.h"
#include "support/sound_log.h"
#include "vehicles/boot_punkte.h"
#include "vehicles/fahrzeug_typ.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/houses.h"
#include "world/level_map.h"
#include "world/ponton_punkte.h"
#include "world/sonder_obj.h"

namespace kv {
namespace {

// Sound ids as PlayedSoundIds reports them: in the rows below the break sound starts at each
// change of the dam's stage and at the break tick, the warning sound with the overloaded message.
constexpr int kBreakSound = 82;
constexpr int kWarningSound = 83;

// Starts mission 11 directly from its campaign position instead of by clicks, and places persons
// and vehicles by hand so that the hooks of kMissionHooksM11 can be called one at a time.
class MissionEleven : public test::MissionTest {
  protected:
    // Game speed 1 and seed 5 make the draws repeat from run to run. The ASSERTs here only leave
    // this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void start(bool withVideo) {
        useSampleData(withVideo);
        openGame();
        GameSpeed = 1;
        SeedRandom(5);
        CampaignPosition = CampaignPositionOf(11);
        StartMission(kNewMission);
        // With the video on, the mission's opening video has to be finished before the map can be
        // left.
        if (withVideo) finishVideo();
        leaveKarte();
        ASSERT_EQ(GameMode, 2u) << FatalErrorMessage();
        ASSERT_EQ(MissionNummer, 11);
    }
    // Into the second part at once, as without the video.
    void flood() {
        // The dam's script sets this signal once the break has happened, as the dam test shows; a
        // check afterwards then starts the second part, and with no video to wait for, PartTwo is
        // 1 straight away.
        ClearBefehleSignal = 1;
        check();
        ASSERT_EQ(PartTwo, 1);
    }

    // These call the mission's hooks directly, one step each, in place of the game loop.
    static void update() { kMissionHooksM11.UpdateMission(); }
    static void check() { kMissionHooksM11.CheckMission(); }
    static std::string message() { return MessageLine.data(); }

    static Person& person(std::int8_t type, std::int16_t x, std::int16_t y,
                          std::uint8_t controlFlags) {
        const std::int16_t i = FindFreePerson();
        EXPECT_GE(i, 0);
        LoadPersonTyp(type);
        // The control flags are set before ResetPerson, so the reset runs with the flags the
        // caller asked for.
        Person& p = PlacePerson(i, type, x, y, 0);
        p.controlFlags = controlFlags;
        ResetPerson(i);
        return p;
    }
    static Fahrzeug& vehicle(std::int16_t type, std::int16_t x, std::int16_t y) {
        const std::int16_t i = CreateFahrzeug(type, x, y, 3);
        EXPECT_GE(i, 0);
        LoadFahrzeugTyp(type);
        // Set up as a bought vehicle; the flood test relies on this when it expects exactly one
        // lost bought vehicle.
        SetupFahrzeug(i, kOwnerBought);
        return Fahrzeuge[static_cast<std::size_t>(i)];
    }
    static std::int16_t indexOf(const Fahrzeug& v) {
        // A pointer difference into Fahrzeuge, so it is only meaningful for references into that
        // array, such as the ones vehicle() returns.
        return static_cast<std::int16_t>(&v - Fahrzeuge.data());
    }
    static int personsInUse() {
        // A type of -1 marks a free slot, so this counts the slots that are taken.
        return static_cast<int>(std::count_if(Personen.begin(), Personen.end(),
                                              [](const Person& p) { return p.type != -1; }));
    }
};

// The dam's stages by tick, each row one tick of the script with sound effects on.
TEST_F(MissionEleven, DamCracksWarnsAndBreaksByTick) {
    ASSERT_NO_FATAL_FAILURE(start(false));
    // Each sound slot gets a tone kToneMs long, so IsSoundPlaying and the end of a sound follow
    // the backend's clock, which the loop below advances.
    test::FillSoundSlotsWithTones();
    SoundOn = 1;
    // Slot 0 holds the dam: hidden type 18 at first, then visible, then types 19 and 20 as the
    // script goes on.
    const SonderObj& dam = SonderObjs[0];
    EXPECT_EQ(dam.type, 18);
    EXPECT_EQ(dam.visible, 0);
    const std::string overloaded = W("Achtung! Staudamm stark überlastet!");
    const std::string breaking = W("Achtung! Staudamm kurz vor Bruch!");
    // One update of the script: the tick set before it, the dam's type and visibility after it,
    // the sounds started during it, and the message.
    struct Row {
        std::uint32_t tick;
        std::int16_t type;
        std::uint8_t visible;
        std::vector<int> sounds;
        std::string message;  // empty: not asserted
    };
    // Between two rows the last break sound has played out, but for the row after the break.
    const Row rows[] = {
        {2400, 18, 0, {}, ""},
        {2401, 18, 1, {kBreakSound}, ""},
        {4800, 18, 1, {}, ""},
        {4801, 19, 1, {kBreakSound}, ""},
        {7199, 19, 1, {}, ""},
        {7200, 19, 1, {kWarningSound}, overloaded},
        {7201, 20, 1, {kBreakSound}, ""},
        {8799, 20, 1, {}, ""},
        {8800, 20, 1, {}, breaking},  // the warning's loop plays on
        {9600, 20, 1, {kBreakSound}, ""},
        {9601, 20, 1, {}, ""},
    };
    for (const Row& r : rows) {
        // Advancing past a tone's length lets the previous row's sound end. The row at 9601 does
        // not advance, so the break sound from 9600 is still playing and the break is not yet
        // signalled.
        if (r.tick != 9601) backend.advance(test::kToneMs + 1);
        // Cleared so that only the sounds of this one update are compared.
        backend.sound.clearCalls();
        TickCounter = r.tick;
        update();
        EXPECT_EQ(dam.type, r.type) << r.tick;
        EXPECT_EQ(dam.visible, r.visible) << r.tick;
        EXPECT_EQ(test::PlayedSoundIds(backend.sound), r.sounds) << r.tick;
        if (!r.message.empty()) {
            EXPECT_EQ(message(), r.message) << r.tick;
        }
        EXPECT_EQ(ClearBefehleSignal, 0) << r.tick << ": the break waits for its sound";
    }
    EXPECT_NE(IsSoundPlaying(kWarningSound), 0) << "the warning loops";
    // Only once the break sound has ended does the next update signal the break, here at tick
    // 9602.
    backend.advance(test::kToneMs + 1);
    TickCounter = 9602;
    update();
    EXPECT_EQ(ClearBefehleSignal, 1) << "the break sound has ended";

    // With sound effects off the dam breaks at tick 9600 exactly.
    SoundOn = 0;
    // Reset by hand, because the run above has already set it.
    ClearBefehleSignal = 0;
    backend.sound.clearCalls();
    TickCounter = 9600;
    update();
    EXPECT_EQ(ClearBefehleSignal, 1);
    EXPECT_TRUE(test::PlayedSoundIds(backend.sound).empty());
}

TEST_F(MissionEleven, TheBreakPlaysItsVideoOnceAndItsEndFloodsTheValley) {
    ASSERT_NO_FATAL_FAILURE(start(true));
    ClearBefehleSignal = 1;
    // The first check opens mi11_2.avi and moves to the mid-mission video stage; the second must
    // not open it again. videosOpened lists every opened name, separated by spaces.
    check();
    check();
    EXPECT_EQ(videosOpened(), "mi11.avi mi11_2.avi");
    EXPECT_EQ(VideoStage, kVideoMidMission);
    EXPECT_EQ(PartTwo, 0);
    // The second part begins only when the video ends, and slot 9 is then a floating roof of type
    // 23.
    finishVideo();
    EXPECT_EQ(PartTwo, 1);
    EXPECT_EQ(GameMode, 2u) << FatalErrorMessage();
    EXPECT_EQ(SonderObjs[9].type, 23);
    check();
    EXPECT_EQ(videosOpened(), "mi11.avi mi11_2.avi");
}

TEST_F(MissionEleven, WithoutTheVideoTheSecondPartStartsAtOnce) {
    ASSERT_NO_FATAL_FAILURE(start(false));
    ASSERT_NO_FATAL_FAILURE(flood());
    EXPECT_EQ(GameMode, 2u) << FatalErrorMessage();
    EXPECT_EQ(videosOpened(), "");
    // The second floating roof is in slot 10.
    EXPECT_EQ(SonderObjs[10].type, 23);
}

TEST_F(MissionEleven, TheFloodSetsUpTheSecondPart) {
    ASSERT_NO_FATAL_FAILURE(start(false));
    // Two pontoon pieces an F113 has laid, a car that the water takes, one on the east bank
    // with a fire fighter beside it, staff in the valley, the dead.
    std::vector<std::uint16_t> pieces;
    // Two pontoon pieces at y 1530; their slot numbers become the F113's piece list, which the
    // flood has to empty.
    for (const std::int16_t x : {1000, 1040}) {
        const std::int16_t slot = FindFreeSonderObj();
        CreateSonderObj(slot, kSobjPonton, x, 1530, 0, 15, 0, 0.0f, 0);
        pieces.push_back(static_cast<std::uint16_t>(slot));
    }
    Fahrzeug& layer = vehicle(kTypF113, 3300, 800);
    layer.pieces = pieces;
    layer.pieceCount = 2;
    const Fahrzeug& drowned = vehicle(kTypF201, 1400, 952);
    const Fahrzeug& kept = vehicle(kTypF201, 3300, 950);
    person(1, 3340, 950, 0);
    const Person& staff = person(1, 600, 300, 0);
    Person& dead = person(28, 700, 300, 0);
    dead.casualty = 1;
    dead.energy = 0;
    struct Outside {
        std::int16_t index;
        std::int8_t was;
    };
    std::vector<std::int16_t> inside;
    std::vector<Outside> outside;
    for (std::size_t i = 0; i < Personen.size(); ++i) {
        const Person& p = Personen[i];
        // Types 27 to 31 with control flags 3 are the valley's residents. Those with storey above
        // 0 are in a house; the sample data has 11 of them inside and 6 outside.
        if (p.type < 27 || p.type > 31 || p.controlFlags != 3) continue;
        if (p.storey > 0)
            inside.push_back(static_cast<std::int16_t>(i));
        else
            outside.push_back({static_cast<std::int16_t>(i), p.type});
    }
    ASSERT_EQ(inside.size(), 11u);
    ASSERT_EQ(outside.size(), 6u);
    const std::int16_t droppedIndex = indexOf(drowned);
    const std::int16_t keptIndex = indexOf(kept);
    const auto staffIndex = static_cast<std::size_t>(&staff - Personen.data());
    const auto deadIndex = static_cast<std::size_t>(&dead - Personen.data());
    // Reset so that the count afterwards is only what the flood adds. Tick 9700 feeds the
    // deadlines checked below: 9700 / 20 + 120 = 605.
    ToteCount = 0;
    TickCounter = 9700;
    SeedRandom(3);
    kMissionHooksM11.StartPhase2();
    ASSERT_FALSE(FatalErrorRaised()) << FatalErrorMessage();

    // The map, the objects, the points.
    EXPECT_EQ(PartTwo, 1);
    // The dam's slot is freed, and hydrants and pontoons are gone everywhere; slots 1 to 8 become
    // roofs of types 21 and 22 on depth layer 1.
    EXPECT_EQ(SonderObjs[0].type, -1) << "the dam";
    for (const SonderObj& o : SonderObjs) {
        EXPECT_NE(o.type, kSobjHydrant);
        EXPECT_NE(o.type, kSobjPonton);
    }
    const std::int16_t roofTypes[8] = {21, 21, 21, 21, 22, 22, 22, 22};
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(SonderObjs[static_cast<std::size_t>(k)].type, roofTypes[k - 1]) << k;
        EXPECT_EQ(SonderObjs[static_cast<std::size_t>(k)].depthLayer, 1) << k;
    }
    EXPECT_EQ(SonderObjs[8].x, 931.0f);
    EXPECT_EQ(SonderObjs[8].y, 1176.0f);
    for (const int k : {9, 10}) {
        EXPECT_EQ(SonderObjs[static_cast<std::size_t>(k)].type, 23);
        EXPECT_EQ(SonderObjs[static_cast<std::size_t>(k)].blockMask, 15);
    }
    EXPECT_EQ(SonderObjs[9].x, 1852.0f);
    EXPECT_EQ(SonderObjs[10].y, 1402.0f);
    // Nine boat points are created and the first one is active; pontoon points and houses are
    // cleared.
    ASSERT_EQ(BootPunkte.size(), 9u);
    EXPECT_EQ(BootPunkte[0].x, 3135);
    EXPECT_EQ(BootPunkte[0].active, 1);
    EXPECT_EQ(BootPunkte[8].y, 1228);
    EXPECT_TRUE(PontonPunkte.empty());
    EXPECT_TRUE(Houses.empty());
    EXPECT_EQ(layer.pieceCount, 0) << "the freed pieces leave its list";
    EXPECT_TRUE(layer.pieces.empty());

    // Inside: on what is left of the house waiting with a plan, or hurt.
    int waiting = 0;
    int hurt = 0;
    for (const std::int16_t i : inside) {
        const Person& p = Personen[static_cast<std::size_t>(i)];
        ASSERT_NE(p.type, -1) << i;
        EXPECT_EQ(p.storey, 0);
        // 0xFFFF as the house means the person no longer belongs to any house.
        EXPECT_EQ(p.house, 0xFFFF);
        if (p.casualty != 0) {
            ++hurt;
            EXPECT_GE(p.energy, 500000);
            EXPECT_LT(p.energy, 1000000);
            continue;
        }
        ++waiting;
        EXPECT_EQ(p.controlFlags, 0x41);
        ASSERT_NE(p.attachment.plan(), nullptr);
        // A waiting resident's deadline is 605 plus a multiple of 60 below 720, so it is one of
        // the twelve values 605, 665, …, 1265.
        const int term = p.attachment.plan()->deadline - (9700 / 20 + 120);
        EXPECT_EQ(term % 60, 0);
        EXPECT_GE(term, 0);
        EXPECT_LT(term, 720);
    }
    EXPECT_GT(waiting, 0);
    EXPECT_GT(hurt, 0) << "one in three, with this seed at least one";

    // Outside in the water: drifting.
    for (const Outside& o : outside) {
        const Person& p = Personen[static_cast<std::size_t>(o.index)];
        // Types 29 and 30 become type 51, type 31 becomes 49, and types 27 and 28 become 50. All
        // of them drift in anim 3, facing direction 0, with an active plan.
        const std::int8_t expected = o.was == 29 || o.was == 30 ? 51 : o.was == 31 ? 49 : 50;
        EXPECT_EQ(p.type, expected) << static_cast<int>(o.was);
        EXPECT_EQ(p.controlFlags, 0x41);
        EXPECT_EQ(p.anim, 3);
        EXPECT_EQ(p.direction, 0);
        ASSERT_NE(p.attachment.plan(), nullptr);
        EXPECT_EQ(p.attachment.plan()->active, 1);
    }

    // The water takes the staff; the dead are not counted again.
    EXPECT_EQ(Personen[staffIndex].type, -1);
    EXPECT_EQ(Personen[deadIndex].type, -1);
    EXPECT_EQ(ToteCount, 1u);
    // The car at y 952 is lost to the water while the one on the east bank stays, and the
    // selection is cleared.
    EXPECT_EQ(Fahrzeuge[static_cast<std::size_t>(droppedIndex)].type, -1);
    EXPECT_EQ(Fahrzeuge[static_cast<std::size_t>(keptIndex)].type, kTypF201);
    EXPECT_EQ(LostBoughtFahrzeugCount, 1u);
    EXPECT_EQ(SelectionMode, kNoSelection);
}

// A resident hurt in its house at the flood lies where its house stood: on the house's own island
// or at its spot, never carried across the water. Over several draws, so that each resident is
// hurt in some of them.
TEST_F(MissionEleven, ResidentsHurtAtTheFloodLieWhereTheirHouseStood) {
    int hurt = 0;
    ASSERT_NO_FATAL_FAILURE(start(false));
    // For each seed after the first, the mission is shut down and started again, so that every
    // draw begins from the untouched valley.
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        if (seed > 1) {
            ShutdownMission(1);
            StartMission(kNewMission);
            leaveKarte();
            ASSERT_EQ(GameMode, 2u) << FatalErrorMessage();
        }
        struct Spot {
            std::size_t index;
            float x;
            float y;
        };
        std::vector<Spot> inside;
        for (std::size_t i = 0; i < Personen.size(); ++i) {
            const Person& p = Personen[i];
            if (p.type >= 27 && p.type <= 31 && p.controlFlags == 3 && p.storey > 0)
                inside.push_back({i, p.x, p.y});
        }
        // The positions are recorded before the flood. Each hurt resident must then lie within 90
        // pixels of where it stood inside.
        ASSERT_EQ(inside.size(), 11u);
        TickCounter = 9700;
        SeedRandom(seed);
        kMissionHooksM11.StartPhase2();
        ASSERT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
        for (const Spot& s : inside) {
            const Person& p = Personen[s.index];
            if (p.type == -1 || p.casualty == 0) continue;
            ++hurt;
            EXPECT_LE(std::hypot(p.x - s.x, p.y - s.y), 90.0f)
                << "seed " << seed << ", person " << s.index << " from " << s.x << ", " << s.y
                << " to " << p.x << ", " << p.y;
        }
    }
    // Across the eight draws, at least 11 hurt residents have to be found in total.
    EXPECT_GE(hurt, 11);
}

TEST_F(MissionEleven, FloatingRoofsDriftUntilTheirLineAndStopAtWhatBlocks) {
    ASSERT_NO_FATAL_FAILURE(start(false));
    ASSERT_NO_FATAL_FAILURE(flood());
    SonderObj& roof = SonderObjs[9];
    const float x = roof.x;
    const float y = roof.y;
    // One update moves the roof in slot 9 by -0.16 in x and +0.28 in y.
    update();
    EXPECT_FLOAT_EQ(roof.x, x - 0.16f);
    EXPECT_FLOAT_EQ(roof.y, y + 0.28f);

    // A person in its way: the step is undone.
    Person& swimmer = person(50, static_cast<std::int16_t>(roof.x + 30),
                             static_cast<std::int16_t>(roof.y + 30), 0);
    // Taken after the swimmer is placed, so the undone step has to leave the roof exactly there;
    // it is compared with EXPECT_EQ, not with a float tolerance.
    const float bx = roof.x;
    const float by = roof.y;
    update();
    EXPECT_EQ(roof.x, bx);
    EXPECT_EQ(roof.y, by);
    // Removed so that the swimmer does not block the roof's later steps.
    DeletePerson(static_cast<std::int32_t>(&swimmer - Personen.data()));

    // At 28 rows' height it still drifts; past it, it goes.
    const float line = static_cast<float>(28 * ScrollRows);
    // At exactly the line the roof keeps its type 23; half a pixel past it, its slot is freed.
    roof.y = line;
    update();
    EXPECT_EQ(roof.type, 23);
    roof.y = line + 0.5f;
    update();
    EXPECT_EQ(roof.type, -1);
    EXPECT_EQ(SonderObjs[10].type, 23) << "the other drifts on";
}

// The roof clicks and the checks, one row each.
TEST_F(MissionEleven, RoofClicksAndChecks) {
    ASSERT_NO_FATAL_FAILURE(start(false));
    ASSERT_NO_FATAL_FAILURE(flood());
    // Every person is removed, so the checks below see only the persons placed here; the counters
    // are reset for the same reason.
    for (std::size_t i = 0; i < Personen.size(); ++i)
        if (Personen[i].type != -1) DeletePerson(static_cast<std::int32_t>(i));
    ToteCount = 0;
    LostBoughtFahrzeugCount = 0;

    Fahrzeug& boat = vehicle(kTypF116, 2500, 700);
    const Fahrzeug& car = vehicle(kTypF201, 3300, 950);
    // Slot 3 is one of the roofs in slots 1 to 8, at which the boat is sent.
    HoverKind = kHoverSonderObj;
    HoverIds = {3, 0, 0, 0};
    MouseX = 100;
    MouseY = 200;

    // Nothing selected: the arrow, and the click is taken.
    SelectionMode = kNoSelection;
    SelectedIndex = 65535;
    EXPECT_EQ(kMissionHooksM11.CursorOnSonderObj(), 1);
    EXPECT_EQ(CursorId, kCursorPointer);
    // Both hooks return 1, meaning they took the cursor and the click themselves.
    EXPECT_EQ(kMissionHooksM11.ClickOnSonderObj(), 1);

    // The boat: to the roof's point, a tick's wait, turned as the point faces.
    SelectionMode = static_cast<std::uint16_t>(kTypF116);
    SelectedIndex = static_cast<std::uint16_t>(indexOf(boat));
    boat.selected = 1;
    EXPECT_EQ(kMissionHooksM11.CursorOnSonderObj(), 1);
    EXPECT_EQ(CursorId, kCursorRescue);
    EXPECT_EQ(kMissionHooksM11.ClickOnSonderObj(), 1);
    std::vector<std::uint8_t> ops;
    // Orders form a list linked by next. The move goes to the roof's boat point at 755, 895.
    for (const Befehl* b = boat.orders; b != nullptr; b = b->next) ops.push_back(b->opcode);
    EXPECT_EQ(ops, (std::vector<std::uint8_t>{kOpMove, kOpWait, kOpTurn}));
    ASSERT_NE(boat.orders, nullptr);
    EXPECT_EQ(boat.orders->aFloat(), 755.0f);
    EXPECT_EQ(boat.orders->bFloat(), 895.0f);

    // A car: moved to the point under the mouse.
    boat.selected = 0;
    SelectionMode = static_cast<std::uint16_t>(kTypF201);
    SelectedIndex = static_cast<std::uint16_t>(indexOf(car));
    EXPECT_EQ(kMissionHooksM11.CursorOnSonderObj(), 1);
    EXPECT_EQ(CursorId, kCursorMove);
    // Slot 9 is no roof the boat serves.
    HoverIds = {9, 0, 0, 0};
    // Over the floating roof in slot 9, both hooks return 0.
    EXPECT_EQ(kMissionHooksM11.CursorOnSonderObj(), 0);
    EXPECT_EQ(kMissionHooksM11.ClickOnSonderObj(), 0);

    // The checks.
    Person& villager = person(27, 2899, 450, 3);
    // The checks win only when every resident is on the map at x 2900 or more, no casualty is
    // left, and the counts stay within their limits; GameMode 5 is the win.
    check();
    EXPECT_EQ(GameMode, 2u) << "x 2899 is not safe";
    villager.x = 2900;
    Person& rider = person(28, 3000, 450, 3);
    rider.offMap = 1;
    check();
    EXPECT_EQ(GameMode, 2u) << "a villager seated in a vehicle is not safe";
    rider.offMap = 0;
    Person& casualty = person(1, 3100, 450, 0);
    casualty.casualty = 1;
    check();
    EXPECT_EQ(GameMode, 2u) << "a casualty waits for rescue";
    casualty.casualty = 0;
    // Two dead and two lost vehicles still win; the next test fails the second part at three of
    // either.
    LostBoughtFahrzeugCount = 2;
    ToteCount = 2;
    check();
    EXPECT_EQ(GameMode, 5u) << "two dead and two lost vehicles are borne";
}

TEST_F(MissionEleven, TooManyDeadOrLostVehiclesFailTheSecondPart) {
    ASSERT_NO_FATAL_FAILURE(start(false));
    // During the first part even five dead do not end the mission.
    ToteCount = 5;
    check();
    EXPECT_EQ(GameMode, 2u) << "the first part fails nowhere";
    ASSERT_NO_FATAL_FAILURE(flood());
    struct Row {
        std::uint32_t dead;
        std::uint16_t lost;
        std::string message;
    };
    const Row rows[] = {{3, 3, W("Zu viele Tote!")}, {0, 3, W("Zu viele Fahrzeuge zerstört!")}};
    for (const Row& r : rows) {
        // Each row starts again from play mode, because the row before it has left GameMode at 4.
        GameMode = 2;
        ToteCount = r.dead;
        LostBoughtFahrzeugCount = r.lost;
        check();
        EXPECT_EQ(GameMode, 4u);
        EXPECT_EQ(message(), r.message);
    }
}

TEST_F(MissionEleven, ASecondPartSavedIsRebuiltFromTheFloodedLevel) {
    ASSERT_NO_FATAL_FAILURE(start(false));
    ASSERT_NO_FATAL_FAILURE(flood());
    // Twenty updates move the roof, so the save has to keep its position and not the start value.
    for (int n = 0; n < 20; ++n) update();
    const float roofY = SonderObjs[9].y;
    const int persons = personsInUse();
    ASSERT_TRUE(WriteSaveSlot(0, "Flut"));
    ASSERT_TRUE(ReadSaveHeader(0));
    ShutdownMission(1);
    // Started with 0 rather than kNewMission, the mission is loaded from the save header just
    // read; DispatchAll works off the queued messages until the mission is running again.
    StartMission(0);
    test::DispatchAll();
    ASSERT_EQ(GameMode, 2u) << FatalErrorMessage();
    EXPECT_EQ(PartTwo, 1);
    EXPECT_TRUE(Houses.empty());
    EXPECT_EQ(BootPunkte.size(), 9u);
    EXPECT_EQ(SonderObjs[9].type, 23);
    EXPECT_EQ(SonderObjs[9].y, roofY);
    EXPECT_EQ(personsInUse(), persons);
    const auto drifting = std::count_if(Personen.begin(), Personen.end(), [](const Person& p) {
        return p.type >= 49 && p.type <= 51 && p.attachment.plan() != nullptr;
    });
    // The six residents drifting outside keep their types, 49 to 51, and their plans across the
    // save.
    EXPECT_EQ(drifting, 6);
}

TEST_F(MissionEleven, EvaluationWeighsTheDeadTwice) {
    ASSERT_NO_FATAL_FAILURE(start(false));
    // With one death the first result line gets 50 percent and the other two 100. As the test's
    // name has it, the dead line counts twice: (2 × 50 + 100 + 100) / 4 = 75.
    ToteCount = 1;
    TickCounter = 21600;
    Money = 7000;
    kMissionHooksM11.EvaluateMission();
    EXPECT_EQ(EvaluationEfficiency, 75);
    EXPECT_EQ(EvaluationPoints, 475);
    EXPECT_EQ(std::string(ResultLines[0].text.data()), "Tote: 1");
    EXPECT_EQ(ResultLines[0].percent, 50);
    EXPECT_EQ(ResultLines[1].percent, 100);
    EXPECT_EQ(ResultLines[2].percent, 100);
}

}  // namespace
}  // namespace kv
