// The person order interpreter and its generic handlers, on mission 1's generated map with
// persons of a sample type: the table, the draw corner and zones, waiting, the straight walk,
// following, the path shortcut and placing, and a long seeded run of all of them.

#include "persons/person_befehle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/befehl_callbacks.h"
#include "core/cd_path.h"
#include "core/random.h"
#include "core/unit_views.h"
#include "media/speech.h"
#include "movement/befehl_queue.h"
#include "movement/stepping.h"
#include "movement/zones.h"
#include "persons/person_fixture.h"
#include "persons/person_handlers.h"
#include "persons/person_types.h"
#include "support/test_paths.h"
#include "world/level_map.h"
#include "world/terrain.h"
#include "world/terrain_fixture.h"

namespace kv {
namespace {

// The sample person type every walker is placed as; the draw-corner tests read its anim slots.
constexpr int kType = 1;
// Open field, south of the wood and north of the road.
constexpr float kBefehleFieldX = 600.0f;
constexpr float kBefehleFieldY = 250.0f;

// Walks the queue from the head along next, so the first entry is the order that runs next.
std::vector<int> Opcodes(const UnitHead& unit) {
    std::vector<int> ops;
    for (const Befehl* b = unit.orders; b != nullptr; b = b->next) ops.push_back(b->opcode);
    return ops;
}

// a of a follow order: where the target stood, packed.
std::int32_t Packed(int x, int y) {
    // x goes in the low 16 bits and y in the high 16. Packed(800, 250) = 800 + 250 × 65536 =
    // 16384800, and only the low 16 bits of each value are kept.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(x & 0xFFFF) |
                                     (static_cast<std::uint32_t>(y & 0xFFFF) << 16));
}
// c of a follow order.
std::int32_t Target(std::int16_t kind, int index) {
    // The kind goes in the low 16 bits and the slot in the high 16, so a slot of 0xFFFF comes
    // through as 65535.
    return static_cast<std::int32_t>(static_cast<std::uint16_t>(kind) |
                                     (static_cast<std::uint32_t>(index & 0xFFFF) << 16));
}

// A vehicle array of bare heads, for the follow orders that name a vehicle.
std::array<UnitHead, 3> g_vehicles;

// UnitSpeech is captured at call time, so a test can see what the interpreter set it to while the
// callback ran.
struct CallbackCall {
    std::int32_t follower;
    std::int32_t target;
    std::uint8_t speech;
};
std::vector<CallbackCall> g_calls;

void RecordCall(std::int32_t follower, std::int32_t target) {
    g_calls.push_back({follower, target, UnitSpeech});
}

// Which sides of a person other persons stand against.
struct Boxed {
    bool left, right, above, below;
};

class PersonBefehle : public test::PersonTest {
  protected:
    // Each test loads mission 1's map and terrain from the sample data and sizes the world to
    // them, so the field and lake points below refer to that map.
    void SetUp() override {
        test::PersonTest::SetUp();
        FreeLevelMap();
        CdPath = std::string(kv::test::sampleDataDir()) + "/";
        ASSERT_TRUE(LoadLevelMap(1, 0));
        ASSERT_TRUE(LoadTerrain());
        test::SetWorldMaxFromMap();
        alloc(16);
        g_vehicles.fill(UnitHead{});
        // Vehicles are reached only through FahrzeugUnits, here three bare heads, so a vehicle
        // index of 3 is already past the array.
        FahrzeugUnits.count = static_cast<std::int16_t>(g_vehicles.size());
        FahrzeugUnits.head = [](std::int16_t i) -> UnitHead* { return &g_vehicles[i]; };
        // Slot 2 records each call. Tests that replace a slot call InitBefehlCallbacks again after
        // changing callbacks_.
        callbacks_[2] = RecordCall;
        SetBefehlCallbackSource(&callbacks_);
        InitBefehlCallbacks();
        g_calls.clear();
    }
    void TearDown() override {
        // Follow orders can give vehicles wait orders, so their queues are discarded before the
        // next test refills the array.
        for (UnitHead& v : g_vehicles) DiscardBefehle(v);
        test::PersonTest::TearDown();
    }

    std::int16_t walker(float x = kBefehleFieldX, float y = kBefehleFieldY, int direction = 0) {
        return place(kType, x, y, direction);
    }
    UnitHead& vehicle(int i) { return g_vehicles[static_cast<std::size_t>(i)]; }
    // The sample type's footprint reaches 5 px from the position on every side: a neighbour 11 px
    // away is met by any step that moves the truncated position a pixel toward it.
    void boxIn(const Boxed& box, float x, float y) {
        constexpr float kGap = 11.0f;
        if (box.left) walker(x - kGap, y);
        if (box.right) walker(x + kGap, y);
        if (box.above) walker(x, y - kGap);
        if (box.below) walker(x, y + kGap);
    }

