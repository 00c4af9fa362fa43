// Which types load and free together, the finishing arithmetic, the record's constants, and the
// start-up preload, on the generated sample data.

#include "persons/person_types.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "app/startup.h"
#include "core/fatal_error.h"
#include "core/main_window.h"
#include "platform/window.h"
#include "support/headless_test.h"
#include "support/test_paths.h"

namespace kv {
namespace {

// The first fixture runs each test with this directory as its working directory, so the person
// pictures are read from the sample data by relative path.
const std::string kTypesData = kv::test::sampleDataDir();

// Scans every type number below kPersonTypCount and collects the loaded ones, so a test can
// compare the whole loaded set at once.
std::set<int> LoadedTypes() {
    std::set<int> loaded;
    for (int t = 0; t < kPersonTypCount; ++t)
        if (PersonTypLoaded(t)) loaded.insert(t);
    return loaded;
}

std::set<int> Range(int from, int to) {
    std::set<int> s;
    for (int t = from; t <= to; ++t) s.insert(t);
    return s;
}

// Unions several sets. The groups below are written as ranges joined: Join({Range(0, 17),
// Range(19, 22)}) holds 0..17 and 19..22 but not 18.
std::set<int> Join(std::initializer_list<std::set<int>> parts) {
    std::set<int> s;
    for (const auto& p : parts) s.insert(p.begin(), p.end());
    return s;
}

class PersonTypes : public test::HeadlessTest {
  protected:
    // Frees every number, then requires nothing to be loaded. This fails if some type can be
    // loaded but no free of any number reaches it.
    void TearDown() override {
        for (std::int16_t t = 0; t < kPersonTypCount; ++t) FreePersonTyp(t);
        EXPECT_TRUE(LoadedTypes().empty()) << "every loaded type belongs to a free group";
        test::HeadlessTest::TearDown();
    }
    // As a member, the directory switch covers the whole test, TearDown included.
    test::WorkingDirectory data{kTypesData};
};

TEST_F(PersonTypes, EachNumberLoadsItsGroupFromNothing) {
    const std::set<int> nothing;
    struct Case {
        int number;
        std::set<int> loads;
    };
    // Each number loads itself plus its variants. Variant numbers such as 12, 33 or 44, and
    // numbers outside the table, load nothing on their own. 18 and 23 belong to no group here.
    const Case cases[] = {
        {0, {0}},
        {1, Join({{1}, Range(8, 15)})},
        {2, {2, 16, 17, 19, 20}},
        {3, {3, 21, 22, 24, 25}},
        {4, {4}},
        {5, {5, 26}},
        {6, {6}},
        {7, {7}},
        {32, {32, 33}},
        {41, {41, 42}},
        {43, {43, 44}},
        {27, {27}},
        {40, {40}},
        {45, {45}},
        {54, {54}},
        {12, nothing},
        {18, nothing},
        {23, nothing},
        {26, nothing},
        {33, nothing},
        {42, nothing},
        {44, nothing},
        {-1, nothing},
        {55, nothing},
    };
    for (const Case& c : cases) {
        LoadPersonTyp(static_cast<std::int16_t>(c.number));
        EXPECT_EQ(LoadedTypes(), c.loads) << "LoadPersonTyp(" << c.number << ")";
        // Everything is freed between cases, so each case starts from an empty set.
        for (std::int16_t t = 0; t < kPersonTypCount; ++t) FreePersonTyp(t);
    }
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
}

TEST_F(PersonTypes, ALoadedTypeIsNotLoadedAgain) {
    LoadPersonTyp(1);
    // These pointers are taken before the second load. Finding them unchanged afterwards shows the
    // loaded group was left in place, not loaded anew.
    const AnimSlot* before = PersonTypen[8].dirAnims[0];
    const VffImage* images = PersonTypen[1].dirAnims[3][1].images;
    LoadPersonTyp(1);
    EXPECT_EQ(PersonTypen[8].dirAnims[0], before);
    EXPECT_EQ(PersonTypen[1].dirAnims[3][1].images, images);
    for (int t : {2, 3}) LoadPersonTyp(static_cast<std::int16_t>(t));
    // Loading 2 and 3 did not pull in 18 and 23, and asking for them directly loads nothing
    // either.
    for (int t : {18, 23}) LoadPersonTyp(static_cast<std::int16_t>(t));
    EXPECT_FALSE(PersonTypLoaded(18));
    EXPECT_FALSE(PersonTypLoaded(23));
}

TEST_F(PersonTypes, MissionEndKeepsTheStartUpTypesAndTheirVariants) {
    for (std::int16_t t = 0; t < kPersonTypCount; ++t) LoadPersonTyp(t);
    EXPECT_EQ(LoadedTypes().size(), 53u);
    // Only numbers 8 and above are freed, as at a mission end. The groups of 1, 2, 3 and 5 survive
    // because freeing a variant number alone does not free it while its base type stays loaded.
    for (std::int16_t t = 8; t < kPersonTypCount; ++t) FreePersonTyp(t);
    EXPECT_EQ(LoadedTypes(), Join({Range(0, 17), Range(19, 22), Range(24, 26)}));
    // All other fields outlive the pictures.
    EXPECT_STREQ(PersonTypen[54].code.data(), "PPILOT");

    for (std::int16_t t = 27; t < kPersonTypCount; ++t) LoadPersonTyp(t);
    // 45 and 46 are separate types, so freeing 45 leaves 46 loaded.
    FreePersonTyp(45);
    EXPECT_FALSE(PersonTypLoaded(45));
    EXPECT_TRUE(PersonTypLoaded(46));
    // Freeing a base number takes its variants with it, so 15 goes with 1.
    FreePersonTyp(1);
    EXPECT_FALSE(PersonTypLoaded(1));
    EXPECT_FALSE(PersonTypLoaded(15));
    EXPECT_TRUE(PersonTypLoaded(46)) << "the ring carrier is not freed with P02";
    // Numbers outside the table are accepted and ignored.
    FreePersonTyp(-1);
    FreePersonTyp(55);
}

TEST_F(PersonTypes, TheRecordHoldsTheTypeConstants) {
    LoadPersonTyp(0);
    LoadPersonTyp(54);
    const PersonTyp& p01 = PersonTypen[0];
    EXPECT_STREQ(p01.code.data(), "P01");
    EXPECT_EQ(p01.price, 25u);
    EXPECT_FLOAT_EQ(p01.speed, 1.9f);
    EXPECT_EQ(p01.shortcutBackSteps, 5);
    EXPECT_EQ(p01.unitClass, 4);
    EXPECT_EQ(p01.terrainColumn, 16);
    EXPECT_EQ(p01.heatProtection, 1500);
    EXPECT_EQ(p01.heatDivisor, 3);
    // Collects the indices whose mayBoard entry is non-zero. For type 0 they are exactly 14, 21
    // and 22.
    std::set<int> boards;
    for (int v = 0; v < kMayBoardCount; ++v)
        if (p01.mayBoard[v] != 0) boards.insert(v);
    EXPECT_EQ(boards, (std::set<int>{14, 21, 22}));
    // Index 7 is a diagonal, so it carries a pause, an object kind and an offset. Index 0 carries
    // none.
    EXPECT_EQ(p01.lyingPause[7], 80);
    EXPECT_EQ(p01.lyingObjKind[7], 2);
    EXPECT_EQ(p01.lyingObjOffset[7].x, -3);
    EXPECT_EQ(p01.lyingObjOffset[7].y, 7);
    EXPECT_EQ(p01.lyingPause[0], 0) << "only the four diagonals are used";

    // Six letters and the terminator.
    const PersonTyp& pilot = PersonTypen[54];
    // PPILOT has six characters before the terminator, so the code array must hold at least seven
    // bytes.
    EXPECT_EQ(std::strlen(pilot.code.data()), 6u);
    EXPECT_STREQ(pilot.code.data(), "PPILOT");
    EXPECT_EQ(pilot.terrainColumn, 17);
    EXPECT_EQ(pilot.speaker, -1);
}

TEST_F(PersonTypes, AnAnimationBeyondTheTypesCountReadsAsEmpty) {
    // Loading 1 also loads 11, which has a standing animation only.
    LoadPersonTyp(1);
    EXPECT_GT(PersonAnimSlot(11, 0, 0).frames, 0) << "p02losch stands";
    // Indices past the type's animation count, and negative ones, give an empty slot with zero
    // frames and no images instead of reading outside the array.
    for (int anim : {1, 6, -1}) {
        const AnimSlot& s = PersonAnimSlot(11, 0, anim);
        EXPECT_EQ(s.frames, 0);
        EXPECT_EQ(s.images, nullptr);
    }
    // Direction 12 lies past directions 0..11. It, an unloaded type and an out-of-range type all
    // give the empty slot too.
    EXPECT_EQ(PersonAnimSlot(1, 12, 0).frames, 0);
    EXPECT_EQ(PersonAnimSlot(40, 0, 0).frames, 0) << "not loaded";
    EXPECT_EQ(PersonAnimSlot(55, 0, 0).frames, 0);
}

// A type assembled by hand: every slot of every direction with the given box and hot spot.
void BuildType(int type, int anims, Box16 box, Spot16 hot) {
    // Gives each direction a fresh AllocMem block of anims slots, each with one frame and no
    // images.
    for (AnimSlot*& slots : PersonTypen[type].dirAnims) {
        slots = static_cast<AnimSlot*>(AllocMem(anims * sizeof(AnimSlot)));
        for (int a = 0; a < anims; ++a) slots[a] = AnimSlot{1, 0, hot.x, hot.y, box, nullptr};
    }
}

TEST_F(PersonTypes, FinishingMovesBoxesToTheImageAndSizesTheFootprint) {
    BuildType(40, 3, {-5, -5, 5, 5}, {6, 22});
    // Walking is wider in direction 4 and taller in direction 9.
    PersonTypen[40].dirAnims[4][1].box = {-9, -5, 5, 5};
    PersonTypen[40].dirAnims[9][1].box = {-5, -20, 5, 5};
    // Finishing adds the hot spot to each box. With hot spot (6, 22), {-5,-5,5,5} becomes
    // {1,17,11,27}, and the wider walking box's left edge -9 becomes -3.
    FinishPersonTyp(40, 3);
    EXPECT_EQ(PersonTypen[40].dirAnims[0][0].box, (Box16{1, 17, 11, 27}));
    EXPECT_EQ(PersonTypen[40].dirAnims[11][2].box, (Box16{1, 17, 11, 27}));
    EXPECT_EQ(PersonTypen[40].dirAnims[4][1].box, (Box16{-3, 17, 11, 27}));
    // In these numbers the footprint is the widest and tallest span plus 2. The width is 11-(-3)+2
    // = 16. The tall box's top, -20+22 = 2, gives a height of 27-2+2 = 27.
    EXPECT_EQ(PersonTypen[40].extent, (Box16{0, 0, 16, 27}));

    // A single animation: the stand gives the footprint.
    BuildType(11, 1, {-4, -6, 4, 2}, {0, 0});
    FinishPersonTyp(11, 1);
    // The stand's box {-4,-6,4,2} spans 8 by 8, which gives a 10 by 10 footprint.
    EXPECT_EQ(PersonTypen[11].extent, (Box16{0, 0, 10, 10}));
}

TEST_F(PersonTypes, ATypeWithoutWalkingPicturesTakesItsFootprintFromTheDefaultBoxes) {
    LoadPersonTyp(34);  // SP01 only lies
    EXPECT_EQ(PersonAnimSlot(34, 0, 1).images, nullptr);
    // Without pictures the walking slot keeps the default box {-5,-5,5,5}. It spans 10, which
    // gives a 12 by 12 footprint.
    EXPECT_EQ(PersonAnimSlot(34, 0, 1).box, (Box16{-5, -5, 5, 5}));
    EXPECT_EQ(PersonTypen[34].extent, (Box16{0, 0, 12, 12}));
}

using PersonTypStartUp = test::HeadlessTest;

TEST_F(PersonTypStartUp, TheFirstEightTypesLiveFromStartUpToShutdown) {
    test::WorkingDirectory data(kTypesData);
    ASSERT_EQ(InitWindow(), 1);
    InitGame();
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
    // The start-up preload leaves the same set as a mission end: types 0..7 and their variants.
    EXPECT_EQ(LoadedTypes(), Join({Range(0, 17), Range(19, 22), Range(24, 26)}));
    DestroyWindow(MainWindow);  // shuts the game down
    // Shutting down frees the preloaded types too.
    EXPECT_TRUE(LoadedTypes().empty());
}

TEST_F(PersonTypStartUp, AMissingPictureEndsTheStartUp) {
    test::ScratchDir empty;
    empty.linkSampleData("graphs");  // the palette and blend tables come before the persons
    test::WorkingDirectory cwd(empty.path());
    backend.setCloseAt(2000);
    // Only the graphs folder exists, so start-up reaches the first person picture, reports it
    // missing in a single message box and exits with the failure code.
    EXPECT_EQ(WinMain(), kFailureExitCode);
    ASSERT_EQ(backend.boxes().size(), 1u);
    EXPECT_EQ(backend.boxes()[0].text, "file not found:  persons\\p01\\stay0.vff.");
    EXPECT_TRUE(LoadedTypes().empty()) << "freed at shutdown";
}

}  // namespace
}  // namespace kv
