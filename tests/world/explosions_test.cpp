// Explosions on the generated sample data: the kinds' animations, starting over special objects
// and vehicles, the shared animation of one kind, the ends, and the heat dealt around a source.

#include "world/explosions.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/fatal_error.h"
#include "core/fire_counts.h"
#include "core/mission_counters.h"
#include "core/mission_hooks.h"
#include "core/mission_state.h"
#include "gfx/image_files.h"
#include "movement/befehl_queue.h"
#include "persons/person_types.h"
#include "persons/personen.h"
#include "support/evade_recorder.h"
#include "support/record_offsets.h"
#include "vehicles/fahrzeug_fixture.h"
#include "vehicles/fahrzeuge.h"
#include "world/level_map.h"
#include "world/materials.h"
#include "world/sonder_obj.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"

namespace kv {
namespace {

constexpr std::int16_t kTyp = kCommonSonderObjTypen;  // the test's own object type
// SetUp raises the type count by this, so both kTyp and the slot after it exist.
constexpr int kTestTypen = 2;

class Explosions : public test::FahrzeugTest {
  protected:
    // The type count is raised before AllocSonderObj and the object count zeroed, so the
    // allocation covers the test types and starts with no objects; mission 1's map supplies the
    // cells, materials and burn states that the heat tests read.
    void SetUp() override {
        FahrzeugTest::SetUp();
        SonderObjTypCount = kTyp + kTestTypen;
        SonderObjCount = 0;
        AllocSonderObj();
        ASSERT_TRUE(LoadLevelMap(1, 0));
        ASSERT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
    }