    BefehlCallbackTable callbacks_{};
};

// A handler row may exist only where the opcode table marks the opcode for persons. No held opcode
// (9, 13 to 149, 228 and up) may have one, and each listed generic opcode must.
TEST(PersonBefehlTable, OnlyOpcodesWithAPersonColumnHaveARow) {
    for (int op = 0; op < kBefehlOpcodeCount; ++op) {
        const bool row = PersonBefehlHandlers[static_cast<std::size_t>(op)] != nullptr;
        const bool held = op == 9 || (op >= 13 && op <= 149) || op >= 228;
        EXPECT_TRUE(!row || BefehlOpcode(static_cast<std::uint8_t>(op)).person) << op;
        EXPECT_FALSE(held && row) << op;
    }
    for (int op : {6, 7, 8, 10, 11, 12, 163, 186, 203, 212, 227})
        EXPECT_NE(PersonBefehlHandlers[static_cast<std::size_t>(op)], nullptr) << op;
}

// Without a head order the interpreter leaves even the draw corner untouched.
TEST_F(PersonBefehle, NothingRunsWithoutAHeadOrderOrAPersonInTheSlot) {
    const std::int16_t i = walker();
    person(i).drawX = -999;
    ExecutePersonBefehl(i);
    EXPECT_EQ(person(i).drawX, -999);

    // A free slot keeps whatever it holds.
    Person& freeSlot = person(5);
    AppendBefehl(freeSlot, kOpWait, 1, 0, 0, 0, 1);
    ExecutePersonBefehl(5);
    EXPECT_EQ(Opcodes(freeSlot), std::vector<int>{kOpWait});
    DiscardBefehle(freeSlot);

    // Slots outside the 16 allocated, negative ones included, carry no expectation beyond the call
    // returning.
    for (std::int16_t outside : {-1, 16, 300}) ExecutePersonBefehl(outside);
}

// An order with no handler stays at the head with its arguments unchanged, yet the draw corner is
// still recomputed: 300.75 truncates to 300 and 200.5 to 200, minus the slot's hot spot.
TEST_F(PersonBefehle, OrdersWithoutAPersonHandlerHoldButTheDrawCornerMoves) {
    const std::int16_t i = walker(300.75f, 200.5f, 3);
    const AnimSlot& slot = PersonAnimSlot(kType, 3, 0);
    // A zero hot spot would make the corner equal the position and hide the offset.
    ASSERT_NE(slot.hotX, 0);
    for (int op : {9, 100, 228, 255}) {
        SCOPED_TRACE(op);
        ClearBefehle(person(i));
        person(i).x = 300.75f;
        person(i).y = 200.5f;
        AppendBefehl(person(i), static_cast<std::uint8_t>(op), 5, 6, 7, 8, 1);
        person(i).drawX = 0;
        ExecutePersonBefehl(i);
        ASSERT_EQ(Opcodes(person(i)), std::vector<int>{op});
        EXPECT_EQ(person(i).orders->aInt(), 5);
        EXPECT_EQ(person(i).drawX, 300 - slot.hotX);
        EXPECT_EQ(person(i).drawY, 200 - slot.hotY);
    }
}

// The corner is the position minus the hot spot, truncated toward zero. With hotX = 5, 2.5 - 5 =
// -2.5 becomes -2, which is 3 - hotX, where rounding down would give -3.
TEST_F(PersonBefehle, TheDrawCornerIsTruncatedTowardZero) {
    const std::int16_t i = walker(2.5f, 2.5f);
    const AnimSlot& slot = PersonAnimSlot(kType, 0, 0);
    ASSERT_GT(slot.hotX, 3);
    ASSERT_GT(slot.hotY, 3);
    // Left of and above the hot spot: 2.5 - hotX lies between two whole numbers below zero.
    AppendBefehl(person(i), kOpWait, 5, 0, 0, 0, 1);
    ExecutePersonBefehl(i);
    EXPECT_EQ(person(i).drawX, 3 - slot.hotX);
    EXPECT_EQ(person(i).drawY, 3 - slot.hotY);
}

// kOpClear also removes the orders queued after it, and it sets ClearBefehleSignal.
TEST_F(PersonBefehle, OrderTenClearsTheQueueAndTellsTheScripts) {
    const std::int16_t i = walker();
    AppendBefehl(person(i), kOpClear, 0, 0, 0, 0, 1);
    AppendBefehl(person(i), kOpWait, 5, 0, 0, 0, 1);
    ClearBefehleSignal = 0;
    ExecutePersonBefehl(i);
    EXPECT_EQ(person(i).orders, nullptr);
    EXPECT_EQ(ClearBefehleSignal, 1);
}

std::vector<std::int16_t> g_hooked;

// With no hook installed, order 186 holds. The installed hook frees the slot and then writes drawX
// 77, and that value survives, so no draw corner is written after a hook has freed the person.
TEST_F(PersonBefehle, HookedOrdersRunAboveOrHoldAndAFreedSlotKeepsItsDrawCorner) {
    const std::int16_t i = walker();
    AppendBefehl(person(i), 186, 0, 0, 0, 0, 1);
    ExecutePersonBefehl(i);
    EXPECT_EQ(Opcodes(person(i)), std::vector<int>{186});  // nothing installed: it holds

    PersonBefehlHooks hooks;
    hooks.RunPersonBefehl186M03 = [](std::int16_t index) {
        g_hooked.push_back(index);
        DeletePerson(index);
        Personen[static_cast<std::size_t>(index)].drawX = 77;
    };
    SetPersonBefehlHooks(&hooks);
    g_hooked.clear();
    ExecutePersonBefehl(i);
    EXPECT_EQ(g_hooked, std::vector<std::int16_t>{i});
    EXPECT_EQ(person(i).type, -1);
    EXPECT_EQ(person(i).drawX, 77);

    // Another hooked opcode with an empty member holds.
    const std::int16_t j = walker();
    AppendBefehl(person(j), 203, 0, 0, 0, 0, 1);
    ExecutePersonBefehl(j);
    EXPECT_EQ(Opcodes(person(j)), std::vector<int>{203});
    // Hooks stay installed until replaced, so they are removed before the next test.
    SetPersonBefehlHooks(nullptr);
}

// The zone rectangle (500, 150)-(700, 350) contains the field point (600, 250). Only a placing
// order there counts the person into zone 0; a wait at the same point does not, and with ZoneCount
// 0 nothing is counted.
TEST_F(PersonBefehle, ZonesAreCountedAfterMovementOrdersOnlyWhenTheMissionHasThem) {
    ZoneCount = 1;
    AllocZones();
    SetZone(0, 500, 150, 700, 350, 5);
    struct Case {
        bool zones;
        bool place;  // order 12 (a movement order), else order 7
        std::int16_t zone;
    };
    for (const Case c : {Case{true, true, 0}, Case{true, false, -1}, Case{false, true, -1}}) {
        SCOPED_TRACE(testing::Message() << c.zones << c.place);
        Zones[0].occupants = 0;
        const std::int16_t i = walker(100.0f, 100.0f);
        if (c.place)
            AppendTurnBefehl(person(i), kOpPlace, kBefehleFieldX, kBefehleFieldY, 2, 0, 1);
        else
            AppendBefehl(person(i), kOpWait, 1, 0, 0, 0, 1);
        // The position is set after queuing so that the wait case also stands inside the zone; the
        // place case moves there anyway.
        person(i).x = kBefehleFieldX;  // order 7 leaves the person where it stands
        person(i).y = kBefehleFieldY;
        ZoneCount = c.zones ? 1 : 0;
        ExecutePersonBefehl(i);
        EXPECT_EQ(person(i).zone, c.zone);
        EXPECT_EQ(Zones[0].occupants, c.zone == 0 ? 1 : 0);
        DeletePerson(i);
    }
    // ZoneCount goes back to the one zone that AllocZones sized the array for.
    ZoneCount = 1;
}

// Any a of 1 or less ends the wait in its first tick, including the smallest int32, with no wrap;
// a = 3 takes three ticks. Every tick leaves the person standing, even one set walking beforehand.
TEST_F(PersonBefehle, WaitingStandsAndEndsAfterItsTicks) {
    struct Case {
        std::int32_t a;
        int ticks;  // until the order is gone
    };
    for (const Case c : {Case{1, 1}, Case{0, 1}, Case{-5, 1}, Case{3, 3},
                         Case{std::numeric_limits<std::int32_t>::min(), 1}}) {
        SCOPED_TRACE(c.a);
        const std::int16_t i = walker();
        SetPersonAnim(i, kAnimWalk);
        AppendBefehl(person(i), kOpWait, c.a, 0, 0, 0, 1);
        int ticks = 0;
        while (person(i).orders != nullptr && ticks < 10) {
            ExecutePersonBefehl(i);
            ++ticks;
            EXPECT_EQ(person(i).anim, kAnimStand);
        }
        EXPECT_EQ(ticks, c.ticks);
        DeletePerson(i);
    }
}

// Ticks until the queue is empty (at most 50), and how many of them moved the person.
struct WalkRun {
    int ticks = 0;
    int moves = 0;
};
// Runs at most 50 ticks, checking that while an order remains the person walks with the searching
// flag set.
WalkRun RunUntilDone(Person& p, std::int16_t i) {
    WalkRun run;
    while (p.orders != nullptr && run.ticks < 50) {
        const float x = p.x;
        const float y = p.y;
        ExecutePersonBefehl(i);
        ++run.ticks;
        if (p.x != x || p.y != y) ++run.moves;
        if (p.orders != nullptr) {
            EXPECT_EQ(p.anim, kAnimWalk);
            EXPECT_NE(p.moverFlags & kMoverSearching, 0);
        }
    }
    return run;
}

// Order 8 walks 11 - a steps, one per tick: a = 0 gives 11, a = 1 gives 10 and a = 10 gives one.
// With the aim straight ahead along x, each step goes where the person faces, so facing stays 3
// and y never changes.
TEST_F(PersonBefehle, AStraightWalkTakesElevenStepsFromZeroAndOneFromTen) {
    struct Case {
        std::int32_t a;
        int steps;
    };
    for (const Case c : {Case{0, 11}, Case{1, 10}, Case{10, 1}}) {
        SCOPED_TRACE(c.a);
        const std::int16_t i = walker(kBefehleFieldX, kBefehleFieldY, 3);
        Person& p = person(i);
        p.aimX = kBefehleFieldX + 100.0f;  // straight ahead: the first step is free as it faces
        p.aimY = kBefehleFieldY;
        AppendBefehl(p, 8, c.a, 0, 0, 0, 1);
        const WalkRun run = RunUntilDone(p, i);
        EXPECT_EQ(run.ticks, c.steps);
        EXPECT_EQ(run.moves, c.steps);
        EXPECT_EQ(p.direction, 3);
        EXPECT_EQ(p.y, kBefehleFieldY);
        EXPECT_GT(p.x, kBefehleFieldX);
        EXPECT_EQ(p.anim, kAnimStand);
        EXPECT_EQ(p.moverFlags & kMoverSearching, 0);
        DeletePerson(i);
    }
}

// With no free step in any direction, the walk ends in its first tick with the person unmoved, its
// facing kept and the searching flag cleared.
TEST_F(PersonBefehle, AStraightWalkBlockedAllRoundEndsWithoutMoving) {
    struct Case {
        const char* what;
        float x, y;
        bool persons;
    };
    // Persons on every side, or the middle of the lake.
    for (const Case c : {Case{"persons", kBefehleFieldX + 0.5f, kBefehleFieldY + 0.5f, true},
                         Case{"water", 1085.0f, 855.0f, false}}) {
        SCOPED_TRACE(c.what);
        const std::int16_t i = walker(c.x, c.y, 3);
        // The walker must be slot 0 so that the loop at the end deletes it along with its up to
        // four neighbours.
        ASSERT_EQ(i, 0);
        if (c.persons) boxIn({true, true, true, true}, c.x, c.y);
        Person& p = person(i);
        p.aimX = c.x + 100.0f;
        p.aimY = c.y;
        AppendBefehl(p, 8, 0, 0, 0, 0, 1);
        ExecutePersonBefehl(i);
        EXPECT_EQ(p.orders, nullptr);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.direction, 3);
        EXPECT_EQ(p.anim, kAnimStand);
        EXPECT_EQ(p.moverFlags & kMoverSearching, 0);
        for (std::int16_t n = 0; n < PersonCount; ++n) DeletePerson(n);
    }
}

