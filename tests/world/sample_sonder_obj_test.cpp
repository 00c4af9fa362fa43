// The special-object image sets of the generated sample data, and every mission's type layout
// loaded from them.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/fatal_error.h"
#include "core/fire_counts.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "core/random.h"
#include "generate/sonder_obj_looks.h"
#include "gfx/image_files.h"
#include "support/headless_test.h"
#include "support/test_paths.h"
#include "world/explosions.h"
#include "world/materials.h"
#include "world/sonder_obj.h"
#include "world/sonder_obj_sets.h"
#include "writers/image_writers.h"
#include "writers/sample_palette.h"

namespace kv {
namespace {

using sampledata::Look;
using sampledata::SonderObjLook;

// Walks the generated look table and returns the entry whose path equals the given path, or
// nullptr when no entry matches; callers then skip every look check for that set.
const SonderObjLook* LookOf(std::string_view path) {
    for (const SonderObjLook& l : sampledata::kSonderObjLooks)
        if (l.path == path) return &l;
    return nullptr;
}

// Each test runs with the sample data directory as its working directory. The WorkingDirectory is
// held in a unique_ptr so that TearDown can release it before the headless base tears down, the
// reverse of SetUp's order.
class SampleSonderObj : public test::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        cwd_ = std::make_unique<test::WorkingDirectory>(kv::test::sampleDataDir());
    }
    void TearDown() override {
        cwd_.reset();
        HeadlessTest::TearDown();
    }
    // Sizes the global type table to the given mission's count and sets the object count to zero
    // before allocating. Tests that loop over missions call this once per mission, so each mission
    // starts from its own type count and no objects from the run before.
    static void allocFor(int mission) {
        SonderObjTypCount = MissionSonderObjTypCount(mission);
        SonderObjCount = 0;
        AllocSonderObj();
    }
    std::unique_ptr<test::WorkingDirectory> cwd_;
};

// For each set, the test loads its frames and checks three things. The file must hold at least the
// set's frames and the look's states. Opacity must agree with the look. A fixed box, moved to the
// picture's offset, must lie inside every frame.
TEST_F(SampleSonderObj, EveryPictureHoldsItsBox) {
    for (const SonderObjSet& set : kSonderObjSets) {
        SCOPED_TRACE(std::string(set.path));
        FrameSet* frames = LoadFrameSet(set.path);
        // ASSERT ends the whole test at the first set whose file does not load, so the frames used
        // below are never null.
        ASSERT_NE(frames, nullptr);
        const std::size_t count = FrameCount(frames);
        EXPECT_GE(count, static_cast<std::size_t>(set.frames));
        const SonderObjLook* look = LookOf(set.path);
        if (look != nullptr) {
            EXPECT_GE(count, look->frames) << "the states a mission sets";
            // Pixel value 0 is taken as see-through. opaque turns true at the first non-zero pixel
            // in any frame and stays true.
            bool opaque = false;
            for (std::size_t i = 0; i < count; ++i) {
                const FrameSet& f = frames[i];
                opaque = opaque || std::any_of(f.pixels, f.pixels + f.width * f.height,
                                               [](std::uint8_t p) { return p != 0; });
            }
            // A transparent look needs every pixel of every frame to be 0. Any other look needs at
            // least one non-zero pixel.
            EXPECT_EQ(opaque, look->look != Look::kTransparent);
        }
        if (set.boxRule == SobjBox::kFixed) {
            // The box relative to the picture, which is drawn at the set's offset.
            const int dx = set.moved ? set.dx : frames[0].dx;
            const int dy = set.moved ? set.dy : frames[0].dy;
            for (std::size_t i = 0; i < count; ++i) {
                // Example: a box edge at 10 with dx 4 lies at picture column 6, which must not be
                // negative. The right edge, box[2] − dx, must be less than the frame width, and
                // the same holds vertically.
                EXPECT_GE(set.box[0] - dx, 0);
                EXPECT_GE(set.box[1] - dy, 0);
                EXPECT_LT(set.box[2] - dx, frames[i].width);
                EXPECT_LT(set.box[3] - dy, frames[i].height);
            }
        }
        // Freed on every pass, because the EXPECT checks above do not return early. Only the
        // ASSERT on a failed load skips this.
        FreeFrameSet(frames);
    }
    // Each look pairs with one set, and the set counts exceed the look counts by exactly one.
    EXPECT_EQ(sampledata::kSonderObjLooks.size() + 1, kSonderObjSets.size())
        << "every set has a look, but the shadow the vehicles bring";
    // Checked once after every set is loaded and freed, so an error raised by any of them fails
    // the test.
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
}