    // The test type: one 10 px wide frame of the given height, the box, the explosion kind and
    // material 1 (which has fuel in the sample data).
    static void makeType(std::array<std::int16_t, 4> box, int height, std::int8_t kind) {
        const std::vector<sampledata::AffFrame> frames = {
            {0, 0, sampledata::Canvas(10, height, 7), 0}};
        SonderObjTyp& t = *SonderObjTypAt(kTyp);
        // Frees whatever frames an earlier call left, since the placement test calls this once per
        // case on the same slot.
        FreeSonderObjTypFrames(kTyp);
        t.frames = LoadAffFromBytes(sampledata::MakeAff(frames));
        // Must match the single frame in the image built above.
        t.frameCount = 1;
        t.boxX0 = box[0];
        t.boxY0 = box[1];
        t.boxX1 = box[2];
        t.boxY1 = box[3];
        t.explosionKind = kind;
        t.material = 1;
        t.objectSet = 1;
    }
    // An object of the type in the first free slot.
    static std::int16_t object(std::int16_t type, std::int16_t x, std::int16_t y) {
        const std::int16_t slot = FindFreeSonderObj();
        // A negative slot from FindFreeSonderObj is passed through and returned, which the filling
        // loop in the no-free-slot test uses to stop.
        CreateSonderObj(slot, type, x, y, 0, 15, 0, 0.0f, 0);
        return slot;
    }
    static SonderObj& at(std::int32_t slot) { return *SonderObjAt(slot); }
    static void ticks(int n) {
        // Each tick is one UpdateSonderObj pass; the frame and end counts in the tests are
        // measured in these passes.
        for (int i = 0; i < n; ++i) UpdateSonderObj();
    }
};

TEST(ExplosionRecords, StoredLayout) {
    // Three two-byte fields fill the six-byte record in the order live, animType, damageFrame.
    test::ExpectLayout<ExplosionSlot>(6, {{"live", 0}, {"animType", 2}, {"damageFrame", 4}});
}

// A mission that starts after one whose explosions lent their animations to type slots finds
// none of it: those slots name the other mission's object types.
TEST(ExplosionRecords, AMissionStartLeavesNothingOfTheMissionBefore) {
    // Aggregates fill live, animType and damageFrame in that order, leaving two slots with nonzero
    // values to clear.
    ExplosionSlots[2] = {1, 17, 9};
    ExplosionSlots[5] = {0, 21, 4};
    ClearExplosions();
    for (const ExplosionSlot& e : ExplosionSlots) {
        EXPECT_EQ(e.live, 0);
        EXPECT_EQ(e.animType, 0);
        EXPECT_EQ(e.damageFrame, 0);
    }
}

// After a load, a kind that never exploded lends nothing: the objects of the type in slot 0 keep
// their type, even while its frames are not there.
TEST_F(Explosions, AfterALoadAKindThatNeverExplodedTakesNoTypeSlot) {
    // Starts from no live kind and no recorded animation slots.
    ClearExplosions();
    object(0, 300, 300);
    // As a load finds it: the object back, its type's frames not yet.
    FreeSonderObjTypFrames(0);
    // With nothing recorded, the reload has nothing to restore: it must raise no fatal error and
    // leave slot 0's frames absent.
    ReloadExplosionAnimations();
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
    EXPECT_EQ(SonderObjTypAt(0)->frames, nullptr);
}

TEST_F(Explosions, EveryKindLoadsItsAnimationFromTheSampleData) {
    for (int kind = 0; kind < kExplosionKinds; ++kind) {
        SCOPED_TRACE(kind);
        const ExplosionKind& row = kExplosionKindTable[static_cast<std::size_t>(kind)];
        // Each kind goes into whatever type slot is free at that point.
        const std::int16_t slot = FindFreeSonderObjTyp();
        ASSERT_TRUE(LoadExplosion(slot, kind)) << FatalErrorMessage();
        const SonderObjTyp& t = *SonderObjTypAt(slot);
        EXPECT_EQ(t.frameCount, row.frameCount);
        EXPECT_EQ(t.ticksPerFrame, row.ticksPerFrame);
        EXPECT_EQ((std::array<std::int16_t, 4>{t.boxX0, t.boxY0, t.boxX1, t.boxY1}), row.box);
        EXPECT_EQ(t.objectSet, 0) << "no link leads to an animation";
        // The kind's slot records where its animation went and copies the table's damage frame;
        // loading alone starts nothing, so live stays 0.
        EXPECT_EQ(ExplosionSlots[static_cast<std::size_t>(kind)].animType, slot);
        EXPECT_EQ(ExplosionSlots[static_cast<std::size_t>(kind)].damageFrame, row.damageFrame);
        EXPECT_EQ(ExplosionSlots[static_cast<std::size_t>(kind)].live, 0);
        // Every frame spans the box and burns on its bottom line, the foot of what explodes.
        for (int f = 0; f < t.frameCount; ++f) {
            const FrameSet& frame = t.frames[f];
            // A width above box[2] and a height above box[3] keep the pixel index below inside the
            // frame.
            ASSERT_GT(frame.width, row.box[2]);
            ASSERT_GT(frame.height, row.box[3]);
            bool foot = false;
            for (int x = row.box[0]; x <= row.box[2]; ++x)
                foot = foot || frame.pixels[row.box[3] * frame.width + x] != 0;
            EXPECT_TRUE(foot) << "frame " << f;
        }
    }
}

TEST_F(Explosions, AMissingAnimationIsFatalWithItsKindsMessage) {
    test::ScratchDir dir;
    const std::vector<sampledata::Canvas> none;
    // A file with no frames stands under kind 3's name and no file at all under kind 0's; both
    // loads must fail.
    dir.write("graphs/explode/lache01.vff", [&] {
        const std::vector<std::uint8_t> bytes = sampledata::MakeVff(none);
        return std::string(bytes.begin(), bytes.end());
    }());
    test::WorkingDirectory cwd(dir.path());
    const std::int16_t slot = FindFreeSonderObjTyp();
    EXPECT_FALSE(LoadExplosion(slot, 3));
    // The message carries kind 3's own file name, and the slot is left without frames.
    EXPECT_EQ(FatalErrorMessage(), "file not found:  EXPLODELACHE01FILE");
    EXPECT_EQ(SonderObjTypAt(slot)->frames, nullptr);

    // Cleared first, so the check below sees an error raised by the kind 0 load and not the
    // earlier one.
    ResetFatalError();
    EXPECT_FALSE(LoadExplosion(slot, 0));
    EXPECT_TRUE(FatalErrorRaised()) << "a file that is not there at all";
}

// Kind 3's file is lache01.vff; the test type sets it off.
TEST_F(Explosions, TheKindsTheTypesSetOffAreUnpackedAheadAndKeptWithTheObjects) {
    // Kind 3 on the test type, so the keep step below has this kind to unpack.
    makeType({0, 0, 9, 9}, 12, 3);
    // Runs while the sample data is reachable; every later load in the empty directory can only
    // succeed from what was kept here.
    KeepExplosionAnimations();
    ASSERT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
    const std::int16_t a = object(kTyp, 300, 200);
    const std::int16_t b = object(kTyp, 500, 200);
    const ExplosionSlot& e = ExplosionSlots[3];
    // An empty directory: no animation file can be read from it.
    test::ScratchDir empty;
    {
        test::WorkingDirectory cwd(empty.path());
        // Exploding needs kind 3's frames in a type slot, and from here they can only come from
        // the kept copy.
        ExplodeSonderObj(a);
        ASSERT_EQ(e.live, 1) << FatalErrorMessage();
        const FrameSet* frames = SonderObjTypAt(e.animType)->frames;
        ASSERT_NE(frames, nullptr);
        // 100 passes outlast the animation, so the explosion has ended and live is back to 0.
        ticks(100);
        EXPECT_EQ(e.live, 0);
        EXPECT_EQ(SonderObjTypAt(e.animType)->frames, nullptr) << "its type slot is free again";
        // The second start, with the slot freed, has to restore the kept frames without reading a
        // file.
        ExplodeSonderObj(b);
        ASSERT_EQ(e.live, 1);
        EXPECT_EQ(SonderObjTypAt(e.animType)->frames, frames) << "the same frames again";
        EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();

        // The common types that never burn name kind 0 without setting it off: it, like the
        // vehicles' kinds, waits for its first explosion.
        EXPECT_FALSE(LoadExplosion(FindFreeSonderObjTyp(), 0));
        EXPECT_TRUE(FatalErrorRaised());
        // Reset so the rest of the test starts without a raised error.
        ResetFatalError();
    }
    // The special objects freed and made anew: the kept frames went with them.
    AllocSonderObj();
    ASSERT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
    test::WorkingDirectory cwd(empty.path());
    // With the kept copy gone, kind 3 has to come from the empty directory and fails.
    EXPECT_FALSE(LoadExplosion(FindFreeSonderObjTyp(), 3));
    EXPECT_TRUE(FatalErrorRaised());
}

TEST_F(Explosions, AMissingAnimationTheTypesSetOffIsFatalAheadWithItsKindsMessage) {
    makeType({0, 0, 9, 9}, 12, 3);
    test::ScratchDir dir;
    dir.write("graphs/explode/lache01.vff", [&] {
        const std::vector<std::uint8_t> bytes = sampledata::MakeVff({});
        return std::string(bytes.begin(), bytes.end());
    }());
    // The bottle's kind, which the common types set off, kept from the sample data first.
    ASSERT_TRUE(LoadExplosion(FindFreeSonderObjTyp(), 4));
    // Only now is the directory switched, so kind 4 is already kept and the message checked is
    // kind 3's.
    test::WorkingDirectory cwd(dir.path());
    KeepExplosionAnimations();
    EXPECT_EQ(FatalErrorMessage(), "file not found:  EXPLODELACHE01FILE");
}

TEST_F(Explosions, TwoObjectsOfOneKindShareTheAnimationUntilBothHaveEnded) {
    makeType({0, 0, 9, 9}, 12, 0);
    const std::int16_t a = object(kTyp, 300, 200);
    const std::int16_t b = object(kTyp, 500, 200);
    const ExplosionSlot& e = ExplosionSlots[0];

    // The first start loads kind 0's animation into a type slot and counts one live explosion.
    ExplodeSonderObj(a);
    ASSERT_EQ(e.live, 1);
    const std::uint16_t anim = e.animType;
    ASSERT_NE(SonderObjTypAt(anim)->frames, nullptr);
    // The exploding object's command carries the shown animation object's slot in a, the animation
    // type in b and the kind in c.
    ASSERT_TRUE(at(a).commands);
    EXPECT_EQ(at(a).commands->kind, kCmdExplosion);
    EXPECT_EQ(at(a).commands->b, anim);
    EXPECT_EQ(at(a).commands->c, 0);
    const std::uint16_t shownA = at(a).commands->a;
    EXPECT_EQ(at(shownA).type, anim);
    // The shown object plays the animation's type once.
    EXPECT_EQ(at(shownA).oneShot, 1);

    ExplodeSonderObj(a);
    EXPECT_EQ(e.live, 1) << "an object under an explosion does not explode again";
    // 10 passes apart, so the two animations end 10 passes apart too.
    ticks(10);
    ExplodeSonderObj(b);
    EXPECT_EQ(e.live, 2);
    EXPECT_EQ(e.animType, anim) << "loaded once";
    // Each start shows its own animation object.
    EXPECT_NE(at(b).commands->a, shownA);

    // Each animation runs 23 frames of 2 ticks; its object ends the explosion the tick after.
    int tick = 10;
    // Counting from the 10 passes already run, a's command goes on pass 47: 23 frames of 2 ticks
    // make 46 passes, and the end follows one pass later.
    for (; at(a).commands && tick < 100; ++tick) UpdateSonderObj();
    EXPECT_EQ(tick, 47);
    EXPECT_EQ(at(a).type, -1) << "a vanishing object is gone";
    EXPECT_EQ(e.live, 1);
    EXPECT_NE(SonderObjTypAt(anim)->frames, nullptr) << "the other explosion still shows it";
    // b started on pass 10, so its command goes on pass 10 + 47 = 57.
    for (; at(b).commands && tick < 100; ++tick) UpdateSonderObj();
    EXPECT_EQ(tick, 57);
    EXPECT_EQ(at(b).type, -1);
    // The last end counts live down to 0, and only then are the shared frames freed.
    EXPECT_EQ(e.live, 0);
    EXPECT_EQ(SonderObjTypAt(anim)->frames, nullptr);
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
}

// Type slots whose frames are loaded.
int LoadedTypSlots() {
    int n = 0;
    // Counts over all SonderObjTypCount slots, the test types included.
    for (int t = 0; t < SonderObjTypCount; ++t) n += SonderObjTypAt(t)->frames != nullptr ? 1 : 0;
    return n;
}

TEST_F(Explosions, ReCreatingAnObjectUnderItsExplosionEndsItOnceAndLetsItsAnimationPlayOut) {
    makeType({0, 0, 9, 9}, 12, 0);
    // vanishes = 0 keeps the object in its slot after the explosion, so it can be made anew on
    // each pass.
    SonderObjTypAt(kTyp)->vanishes = 0;
    const std::int16_t gas = object(kTyp, 300, 200);
    const ExplosionSlot& e = ExplosionSlots[0];
    const int loadedBefore = LoadedTypSlots();
    // As a mission's check does on each frame of a window: the slot made anew, then exploded.
    std::vector<std::int16_t> shown;
    for (int i = 0; i < 10; ++i) {
        // Re-creating the slot drops its explosion command, which ends that explosion once before
        // the next start.
        CreateSonderObj(gas, kTyp, 300, 200, 0, 15, 0, 0.0f, 0);
        ExplodeSonderObj(gas);
        ASSERT_TRUE(at(gas).commands);
        // The animation object of each start, kept so it can be followed after its command is
        // dropped.
        shown.push_back(static_cast<std::int16_t>(at(gas).commands->a));
        ticks(1);
    }
    EXPECT_EQ(e.live, 1) << "only the last explosion still runs";
    EXPECT_EQ(LoadedTypSlots(), loadedBefore + 1) << "every start reused the one animation";
    for (const std::int16_t s : shown) EXPECT_EQ(at(s).type, e.animType) << s;

    // The dropped ones play to their last frames with their pictures still there.
    const std::uint16_t anim = e.animType;
    // Index of the animation's final frame; each dropped animation must be seen there before it
    // goes.
    const int last = SonderObjTypAt(anim)->frameCount - 1;
    std::vector<int> lastSeen(shown.size(), -1);
    for (int tick = 0; tick < 100; ++tick) {
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (at(shown[i]).type == static_cast<std::int16_t>(anim)) {
                lastSeen[i] = at(shown[i]).frame;
                ASSERT_NE(SonderObjTypAt(anim)->frames, nullptr) << "tick " << tick;
            }
        ticks(1);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(lastSeen[i], last) << i;
    EXPECT_EQ(e.live, 0);
    // 100 passes outlast every animation: the last explosion has ended and gas has no command.
    EXPECT_FALSE(at(gas).commands);
    EXPECT_EQ(SonderObjTypAt(anim)->frames, nullptr) << "the last one gone freed them";
    EXPECT_EQ(LoadedTypSlots(), loadedBefore);
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
}

TEST_F(Explosions, EveryWayOfDroppingTheCommandEndsTheExplosionOnce) {
    makeType({0, 0, 9, 9}, 12, 0);
    // The bomb stays in its slot after its command is dropped, so each drop acts on an object that
    // is still there.
    SonderObjTypAt(kTyp)->vanishes = 0;
    const ExplosionSlot& e = ExplosionSlots[0];
    using Drop = void (*)(std::int16_t);
    // Four ways a command goes: clearing it, freeing the slot, making the object anew, and
    // replacing it with another command.
    const Drop drops[] = {
        [](std::int16_t s) { ClearSonderObjCommands(s); },
        [](std::int16_t s) { FreeSonderObjSlot(s); },
        [](std::int16_t s) { CreateSonderObj(s, kTyp, 10, 10, 0, 15, 0, 0.0f, 0); },
        [](std::int16_t s) { SetSonderObjCommand(s, kCmdTent, 0, 0, 0); },
    };
    // A second explosion of the same kind stays live throughout, so each round starts the count at
    // 2 and the shared frames stay loaded.
    const std::int16_t other = object(kTyp, 500, 200);
    ExplodeSonderObj(other);
    for (std::size_t i = 0; i < std::size(drops); ++i) {
        const std::int16_t bomb = object(kTyp, 300, 200);
        ExplodeSonderObj(bomb);
        ASSERT_EQ(e.live, 2) << i;
        drops[i](bomb);
        EXPECT_EQ(e.live, 1) << i;
        // A second removal after the drop must not count the explosion off again.
        ClearSonderObjCommands(bomb);
        EXPECT_EQ(e.live, 1) << i << ": nothing left to end";
        // Freed for the next round; the drop has already brought live back to 1.
        FreeSonderObjSlot(bomb);
    }
    // The other explosion runs to its own end and counts off once.
    ticks(100);
    EXPECT_EQ(e.live, 0);
    EXPECT_FALSE(at(other).commands);
}

TEST_F(Explosions, TheAnimationIsPlacedByKind) {
    // Each expected x adds the box's horizontal middle, x0 + (x1 - x0) / 2, and for kinds 0 to 2 y
    // adds the frame's height; the last term is the kind's own offset. Kind 0: 0 + 9 / 2 = 4, so x
    // = 300 + 4 - 150 = 154 and y = 200 + 20 - 175 = 45; kind 1: -9 + 9 / 2 = -5.
    struct Case {
        int kind;
        std::array<std::int16_t, 4> box;
        int frame;  // of the exploding object; its type has only frame 0, 20 px high
        float x, y;
        std::uint8_t layer;
        std::uint8_t command;
    };
    // Objects stand at (300, 200).
    const Case cases[] = {
        {0, {0, 0, 9, 9}, 0, 300 + 4 - 150, 200 + 20 - 175, 0, kCmdExplosion},
        {1, {-9, 0, 0, 9}, 0, 300 - 5 - 70, 200 + 20 - 178, 0, kCmdExplosion},
        // A box turned inside out halves toward zero: 5 + (-7 / 2) = 2.
        {2, {5, 0, -2, 9}, 0, 300 + 2 - 106, 200 + 20 - 152, 0, kCmdExplosion},
        {2, {0, 0, 9, 9}, 3, 300 + 4 - 106, 200 + 0 - 152, 0, kCmdExplosion},
        {3, {0, 0, 9, 9}, 0, 300 - 30, 200 - 110, 0, kCmdExplosion},
        {4, {0, 0, 9, 9}, 0, 300 - 6, 200 - 5, 2, kCmdExplosion},
        {5, {0, 0, 9, 9}, 0, 300 + 1, 200 - 104, 0, kCmdGreatFire},
        {6, {0, 0, 9, 9}, 0, 300 - 49, 200 - 87, 0, kCmdExplosion},
        {7, {0, 0, 9, 9}, 0, 300 - 18, 200 - 63, 0, kCmdExplosion},
        {8, {0, 0, 9, 9}, 0, 300 - 17, 200 - 66, 0, kCmdExplosion},
        {9, {0, 0, 9, 9}, 0, 300 - 4, 200 - 48, 0, kCmdExplosion},
    };
    // Kinds 3 to 9 expect neither the box nor the height term; kind 4 alone expects depth layer 2,
    // and kind 5 alone expects kCmdGreatFire.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Height 20 for every case, which kinds 0 to 2 add to y while the object shows frame 0.
        makeType(c.box, 20, static_cast<std::int8_t>(c.kind));
        const std::int16_t slot = object(kTyp, 300, 200);
        // Case frame 3 names a frame that the one-frame type lacks, and its expected y drops the
        // height term.
        at(slot).frame = static_cast<std::int16_t>(c.frame);
        ExplodeSonderObj(slot);
        ASSERT_TRUE(at(slot).commands);
        EXPECT_EQ(at(slot).commands->kind, c.command);
        // The command's c carries the kind, as in the sharing test.
        EXPECT_EQ(at(slot).commands->c, c.kind);
        const SonderObj& shown = at(at(slot).commands->a);
        EXPECT_EQ(shown.x, c.x);
        EXPECT_EQ(shown.y, c.y);
        EXPECT_EQ(shown.depthLayer, c.layer);
        // Freeing the slot ends this case's explosion before the next case rebuilds the type.
        FreeSonderObjSlot(slot);
    }
}

TEST_F(Explosions, WithoutAFreeSlotNothingStartsAndNothingStaysLoaded) {
    makeType({0, 0, 9, 9}, 12, 0);
    const std::int16_t bomb = object(kTyp, 300, 200);
    // Creates hydrants until no slot is free, so the explosion finds none for its animation
    // object.
    while (object(kSobjHydrant, 10, 10) >= 0) {
    }
    const std::int16_t freeTyp = FindFreeSonderObjTyp();
    ExplodeSonderObj(bomb);
    EXPECT_EQ(ExplosionSlots[0].live, 0);
    EXPECT_FALSE(at(bomb).commands);
    // FindFreeSonderObjTyp returns the same slot as before, so no animation frames stay behind.
    EXPECT_EQ(FindFreeSonderObjTyp(), freeTyp) << "the animation was freed again";
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();

    // A kind outside 0..9, or an object that catches fire, starts nothing either.
    FreeSonderObjSlot(SonderObjCount - 1);
    for (const std::int8_t kind : {std::int8_t{10}, std::int8_t{-1}, std::int8_t{-100}}) {
        SonderObjTypAt(kTyp)->explosionKind = kind;
        ExplodeSonderObj(bomb);
        // Each of these kinds leaves the bomb without a command.
        EXPECT_FALSE(at(bomb).commands) << int{kind};
    }
}

TEST_F(Explosions, TheAnimationObjectStartsClean) {
    makeType({0, 0, 9, 9}, 12, 0);
    const std::int16_t bomb = object(kTyp, 300, 200);
    // The slot the animation will take held a burning object that was let go without its fire
    // being counted off.
    const std::int16_t stale = FindFreeSonderObj();
    SonderObj& s = at(stale);
    s.burning = 1;
    s.heat = 5000;
    s.fuel = 700;
    s.user = 3;
    s.storey = 2;
    s.pushable = 1;
    s.blockMask = 15;
    s.visible = 0;
    s.z = 12;
    AppendSonderObjCommand(stale, kCmdTent, 0, 0, 0, 0);
    // An arbitrary burning count: reusing the stale slot must neither count its fire off nor add
    // to it.
    BurningSonderObjCount = 4;

    ExplodeSonderObj(bomb);
    // The animation object took the stale slot, the first free one.
    ASSERT_EQ(at(bomb).commands->a, stale);
    // Each field the stale object left is reset: no commands, no fire, heat or fuel, user -1,
    // storey 0, not pushable or blocking, visible, and z 0.
    EXPECT_FALSE(s.commands);
    EXPECT_EQ(s.burning, 0);
    EXPECT_EQ(s.heat, 0);
    EXPECT_EQ(s.fuel, 0);
    EXPECT_EQ(s.user, -1);
    EXPECT_EQ(s.storey, 0);
    EXPECT_EQ(s.pushable, 0);
    EXPECT_EQ(s.blockMask, 0);
    EXPECT_EQ(s.visible, 1);
    EXPECT_EQ(s.z, 0.0f);
    EXPECT_EQ(BurningSonderObjCount, 4);
    // 60 passes of the animation leave the burning count unchanged.
    ticks(60);
    EXPECT_EQ(BurningSonderObjCount, 4) << "the animation never burns";
}

TEST_F(Explosions, VehiclesOfOneClassShareTheAnimationAndDoNotExplodeTwice) {
    // Two vehicles of one class at different places; the explosion kind is read from their type.
    const std::int16_t v = Make(kTypF104, 1, 600, 500);
    const std::int16_t w = Make(kTypF104, 1, 900, 500);
    ASSERT_GE(w, 0);
    Fahrzeug& car = Fahrzeuge[static_cast<std::size_t>(v)];
    ASSERT_TRUE(car.wasserStrahl);
    // Set so that the explosion turning it off can be seen.
    car.wasserStrahl->autoAim = 1;
    const int kind = FahrzeugTypOf(car).explosionKind;
    const ExplosionKind& row = kExplosionKindTable[static_cast<std::size_t>(kind)];
    const ExplosionSlot& e = ExplosionSlots[static_cast<std::size_t>(kind)];
    const AnimSlot& shape = FahrzeugAnim(car);
    // The height of the vehicle's current image, which the animation's y adds to drawY.
    const int height = shape.images[car.frame].height;

    ExplodeFahrzeug(v);
    ASSERT_EQ(e.live, 1);
    EXPECT_EQ(car.wasserStrahl->autoAim, 0);
    // The head order becomes opcode 44; its a names the shown animation object and its b the
    // animation type.
    ASSERT_EQ(HeadBefehlOpcode(car), 44);
    const SonderObj& shown = at(car.orders->aInt());
    EXPECT_EQ(car.orders->bInt(), e.animType);
    EXPECT_EQ(shown.type, e.animType);
    // x is the vehicle's 600 plus the kind's dx; y is drawY plus the image height plus the kind's
    // dy.
    EXPECT_EQ(shown.x, 600.0f + static_cast<float>(row.dx));
    EXPECT_EQ(shown.y, static_cast<float>(car.drawY + height + row.dy));
    EXPECT_EQ(shown.depthLayer, 0);

    ExplodeFahrzeug(v);
    EXPECT_EQ(e.live, 1) << "a vehicle burning out does not explode again";
    ExplodeFahrzeug(w);
    EXPECT_EQ(e.live, 2);
    const std::uint16_t anim = e.animType;
    // Ending one vehicle's explosion counts live down by one, and the other vehicle's explosion
    // keeps the frames.
    EndFahrzeugExplosion(v, anim);
    EXPECT_EQ(e.live, 1);
    EXPECT_NE(SonderObjTypAt(anim)->frames, nullptr);
    EndFahrzeugExplosion(w, anim);
    EXPECT_EQ(e.live, 0);
    EXPECT_NE(SonderObjTypAt(anim)->frames, nullptr) << "both animations still show it";
    // Unlike the objects' explosions, live reaching 0 here does not free the frames; they go only
    // once the shown animations have finished.
    ticks(100);
    EXPECT_EQ(SonderObjTypAt(anim)->frames, nullptr) << "freed once they have played out";
    // Ending again, through either entry point and with an out-of-range kind 99, must leave live
    // at 0.
    EndFahrzeugExplosion(w, anim);
    EndExplosion(0, anim, static_cast<std::uint16_t>(kind));
    EndExplosion(0, anim, 99);
    EXPECT_EQ(e.live, 0) << "never below 0";
}

// The heat of a burning object of the test type (box middle (4, 4)) at P = (1500, 700).
class ExplosionHeat : public Explosions {
  protected:
    void SetUp() override {
        Explosions::SetUp();
        // With this kind the object starts no animation, so here it serves only as a burning
        // source.
        makeType({0, 0, 9, 9}, 12, kCatchesFire);
        // Placed 4 left and 4 up so the box middle (4, 4) lies on P.
        source = object(kTyp, kPx - 4, kPy - 4);
        at(source).heat = kHeat;
        at(source).burning = 1;
        // Person type 1 and type F203, the helicopter used below, are loaded for the tests.
        LoadPersonTyp(1);
        LoadFahrzeugTyp(kTypF203);
    }
    // Energy defaults high so any damage shows as a difference from 1000000.
    static std::int16_t person(float x, float y, std::int32_t energy = 1000000) {
        const std::int16_t p = MakePerson(1, energy);
        Personen[static_cast<std::size_t>(p)].x = x;
        Personen[static_cast<std::size_t>(p)].y = y;
        return p;
    }
    static Person& who(std::int16_t p) { return Personen[static_cast<std::size_t>(p)]; }
    static Fahrzeug& car(std::int16_t v) { return Fahrzeuge[static_cast<std::size_t>(v)]; }
    static constexpr int kPx = 1500;
    static constexpr int kPy = 700;
    static constexpr std::int32_t kHeat = 5000000;
    std::int16_t source = -1;
};

TEST_F(ExplosionHeat, FadesWithDistanceAndStopsAtTheRange) {
    const PersonTyp& pt = PersonTypen[1];
    const FahrzeugTyp& ft = FahrzeugTypen[kTypF104];
    // Persons stand d below P and vehicles d to its left; each divisor cuts the source's heat at
    // that distance. The cases sit on band edges: persons take half up to 49, a sixth from 50 and
    // nothing from 250; vehicles take half up to 59, a thousandth at 299 and nothing from 300.
    struct Case {
        bool vehicle;
        int d;
        std::int32_t divisor;  // 0: out of reach
    };
    const Case cases[] = {
        {false, 0, 2},     {false, 49, 2},     {false, 50, 6},  {false, 149, 30},
        {false, 150, 100}, {false, 249, 1000}, {false, 250, 0}, {true, 59, 2},
        {true, 60, 6},     {true, 299, 1000},  {true, 300, 0},
    };
    std::vector<std::int16_t> units;
    for (const Case& c : cases) {
        if (c.vehicle) {
            units.push_back(Make(kTypF104, 1, static_cast<std::int16_t>(kPx - c.d), kPy));
            // Zeroed so the heat read afterwards is only what the explosion dealt.
            car(units.back()).heat = 0;
        } else {
            units.push_back(person(static_cast<float>(kPx), static_cast<float>(kPy + c.d)));
        }
    }
    // An object 59 to the right expects half, like a vehicle at 59; the one 300 below expects
    // nothing.
    const std::int16_t obj = object(kTyp, kPx - 4 + 59, kPy - 4);
    const std::int16_t far = object(kTyp, kPx - 4, kPy - 4 + 300);
    at(obj).heat = 0;
    at(far).heat = 0;

    ExplosionDamage(kDamageFromSonderObj, source);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << (c.vehicle ? "vehicle at " : "person at ") << c.d);
        if (c.vehicle) {
            // Vehicles gain the cut heat less their type's protection, never below 0; at 59 that
            // is 2500000 - heatProtection.
            const std::int32_t heat = c.divisor != 0 ? kHeat / c.divisor - ft.heatProtection : 0;
            EXPECT_EQ(car(units[i]).heat, std::max(heat, 0));
        } else {
            // Persons lose the cut heat less protection, floored at 0 and divided by heatDivisor;
            // at d = 0 that is (2500000 - heatProtection) / heatDivisor.
            const std::int32_t h = c.divisor != 0 ? kHeat / c.divisor - pt.heatProtection : 0;
            EXPECT_EQ(who(units[i]).energy, 1000000 - std::max(h, 0) / pt.heatDivisor);
        }
    }
    EXPECT_EQ(at(obj).heat, kHeat / 2);
    EXPECT_EQ(at(far).heat, 0);
    EXPECT_EQ(at(source).heat, kHeat) << "not itself";
}