// Meeting the neighbour 11 px to the right on the first step ends the walk with a = 4 unused. The
// person stays unmoved and all its mover flags are cleared, the preset searching flag included.
TEST_F(PersonBefehle, AWalkThatMeetsSomeoneStandsAndEnds) {
    const std::int16_t i = walker(kBefehleFieldX + 0.5f, kBefehleFieldY + 0.5f, 3);
    boxIn({false, true, false, false}, kBefehleFieldX + 0.5f, kBefehleFieldY + 0.5f);
    Person& p = person(i);
    SetPersonAnim(i, kAnimWalk);
    p.moverFlags = kMoverSearching;
    AppendBefehl(p, 8, 4, 0, 0, 0, 1);
    ExecutePersonBefehl(i);
    EXPECT_EQ(p.orders, nullptr);
    EXPECT_EQ(p.x, kBefehleFieldX + 0.5f);
    EXPECT_EQ(p.anim, kAnimStand);
    EXPECT_EQ(p.moverFlags, 0);
}

TEST_F(PersonBefehle, TheFirstStepSearchTurnsAwayFromTheAim) {
    // Three quarters into its pixel, every step with a part to the right (1..5) meets the person
    // standing on the right, while straight up (0) and down (6) are free. The person faces 3;
    // with the aim at 4 the search turns 3, 2, 1, 0, with the aim at 2 it turns 3, 4, 5, 6.
    struct Case {
        int aimDirection;
        std::int8_t found;
    };
    for (const Case c : {Case{4, 0}, Case{2, 6}, Case{5, 0}, Case{1, 6}}) {
        SCOPED_TRACE(c.aimDirection);
        const float x = kBefehleFieldX + 0.75f;
        const float y = kBefehleFieldY + 0.5f;
        const std::int16_t i = walker(x, y, 3);
        ASSERT_EQ(i, 0);
        boxIn({false, true, false, false}, x, y);
        Person& p = person(i);
        // A point 100 steps away in the aim's direction.
        float ax = x;
        float ay = y;
        // Stepping 100 times with StepPoint3 puts the aim exactly along the wanted direction.
        for (int n = 0; n < 100; ++n)
            StepPoint3(ax, ay, static_cast<std::uint8_t>(c.aimDirection), 0);
        p.aimX = ax;
        p.aimY = ay;
        // The aim must resolve to the case's direction, or the expected turn order would not
        // apply.
        ASSERT_EQ(GetDirection12(p, x, y, ax, ay), c.aimDirection);
        AppendBefehl(p, 8, 0, 0, 0, 0, 1);
        ExecutePersonBefehl(i);
        // The first free step is straight up or down, so x stays, y changes, and a rises from 0 to
        // 1 while the order stays.
        EXPECT_EQ(p.direction, c.found);
        EXPECT_EQ(p.x, x);
        EXPECT_NE(p.y, y);
        ASSERT_NE(p.orders, nullptr);
        EXPECT_EQ(p.orders->aInt(), 1);
        for (std::int16_t n = 0; n < PersonCount; ++n) DeletePerson(n);
    }
}