// Mission 1's fuel lies on the road with the road showing round it, and the crashed tractor
// has clear windows, not soot.
TEST_F(SampleSonderObj, MissionOnesFuelAndTractorShowTheRoadAndTheirWindows) {
    // Backslash separators, the form the loader's own error messages use as well.
    FrameSet* fuel = LoadFrameSet("sobj\\01\\lache.vff");
    ASSERT_NE(fuel, nullptr);
    const FrameSet& f = fuel[0];
    const auto at = [&](int x, int y) { return f.pixels[y * f.width + x]; };
    // All four corners must be 0, so the road shows round the puddle. The centre must be non-zero.
    for (const auto& [x, y] :
         {std::pair{0, 0}, {f.width - 1, 0}, {0, f.height - 1}, {f.width - 1, f.height - 1}})
        EXPECT_EQ(at(x, y), 0) << x << ", " << y;
    EXPECT_NE(at(f.width / 2, f.height / 2), 0);
    FreeFrameSet(fuel);

    FrameSet* tractor = LoadFrameSet("sobj\\01\\traktor.vff");
    ASSERT_NE(tractor, nullptr);
    const FrameSet& t = tractor[0];
    // Counts the pixels whose palette index lies in the half-open range [first, first + count).
    // For example, a ramp starting at 32 with count 8 takes indices 32 through 39.
    const auto in = [&](sampledata::PaletteRamp r) {
        return std::count_if(t.pixels, t.pixels + t.width * t.height,
                             [&](std::uint8_t p) { return p >= r.first && p < r.first + r.count; });
    };
    EXPECT_EQ(in(sampledata::pal::kAsh), 0);
    EXPECT_GT(in(sampledata::pal::kGlass), 60);
    FreeFrameSet(tractor);
}

// For each mission, the test loads the layout and compares every row's slot with its set and fire
// data. It then checks that exactly the common slots and the listed slots hold frames, and that
// the free-slot finder returns the first unlisted slot.
TEST_F(SampleSonderObj, EveryMissionLayoutLoads) {
    for (int mission = 1; mission <= kMissionCount; ++mission) {
        SCOPED_TRACE(mission);
        allocFor(mission);
        ASSERT_TRUE(LoadMissionSonderObjTypen(mission)) << FatalErrorMessage();
        // The same call allocFor used, so own equals SonderObjTypCount here, and listed below has
        // one entry per slot.
        const int own = MissionSonderObjTypCount(mission);
        std::vector<bool> listed(static_cast<std::size_t>(SonderObjTypCount), false);
        // Slots below kCommonSonderObjTypen are filled for every mission, so they start out as
        // listed.
        for (int t = 0; t < kCommonSonderObjTypen; ++t) listed[static_cast<std::size_t>(t)] = true;
        for (const SonderObjLayoutRow& row : kSonderObjLayouts) {
            if (row.mission != mission) continue;
            const SonderObjSet& set = kSonderObjSets[row.set];
            SCOPED_TRACE(std::string(set.path));
            // A slot at or beyond own would index past listed and the type table, so the test
            // stops there.
            ASSERT_LT(row.slot, own);
            listed[row.slot] = true;
            const SonderObjTyp& t = *SonderObjTypAt(row.slot);
            ASSERT_NE(t.frames, nullptr);
            EXPECT_EQ(t.frameCount, set.frames);
            EXPECT_EQ(t.ticksPerFrame, set.ticks);
            EXPECT_EQ(t.boxX0, set.box[0]);
            EXPECT_EQ(t.boxY0, set.box[1]);
            EXPECT_EQ(t.boxX1, set.box[2]);
            EXPECT_EQ(t.boxY1, set.box[3]);
            // After loading, a set that is not moved has offset 0 in every frame. In the first
            // test, such a set's offset came from the file's first frame instead.
            for (std::size_t f = 0; f < FrameCount(t.frames); ++f) {
                EXPECT_EQ(t.frames[f].dx, set.moved ? set.dx : 0);
                EXPECT_EQ(t.frames[f].dy, set.moved ? set.dy : 0);
            }
            EXPECT_EQ(t.explosionKind, row.fire.explosionKind);
            EXPECT_EQ(t.material, row.fire.material);
            EXPECT_EQ(t.vanishes, row.fire.vanishes);
            // kSelf in a row stands for the row's own slot. A row at slot 46 with burningTyp kSelf
            // expects 46.
            EXPECT_EQ(t.burningTyp, row.burningTyp == kSelf ? row.slot : row.burningTyp);
            EXPECT_EQ(t.burntTyp, row.burntTyp == kSelf ? row.slot : row.burntTyp);
            EXPECT_EQ(t.extinguishedTyp,
                      row.extinguishedTyp == kSelf ? row.slot : row.extinguishedTyp);
            // A link leads into the mission's own slots, or nowhere (two open cases, below).
            for (int link : {t.burningTyp, t.burntTyp, t.extinguishedTyp}) EXPECT_LT(link, own);
        }
        // A slot holds frames exactly when it is listed. This catches rows loaded into slots no
        // row names, and named slots left empty.
        for (int t = 0; t < SonderObjTypCount; ++t)
            EXPECT_EQ(SonderObjTypAt(t)->frames != nullptr, listed[static_cast<std::size_t>(t)])
                << "slot " << t;
        // Example: listed {true, true, false, …} gives 2. When every slot is listed, std::find
        // returns end, and the expected value is SonderObjTypCount.
        EXPECT_EQ(FindFreeSonderObjTyp(),
                  std::find(listed.begin(), listed.end(), false) - listed.begin())
            << "explosions take the lowest empty slot";
    }
}