TEST_F(ExplosionHeat, PersonsOutOfReachAreSparedAndTheHeatKillsOrStrikes) {
    // These three stand on P but are off the map, absent or on storey 1; the doorway one below has
    // a door order. All four keep their energy.
    const std::int16_t inside = person(kPx, kPy);
    who(inside).offMap = 1;
    const std::int16_t gone = person(kPx, kPy);
    who(gone).present = 0;
    const std::int16_t upstairs = person(kPx, kPy);
    who(upstairs).storey = 1;
    const std::int16_t dead = person(kPx, kPy, 0);
    const std::int16_t casualty = person(kPx, kPy, 1000);
    who(casualty).casualty = 1;
    who(casualty).deadTicks = 77;
    const std::int16_t standing = person(kPx, kPy, 1000);
    const std::int16_t doorway = person(kPx, kPy);
    const Befehl doorOrder;
    who(doorway).doorOrder = &doorOrder;  // a door double
    // Zeroed so the count shows how many of these die.
    ToteCount = 0;

    ExplosionDamage(kDamageFromSonderObj, source);
    for (const std::int16_t p : {inside, gone, upstairs, doorway})
        EXPECT_EQ(who(p).energy, 1000000) << p;
    // A person already at 0 stays there and is not counted in ToteCount.
    EXPECT_EQ(who(dead).energy, 0);
    EXPECT_EQ(who(casualty).energy, 0);
    // The casualty's deadTicks drop to 0 and only it is counted, although the standing person also
    // ends at 0.
    EXPECT_EQ(who(casualty).deadTicks, 0);
    EXPECT_EQ(who(standing).energy, 0);
    EXPECT_EQ(ToteCount, 1) << "only the casualty dies";
}