// Another person 4 px from the target spot keeps the place order waiting. For three ticks the
// person neither moves nor turns, and only the searching bit is cleared from its 0xFF flags.
TEST_F(PersonBefehle, PlacingWaitsUntilTheSpotIsFree) {
    const std::int16_t i = walker(kBefehleFieldX, kBefehleFieldY, 1);
    const std::int16_t other = walker(kBefehleFieldX + 40.0f, kBefehleFieldY, 0);
    Person& p = person(i);
    p.moverFlags = 0xFF;
    AppendTurnBefehl(p, kOpPlace, kBefehleFieldX + 44.0f, kBefehleFieldY + 2.0f, 6, 0, 1);
    for (int tick = 0; tick < 3; ++tick) ExecutePersonBefehl(i);
    ASSERT_EQ(Opcodes(p), std::vector<int>{kOpPlace});
    EXPECT_EQ(p.x, kBefehleFieldX);
    EXPECT_EQ(p.direction, 1);
    EXPECT_EQ(p.moverFlags, 0xFF & ~kMoverSearching) << "waits standing";

    // With the other person 40 px further away, the next tick places the person at the spot facing
    // 6, with flags of 244 as in a direct placing.
    person(other).x = kBefehleFieldX + 80.0f;
    ExecutePersonBefehl(i);
    EXPECT_EQ(p.orders, nullptr);
    EXPECT_EQ(p.x, kBefehleFieldX + 44.0f);
    EXPECT_EQ(p.direction, 6);
    EXPECT_EQ(p.moverFlags, 244);
}