// No mission layout is loaded here. The reads of frames[0] below rely on allocFor alone leaving
// these common slots filled.
TEST_F(SampleSonderObj, CommonTypesTakeTheirBoxesFromTheirPictures) {
    allocFor(5);
    // The four consecutive slots starting at kSobjBlutLache.
    for (int t = kSobjBlutLache; t < kSobjBlutLache + 4; ++t) {
        const SonderObjTyp& pool = *SonderObjTypAt(t);
        EXPECT_EQ(pool.boxX1, pool.frames[0].width - 1) << "the whole picture";
        EXPECT_EQ(pool.boxY1, pool.frames[0].height - 1);
        EXPECT_EQ(pool.ticksPerFrame, 1);
    }
    const SonderObjTyp& shadow = *SonderObjTypAt(kSobjHeliSchatten);
    const FrameSet& landed = shadow.frames[FrameCount(shadow.frames) - 1];
    // The file holds several frames, but the type runs only one, while its box comes from the last
    // frame.
    EXPECT_GT(FrameCount(shadow.frames), 1u);
    EXPECT_EQ(shadow.frameCount, 1);
    EXPECT_EQ(shadow.boxX1, landed.width - 1) << "the whole last frame";
    EXPECT_EQ(shadow.boxY1, landed.height - 1);
    const SonderObjTyp& hit = *SonderObjTypAt(kSobjAuftreffpunkt);
    EXPECT_EQ(hit.frameCount, 4);
    // Top and bottom of the box are the same row, so the box is one pixel high along the picture's
    // last line.
    EXPECT_EQ(hit.boxY0, hit.frames[0].height - 1) << "the bottom line";
    EXPECT_EQ(hit.boxY1, hit.frames[0].height - 1);
    EXPECT_EQ(hit.boxX1, hit.frames[0].width - 1);
    const SonderObjTyp& bottle = *SonderObjTypAt(kSobjMolotow);
    EXPECT_EQ(bottle.explosionKind, 4);
    EXPECT_EQ(bottle.material, 2);
    EXPECT_EQ(bottle.boxY1, 9);
    const SonderObjTyp& tent = *SonderObjTypAt(kSobjZelt);
    EXPECT_EQ(tent.boxY0, 65);
    EXPECT_EQ(tent.boxX1, 218);
    EXPECT_EQ(SonderObjTypAt(kSobjZeltUnsichtbar)->boxY1, 79);
}