TEST_F(ExplosionHeat, EachPersonHurtIsPushedFromTheSourceByTheHeatThatReachedIt) {
    // At 50 below P the person takes a sixth of the heat; the one at 250 is out of reach.
    const std::int16_t near = person(kPx, kPy + 50);
    person(kPx, kPy + 250);  // out of reach: no push
    // Records each push call while it is in scope.
    const test::EvadeRecorder pushes;
    ExplosionDamage(kDamageFromSonderObj, source);
    const std::vector<test::EvadeCall> expected = {
        {near, kPx, kPy, kHeat / 6 - PersonTypen[1].heatProtection, 8, 0, -1}};
    EXPECT_EQ(pushes.Calls(), expected);
}

TEST_F(ExplosionHeat, ABurningVehicleHeatsOthersOnItsLayer) {
    // The burning vehicle stands on P and carries the test's heat as the source.
    const std::int16_t burning = Make(kTypF104, 1, kPx, kPy);
    car(burning).heat = kHeat;
    const std::int16_t near = Make(kTypF104, 1, kPx + 100, kPy);
    const std::int16_t heli = Make(kTypF203, 1, kPx, kPy + 100);
    const std::int16_t up = Make(kTypF104, 1, kPx - 100, kPy);
    // Storey -1 takes this vehicle off the burning vehicle's layer.
    car(up).storey = -1;
    car(heli).storey = 0;
    for (const std::int16_t v : {near, heli, up}) car(v).heat = 0;
    // At 100 away a vehicle gets a sixth, less its type's protection.
    const std::int32_t h = kHeat / 6 - FahrzeugTypen[kTypF104].heatProtection;

    ExplosionDamage(kDamageFromFahrzeug, burning);
    EXPECT_EQ(car(burning).heat, kHeat);
    EXPECT_EQ(car(near).heat, h);
    EXPECT_EQ(car(up).heat, 0);
    EXPECT_EQ(car(heli).heat, 0) << "a helicopter feels it only while it stands";
    // Animation 3 makes the helicopter count as standing, so the second pass heats it.
    SetFahrzeugAnim(heli, 3);
    ExplosionDamage(kDamageFromFahrzeug, burning);
    // The helicopter's own type protection applies.
    EXPECT_EQ(car(heli).heat, kHeat / 6 - FahrzeugTypen[kTypF203].heatProtection);
}