// The target stands at (800, 250.75), which truncates to the packed aim (800, 250). The follow
// order ends without the callback, and the wait of 1 behind it also runs and ends in the same
// tick.
TEST_F(PersonBefehle, FollowingEndsWhenTheTargetStandsOnTheAimedPointAndGoesOnAtOnce) {
    const std::int16_t f = walker();
    const std::int16_t t = walker(kBefehleFieldX + 200.0f, kBefehleFieldY + 0.75f);
    AppendBefehl(person(f), kOpFollow, Packed(800, 250), 2, Target(kFollowPerson, t), 0, 1);
    AppendBefehl(person(f), kOpWait, 1, 0, 0, 0, 1);
    AppendBefehl(person(f), kOpHold, 0, 0, 0, 0, 1);
    ExecutePersonBefehl(f);
    EXPECT_EQ(Opcodes(person(f)), std::vector<int>{kOpHold});  // 6 and 7 ran in this tick
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(person(t).orders, nullptr);
}

// The target is 30 px off on each axis, about 42 px, which is under 50, so its hold is replaced by
// a wait with a = 100, b = 1. The callback sees UnitSpeech 0, and 1 is restored afterwards.
TEST_F(PersonBefehle, ANearFollowerMakesItsTargetWaitAndTheCallbackPlansWithSpeechOff) {
    const std::int16_t f = walker();
    const std::int16_t t = walker(kBefehleFieldX + 30.0f, kBefehleFieldY + 30.0f);
    AppendBefehl(person(t), kOpHold, 0, 0, 0, 0, 1);
    AppendBefehl(person(f), kOpFollow, Packed(1, 1), 2, Target(kFollowPerson, t), 0, 1);
    // This callback queues a hold and pops the follow order, leaving the follower with the hold
    // only.
    callbacks_[2] = [](std::int32_t follower, std::int32_t target) {
        RecordCall(follower, target);
        AppendBefehl(Personen[static_cast<std::size_t>(follower)], kOpHold, 0, 0, 0, 0, 1);
        PopBefehl(Personen[static_cast<std::size_t>(follower)]);
    };
    InitBefehlCallbacks();
    UnitSpeech = 1;
    ExecutePersonBefehl(f);

    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].follower, f);
    EXPECT_EQ(g_calls[0].target, t);
    EXPECT_EQ(g_calls[0].speech, 0);
    EXPECT_EQ(UnitSpeech, 1);
    EXPECT_EQ(Opcodes(person(f)), std::vector<int>{kOpHold});
    ASSERT_EQ(Opcodes(person(t)), std::vector<int>{kOpWait});
    EXPECT_EQ(person(t).orders->aInt(), 100);
    EXPECT_EQ(person(t).orders->bInt(), 1);

    // 50 px and more: the target goes on.
    ClearBefehle(person(t));
    // At 50 px the target keeps its hold, while the callback still runs a second time.
    AppendBefehl(person(t), kOpHold, 0, 0, 0, 0, 1);
    person(t).x = kBefehleFieldX + 50.0f;
    person(t).y = kBefehleFieldY;
    ClearBefehle(person(f));
    AppendBefehl(person(f), kOpFollow, Packed(1, 1), 2, Target(kFollowPerson, t), 0, 1);
    ExecutePersonBefehl(f);
    EXPECT_EQ(Opcodes(person(t)), std::vector<int>{kOpHold});
    EXPECT_EQ(g_calls.size(), 2u);
}