// The same container picture in three missions, at other slots, with each mission's links.
TEST_F(SampleSonderObj, SharedSetsKeepTheirMissionsLinks) {
    struct Case {
        int mission, slot, burning, burnt, extinguished;
    };
    // Each mission holds the set at two neighbouring slots. In mission 18, slot 46 burns into 47,
    // ends burnt at 49 and returns to 46 when put out. Slot 47 returns to 48 when put out.
    const Case cases[] = {{18, 46, 47, 49, 46}, {18, 47, 47, 49, 48}, {28, 22, 23, 25, 22},
                          {28, 23, 23, 25, 24}, {30, 22, 23, 25, 22}, {30, 23, 23, 25, 24}};
    for (const Case& c : cases) {
        allocFor(c.mission);
        ASSERT_TRUE(LoadMissionSonderObjTypen(c.mission));
        const SonderObjTyp& t = *SonderObjTypAt(c.slot);
        EXPECT_EQ(t.burningTyp, c.burning) << c.mission << "/" << c.slot;
        EXPECT_EQ(t.burntTyp, c.burnt) << c.mission << "/" << c.slot;
        EXPECT_EQ(t.extinguishedTyp, c.extinguished) << c.mission << "/" << c.slot;
        // The same material in all six cases, whichever mission loads the set.
        EXPECT_EQ(t.material, 4);
    }
    // Mission 17 burns the caravan as chemicals, mission 18 as wood; only 17's gas house
    // explodes.
    allocFor(17);
    // The result is not checked here; the layout test already asserts that every mission loads.
    LoadMissionSonderObjTypen(17);
    EXPECT_EQ(SonderObjTypAt(22)->material, 12);
    EXPECT_EQ(SonderObjTypAt(18)->explosionKind, 2);
    allocFor(18);
    LoadMissionSonderObjTypen(18);
    EXPECT_EQ(SonderObjTypAt(36)->material, 4);
    allocFor(4);
    LoadMissionSonderObjTypen(4);
    EXPECT_EQ(SonderObjTypAt(18)->explosionKind, 0);
    EXPECT_EQ(SonderObjTypAt(18)->material, 0);

    // Mission 23 loads the stand and the kiosk with mission 7's links into slots it leaves
    // empty: such a link changes nothing.
    allocFor(23);
    LoadMissionSonderObjTypen(23);
    EXPECT_EQ(SonderObjTypCount, 25 + 28);
    EXPECT_EQ(SonderObjTypAt(18)->burningTyp, 20);
    EXPECT_EQ(SonderObjTypAt(20)->frames, nullptr);
    // The link from 18 leads to 20, which is empty, so following it leaves the object at type 18.
    EXPECT_EQ(FollowSonderObjTypLink(18, 20), 18);
}

TEST_F(SampleSonderObj, AMissingPictureStopsTheLoad) {
    test::ScratchDir dir;
    // Only the sobj and cars trees are linked, so the graphs files that mission 19's layout names
    // are absent.
    dir.linkSampleData("sobj");
    dir.linkSampleData("cars");
    test::WorkingDirectory cwd(dir.path());
    allocFor(19);
    EXPECT_FALSE(LoadMissionSonderObjTypen(19));
    EXPECT_EQ(FatalErrorMessage(), "file not found: 'graphs\\scanner.vff'")
        << "the picture loader speaks first";
    EXPECT_EQ(SonderObjTypAt(19)->frames, nullptr) << "nothing after it loads";

    // A picture file without frames: the set's own message.
    ResetFatalError();
    // A picture file holding zero frames.
    const std::vector<std::uint8_t> empty = sampledata::MakeVff({});
    dir.write("graphs/scanner.vff", std::string(empty.begin(), empty.end()));
    EXPECT_FALSE(LoadMissionSonderObjTypen(19));
    // This message comes from the set and not from the picture loader: the file opened but yielded
    // nothing.
    EXPECT_EQ(FatalErrorMessage(), "file not found:  SCANNER");

    // Fewer frames than the set runs through: the animation runs through those there are.
    ResetFatalError();
    // Two 8x8 frames filled with colours 1 and 2.
    const std::vector<std::uint8_t> two = sampledata::MakeVff(
        std::vector<sampledata::Canvas>{sampledata::Canvas(8, 8, 1), sampledata::Canvas(8, 8, 2)});
    dir.write("graphs/scanner.vff", std::string(two.begin(), two.end()));
    // Linked so that the set after the scanner also finds its picture and the whole load can
    // succeed.
    dir.linkSampleData("graphs/scanpnt.vff");
    EXPECT_TRUE(LoadMissionSonderObjTypen(19)) << FatalErrorMessage();
    // The frame count is cut to the two frames in the file.
    EXPECT_EQ(SonderObjTypAt(18)->frameCount, 2);
}