TEST_F(ExplosionHeat, AMolotovHeatsTheGroundWithATenthAndUnitsWithAll) {
    // The burn state of the map cell under P, reset so it starts from no heat.
    const CellPos cell = CellFromPixel(kPx, kPy);
    BrandState& ground = BrandStates[static_cast<std::size_t>(CellIndex(cell.column, cell.row))];
    ground = {};
    ExplosionDamage(kDamageFromSonderObj, source);
    EXPECT_EQ(ground.heat, kHeat) << "any other burning thing heats with all it has";

    // A bottle whose box middle (1, 4) lies on P.
    FreeSonderObjSlot(source);
    // The bottle is placed 1 left and 4 up so its box middle (1, 4) lies on P.
    const std::int16_t bottle = object(kSobjMolotow, kPx - 1, kPy - 4);
    at(bottle).heat = kHeat;
    const std::int16_t p = person(kPx, kPy);
    ground = {};
    ExplosionDamage(kDamageFromSonderObj, bottle);
    // A bottle gives the ground a tenth: 5000000 / 10 = 500000.
    EXPECT_EQ(ground.heat, kHeat / 10);
    // The person on P still takes half the full heat, as from any other source.
    EXPECT_EQ(who(p).energy,
              1000000 - (kHeat / 2 - PersonTypen[1].heatProtection) / PersonTypen[1].heatDivisor);

    // Burning ground stays as it is, and a bottle off the map heats no cell.
    ground = {0, 123, 1};
    ExplosionDamage(kDamageFromSonderObj, bottle);
    EXPECT_EQ(ground.heat, 123);
    // Far off the map, where the cell lookup must not raise an error.
    at(bottle).x = -5000;
    ExplosionDamage(kDamageFromSonderObj, bottle);
    EXPECT_FALSE(FatalErrorRaised());
}