// A vehicle of type 3 at 10 px is made to wait with a = 100, like a person. The default slot 2
// callback leaves the follow order queued, so it runs again up to the nesting bound: nine calls in
// all.
TEST_F(PersonBefehle, AFollowedVehicleWaitsThroughItsOwnTypeTable) {
    const std::int16_t f = walker();
    UnitHead& v = vehicle(1);
    v.type = 3;
    v.present = 1;
    v.x = kBefehleFieldX + 10.0f;
    v.y = kBefehleFieldY;
    AppendBefehl(person(f), kOpFollow, Packed(1, 1), 2, Target(kFollowFahrzeug, 1), 0, 1);
    AppendBefehl(person(f), kOpHold, 0, 0, 0, 0, 1);
    ExecutePersonBefehl(f);
    ASSERT_EQ(Opcodes(v), std::vector<int>{kOpWait});
    EXPECT_EQ(v.orders->aInt(), 100);
    ASSERT_EQ(g_calls.size(), 9u);  // the order stays: it runs again, eight times nested
    EXPECT_EQ(g_calls[0].target, 1);
    EXPECT_EQ(Opcodes(person(f)), (std::vector<int>{kOpFollow, kOpHold}));
}

// Each spoiled target, slot 16 past the persons, slot 3 past the vehicles, or 65535 clears the
// follower's whole queue, the wait behind included, with no callback. Clearing also truncates x
// from 600.5 to 600.
TEST_F(PersonBefehle, AFollowerWhoseTargetNoLongerQualifiesLosesItsWholeQueue) {
    struct Case {
        const char* what;
        void (*spoil)(Person& target, UnitHead& vehicle);
        std::int16_t kind;
        int index;
    };
    const Case cases[] = {
        {"free", [](Person& t, UnitHead&) { t.type = -1; }, kFollowPerson, 1},
        {"burning", [](Person& t, UnitHead&) { t.type = 7; }, kFollowPerson, 1},
        {"casualty", [](Person& t, UnitHead&) { t.casualty = 1; }, kFollowPerson, 1},
        {"off the map", [](Person& t, UnitHead&) { t.offMap = 1; }, kFollowPerson, 1},
        {"hidden", [](Person& t, UnitHead&) { t.present = 0; }, kFollowPerson, 1},
        {"other storey", [](Person& t, UnitHead&) { t.storey = 1; }, kFollowPerson, 1},
        {"past the array", [](Person&, UnitHead&) {}, kFollowPerson, 16},
        {"index 65535", [](Person&, UnitHead&) {}, kFollowPerson, 0xFFFF},
        {"free vehicle", [](Person&, UnitHead& v) { v.type = -1; }, kFollowFahrzeug, 0},
        {"vehicle off the map", [](Person&, UnitHead& v) { v.present = 0; }, kFollowFahrzeug, 0},
        {"vehicle on another layer", [](Person&, UnitHead& v) { v.storey = -1; }, kFollowFahrzeug,
         0},
        {"vehicle past the array", [](Person&, UnitHead&) {}, kFollowFahrzeug, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int16_t f = walker(kBefehleFieldX + 0.5f, kBefehleFieldY);
        const std::int16_t t = walker(kBefehleFieldX + 100.0f, kBefehleFieldY);
        // The target must be slot 1 each time, which is why slot 1 is wiped to a default Person at
        // the end of the loop.
        ASSERT_EQ(t, 1);
        // Vehicle 0 is rebuilt present with type 2, so only the case's spoil makes it fail.
        vehicle(0) = UnitHead{};
        vehicle(0).type = 2;
        vehicle(0).present = 1;
        c.spoil(person(t), vehicle(0));
        AppendBefehl(person(f), kOpFollow, Packed(1, 1), 2, Target(c.kind, c.index), 0, 1);
        AppendBefehl(person(f), kOpWait, 5, 0, 0, 0, 1);
        ExecutePersonBefehl(f);
        EXPECT_EQ(person(f).orders, nullptr);
        EXPECT_EQ(person(f).x, kBefehleFieldX);  // cleared: cut to whole pixels
        EXPECT_TRUE(g_calls.empty());
        DeletePerson(f);
        DeletePerson(t);
        Personen[1] = Person{};
    }
}

// A target kind other than person or vehicle, or the follower naming itself, pops only the follow
// order. The hold behind it remains and no callback runs.
TEST_F(PersonBefehle, FollowOrdersOfAnotherKindOrOfTheFollowerItselfAreDropped) {
    const std::int16_t f = walker();
    for (std::int32_t c : {Target(2, 1), Target(0, 1), Target(kFollowPerson, f)}) {
        ClearBefehle(person(f));
        AppendBefehl(person(f), kOpFollow, Packed(1, 1), 2, c, 0, 1);
        AppendBefehl(person(f), kOpHold, 0, 0, 0, 0, 1);
        ExecutePersonBefehl(f);
        EXPECT_EQ(Opcodes(person(f)), std::vector<int>{kOpHold});
    }
    EXPECT_TRUE(g_calls.empty());
}

// Slot 5 is empty and 15 lies past the table; with those, or -1, the order stays and nothing is
// called. Slot 3 lays the same follow order again each time, and the run stops after nine calls
// with the order still at the head.
TEST_F(PersonBefehle, AFollowOrderThatKeepsAskingForMoreEndsTheTick) {
    const std::int16_t f = walker();
    const std::int16_t t = walker(kBefehleFieldX + 200.0f, kBefehleFieldY);
    // An empty slot, a slot past the table, and a callback that lays the same order again.
    callbacks_[3] = [](std::int32_t follower, std::int32_t target) {
        RecordCall(follower, target);
        Person& p = Personen[static_cast<std::size_t>(follower)];
        SetBefehl(p, PersonTypen[kType], kOpFollow, -1, Packed(1, 1), 3,
                  Target(kFollowPerson, target), 0, 1);
    };
    InitBefehlCallbacks();
    for (std::int32_t slot : {5, 15, -1, 3}) {
        SCOPED_TRACE(slot);
        g_calls.clear();
        ClearBefehle(person(f));
        AppendBefehl(person(f), kOpFollow, Packed(1, 1), slot, Target(kFollowPerson, t), 0, 1);
        ExecutePersonBefehl(f);
        EXPECT_EQ(Opcodes(person(f)), std::vector<int>{kOpFollow});
        EXPECT_EQ(g_calls.size(), slot == 3 ? 9u : 0u);
    }
    // The bound is per run: the next tick runs the order again.
    g_calls.clear();
    ExecutePersonBefehl(f);
    EXPECT_EQ(g_calls.size(), 9u);
}

// Order 11 sets stepMarker to the facing, 5 here, leaves no shortcut list, and runs the next order
// in the same tick. A hold stays, while a wait of 1 runs and ends, emptying the queue.
TEST_F(PersonBefehle, PlanningThePathEndsAndRunsTheNextOrderAtOnce) {
    const std::int16_t i = walker(kBefehleFieldX, kBefehleFieldY, 5);
    AppendBefehl(person(i), 11, 0, 0, 0, 0, 1);
    AppendBefehl(person(i), kOpHold, 0, 0, 0, 0, 1);
    ExecutePersonBefehl(i);
    EXPECT_EQ(Opcodes(person(i)), std::vector<int>{kOpHold});
    EXPECT_EQ(person(i).stepMarker, 5);
    EXPECT_EQ(person(i).shortcutFirst, nullptr);

    ClearBefehle(person(i));
    AppendBefehl(person(i), 11, 0, 0, 0, 0, 1);
    AppendBefehl(person(i), kOpWait, 1, 0, 0, 0, 1);
    ExecutePersonBefehl(i);
    EXPECT_EQ(person(i).orders, nullptr);
}

// Placing takes the exact fractional point. A facing c of 7 is taken, while 12 and -1 lie outside
// 0 to 11 and leave facing 1; each case ends with flags 244.
TEST_F(PersonBefehle, APlacedPersonTakesPointAndFacingAndStopsMoving) {
    const std::int16_t i = walker(kBefehleFieldX, kBefehleFieldY, 1);
    Person& p = person(i);
    struct Case {
        std::int32_t c;
        std::int8_t facing;
    };
    for (const Case c : {Case{7, 7}, Case{12, 1}, Case{-1, 1}}) {
        SCOPED_TRACE(c.c);
        p.direction = 1;
        p.moverFlags = 0xFF;
        PushTurnBefehl(p, kOpPlace, kBefehleFieldX + 20.5f, kBefehleFieldY - 3.25f, c.c, 0, 1);
        ExecutePersonBefehl(i);
        EXPECT_EQ(p.orders, nullptr);
        EXPECT_EQ(p.x, kBefehleFieldX + 20.5f);
        EXPECT_EQ(p.y, kBefehleFieldY - 3.25f);
        EXPECT_EQ(p.direction, c.facing);
        EXPECT_EQ(p.moverFlags, 244);
    }
}

// Orders of every generic kind for a handful of persons, laid again whenever a queue runs dry.
void GiveRandomOrders(Person& p, std::int16_t self, std::int16_t count) {
    const auto other = static_cast<std::int32_t>(Rand() % count);
    switch (Rand() % 5) {
        case 0:
            AppendBefehl(p, kOpWait, static_cast<std::int32_t>(Rand() % 20), 0, 0, 0, 1);
            break;
        case 1:
            // The walk aims within 100 px of the current point on each axis, on either side.
            p.aimX = p.x + static_cast<float>(Rand() % 200) - 100.0f;
            p.aimY = p.y + static_cast<float>(Rand() % 200) - 100.0f;
            AppendBefehl(p, 8, static_cast<std::int32_t>(Rand() % 3), 0, 0, 0, 1);
            break;
        case 2:
            AppendBefehl(p, kOpFollow, Packed(Rand() % 2000, Rand() % 1000),
                         static_cast<std::int32_t>(Rand() % 4),
                         Target(kFollowPerson, other == self ? (other + 1) % count : other), 0, 1);
            break;
        case 3:
            // Place points fall within x 200 to 1799 and y 100 to 999, with a facing of 0 to 11.
            AppendTurnBefehl(p, kOpPlace, 200.0f + static_cast<float>(Rand() % 1600),
                             100.0f + static_cast<float>(Rand() % 900),
                             static_cast<std::int32_t>(Rand() % 12), 0, 1);
            break;
        default:
            AppendBefehl(p, 11, 0, 0, 0, 0, 1);
            break;
    }
}

// Twelve persons take 500 ticks of random generic orders with both follow callbacks active.
// Afterwards every slot must still hold a person of the sample type with a facing from 0 to 11 and
// a finite position.
TEST_F(PersonBefehle, FiveHundredSeededTicksOfGenericOrdersEndWell) {
    SeedRandom(2024);
    // Slot 2 walks the follower on, slot 3 follows the target in turn.
    callbacks_[2] = [](std::int32_t follower, std::int32_t) {
        // Slot 2 lays a walk order (8) with a = 1 on the follower.
        Person& p = Personen[static_cast<std::size_t>(follower)];
        SetBefehl(p, PersonTypen[kType], 8, -1, 1, 0, 0, 0, 1);
    };
    callbacks_[3] = [](std::int32_t follower, std::int32_t target) {
        // Slot 3 queues the same follow again behind the running order and then pops the running
        // one.
        Person& p = Personen[static_cast<std::size_t>(follower)];
        AppendBefehl(p, kOpFollow, Packed(1, 1), 3, Target(kFollowPerson, target), 0, 1);
        PopBefehl(p);
    };
    InitBefehlCallbacks();
    constexpr std::int16_t kCount = 12;
    // Six persons per row, 120 px apart, in two rows 200 px apart starting at (300, 150), each
    // with a random facing.
    for (int n = 0; n < kCount; ++n)
        walker(300.0f + 120.0f * static_cast<float>(n % 6),
               150.0f + 200.0f * static_cast<float>(n / 6), static_cast<int>(Rand() % 12));
    for (int tick = 0; tick < 500; ++tick) {
        for (std::int16_t i = 0; i < kCount; ++i) {
            if (person(i).orders == nullptr) GiveRandomOrders(person(i), i, kCount);
            ExecutePersonBefehl(i);
        }
    }
    for (std::int16_t i = 0; i < kCount; ++i) {
        const Person& p = person(i);
        EXPECT_EQ(p.type, kType);
        EXPECT_GE(p.direction, 0);
        EXPECT_LT(p.direction, 12);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
}

}  // namespace
}  // namespace kv