// For every mission, the test creates one object of each loaded type, with each fuelled one heated
// past ignition, and throws two bottles. It then runs 200 ticks, checking on each tick the burning
// count and the frame bounds, and at the end that the bottles landed and explosions came.
TEST_F(SampleSonderObj, EveryMissionsObjectsLiveTwoHundredTicks) {
    ASSERT_TRUE(LoadMaterials());
    for (int mission = 1; mission <= kMissionCount; ++mission) {
        SCOPED_TRACE(mission);
        // A seed per mission, so a failure repeats with the same positions and heats.
        SeedRandom(static_cast<std::uint32_t>(1000 + mission));
        MissionNummer = static_cast<std::uint8_t>(mission);
        // Set only for mission 21 and cleared for the others, so no earlier mission's value
        // carries over.
        FirstIgnitionFlagM21 = mission == 21 ? 1 : 0;
        // These counters and the explosion list are global and would otherwise keep the previous
        // mission's state.
        BurningSonderObjCount = 0;
        ClearExplosions();
        allocFor(mission);
        ASSERT_TRUE(LoadMissionSonderObjTypen(mission));
        // One object of every type in use, each that can burn hot enough to ignite or explode; two
        // bottles in flight.
        int hot = 0;
        for (int t = 0; t < SonderObjTypCount; ++t) {
            const SonderObjTyp& typ = *SonderObjTypAt(t);
            if (typ.frames == nullptr) continue;
            const std::int16_t slot = FindFreeSonderObj();
            ASSERT_GE(slot, 0);
            // Random position with x in 0..1999 and y in 0..999.
            CreateSonderObj(slot, t, static_cast<std::int16_t>(Rand() % 2000),
                            static_cast<std::int16_t>(Rand() % 1000), 0, 15, 0, 0.0f, 0);
            SonderObj& o = *SonderObjAt(slot);
            if (o.fuel > 0) {
                // Heat between 1 and 100 above the material's ignition value, so every fuelled
                // object starts ready to burn.
                o.heat = MaterialOf(typ.material).ignite + 1 + Rand() % 100;
                ++hot;
            }
        }
        for (int k = 0; k < 2; ++k) {
            const std::int16_t slot = FindFreeSonderObj();
            CreateSonderObj(slot, kSobjMolotow, 500, 500, 0, 1, 0, 0.0f, 0);
            SetSonderObjCommand(slot, kCmdThrown,
                                FlightBlock{0.6f, 0.8f, 20, 0, static_cast<std::int16_t>(31 + k)});
        }
        // Keeps the fewest bottles in flight seen on any tick. It ends at 0 if on some tick no
        // thrown command remained.
        int flying = 2;
        std::set<int> exploded;  // objects that came under an explosion
        for (int tick = 0; tick < 200; ++tick) {
            UpdateSonderObj();
            int burning = 0;
            int inFlight = 0;
            for (int i = 0; i < SonderObjCount; ++i) {
                const SonderObj& o = *SonderObjAt(i);
                // Type −1 marks a free object slot.
                if (o.type == -1) continue;
                const SonderObjTyp& t = *SonderObjTypAt(o.type);
                ASSERT_NE(t.frames, nullptr) << "slot " << i << " took an empty type";
                // Scripts and great fires use frames as states beyond the animation; every frame
                // shown has a picture.
                EXPECT_LT(static_cast<std::size_t>(o.frame), FrameCount(t.frames)) << "slot " << i;
                burning += o.burning;
                inFlight += o.commands && o.commands->kind == kCmdThrown;
                // A std::set of object indices, so an object that stays under such a command for
                // many ticks counts once.
                if (o.commands && o.commands->kind <= kCmdGreatFire) exploded.insert(i);
            }
            // The global count must equal a recount of burning objects after every update.
            ASSERT_EQ(BurningSonderObjCount, burning) << "tick " << tick;
            flying = std::min(flying, inFlight);
        }
        EXPECT_EQ(flying, 0) << "the bottles landed";
        EXPECT_GE(exploded.size(), 2u) << "and burst";
        EXPECT_GT(hot, 0);
        ASSERT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
    }
}

}  // namespace
}  // namespace kv