TEST_F(ExplosionHeat, TheNeighboursOfTheFiresPhaseWarmAndMayIgnite) {
    const CellPos under = CellFromPixel(kPx, kPy);
    // The cell dc, dr away from the one under P; the check keeps houses out of the area.
    auto cell = [&](int dc, int dr) -> BrandState& {
        const int i = CellIndex(under.column + dc, under.row + dr);
        EXPECT_LT(MapCells[static_cast<std::size_t>(i)].tile, kHouseLinkBase);
        return BrandStates[static_cast<std::size_t>(i)];
    };
    // A 9 by 9 block around P, each cell with its first field at 1000000 and no heat or fire.
    for (int dr = -4; dr <= 4; ++dr)
        for (int dc = -4; dc <= 4; ++dc) cell(dc, dr) = {1000000, 0, 0};
    // Phase 0 reaches two cells along the axes with a quarter and the corners two away with
    // 1/256, never the direct neighbours.
    BrandPhase = 0;
    // Ignition threshold of the material of the cell two to the right.
    const std::int32_t ignite =
        MaterialOf(
            MapCells[static_cast<std::size_t>(CellIndex(under.column + 2, under.row))].material &
            kMaterialClassMask)
            .ignite;
    ASSERT_LT(ignite, 1000000) << "the meadow burns";
    // Four times the threshold, so a quarter puts exactly the threshold on the cells two away
    // along the axes.
    at(source).heat = 4 * ignite;
    ExplosionDamage(kDamageFromSonderObj, source);
    EXPECT_EQ(cell(2, 0).heat, ignite) << "at the threshold it does not ignite yet";
    // The corners two away get 4 * ignite / 256 with integer division.
    EXPECT_EQ(cell(2, 2).heat, 4 * ignite / 256);
    EXPECT_EQ(cell(1, 0).heat, 0);
    // The cell under P takes all of it.
    EXPECT_EQ(cell(0, 0).heat, 4 * ignite);

    const std::uint16_t burning = BurningCellCount;
    // A second pass adds another ignite, which passes the threshold: the cell catches fire, its
    // heat drops to 0 and the burning-cell count grows.
    ExplosionDamage(kDamageFromSonderObj, source);
    EXPECT_EQ(cell(2, 0).burning, 1);
    EXPECT_EQ(cell(2, 0).heat, 0);
    EXPECT_GT(BurningCellCount, burning);
}

// Kept at namespace scope so the captureless hook lambda can record into it.
std::vector<std::int16_t> g_hooked;

TEST_F(ExplosionHeat, TheMissionsOwnDamageRunsFirst) {
    // Mission 1 uses hook row 0.
    MissionNummer = 1;
    MissionHookRows[0].OnSonderObjExplosion = [](std::int16_t object) {
        g_hooked.push_back(object);
        // The hook zeroes the source's heat; the person left unharmed shows that the hook ran
        // before the damage.
        SonderObjAt(object)->heat = 0;
    };
    g_hooked.clear();
    const std::int16_t p = person(kPx, kPy);
    ExplosionDamage(kDamageFromSonderObj, source);
    EXPECT_EQ(g_hooked, std::vector<std::int16_t>{source});
    EXPECT_EQ(who(p).energy, 1000000) << "the explosion takes the heat the hook left";
    // A vehicle source and slot -1 must not reach the object hook.
    ExplosionDamage(kDamageFromFahrzeug, 0);
    ExplosionDamage(kDamageFromSonderObj, -1);
    EXPECT_EQ(g_hooked.size(), 1u) << "only objects in use";
}

}  // namespace
}  // namespace kv
