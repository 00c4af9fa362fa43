/*
 * Checks the screen animation player's frame timing, looping, placement and clipping on a buffer
 * 16 pixels wide and 12 rows high. Each test writes an animation file with the sample writers,
 * loads it with LoadAnimation and calls StepAnimation with an origin, the buffer, its pitch and a
 * speed, while the backend's tick counter sets the time. The fixture's step helper clears the
 * buffer before each call and reads one pixel for each possible frame square, so a test sees which
 * frames a single step drew. TearDown frees the animation so the next test starts with none.
 */
#include "gfx/screen_animation.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/fatal_error.h"
#include "support/headless_test.h"
#include "writers/image_writers.h"
#include "writers/output_tree.h"

namespace kv {
namespace {

using Bytes = std::vector<std::uint8_t>;
using sampledata::AffFrame;
using sampledata::Canvas;

constexpr int kAnimationPitch = 16;
constexpr int kRows = 12;

// Frame i is a 2 x 2 square of colour i + 1, each at its own place: which frames a step drew
// shows in the picture.
std::vector<AffFrame> Squares(std::initializer_list<std::uint16_t> delays) {
    // Frame i gets dx 3i and dy 1, so with origin (1, 2) its top-left pixel lands at (1 + 3i, 3).
    std::vector<AffFrame> frames;
    std::int16_t i = 0;
    for (std::uint16_t delay : delays) {
        frames.push_back({static_cast<std::int16_t>(3 * i), 1,
                          Canvas(2, 2, static_cast<std::uint8_t>(i + 1)), delay});
        ++i;
    }
    return frames;
}

class ScreenAnimationTest : public test::HeadlessTest {
  protected:
    void TearDown() override {
        FreeAnimation();
        test::HeadlessTest::TearDown();
    }
    void load(const std::vector<AffFrame>& frames, bool loop) {
        sampledata::OutputTree(dir.path().string()).write("ani.aff", sampledata::MakeAff(frames));
        LoadAnimation(dir / "ani.aff", loop);
        ASSERT_FALSE(FatalErrorRaised());
        ASSERT_TRUE(AnimationActive());
    }
    // Steps at origin (1, 2) on a cleared screen and returns the colours of the frames drawn.
    std::vector<int> step(int speed) {
        std::fill(screen.begin(), screen.end(), 0);
        StepAnimation(1, 2, screen, kAnimationPitch, speed);
        std::vector<int> drawn;
        for (int i = 0; i < 4; ++i) {
            // Reads the top-left pixel of frame i's square; a 0 there means that frame was not
            // drawn.
            const std::uint8_t c = screen[(2 + 1) * kAnimationPitch + 1 + 3 * i];
            if (c != 0) drawn.push_back(c);
        }
        return drawn;
    }
    test::ScratchDir dir;
    Bytes screen = Bytes(kAnimationPitch * kRows);
};

using Shown = std::vector<int>;

TEST_F(ScreenAnimationTest, FramesWithoutDelayFollowAtOnceThenTheDelayHolds) {
    for (int speed : {1, 2}) {
        SCOPED_TRACE(speed);
        // Speed divides each delay: 100 ms waits 100 at speed 1 and 50 at speed 2.
        const std::uint32_t wait = 100 / speed;
        backend.setTicks(5000);
        load(Squares({0, 0, 100}), true);
        // Frames 0 and 1 have no delay, so one step runs on to frame 2, which holds.
        EXPECT_EQ(step(speed), (Shown{1, 2, 3})) << "the first three frames in one step";
        backend.advance(wait);
        // With exactly the delay gone by nothing new is drawn; the frame moves on only once more
        // time has passed.
        EXPECT_EQ(step(speed), Shown{});
        backend.advance(1);
        EXPECT_EQ(step(speed), (Shown{1, 2, 3})) << "looped: frame 0 and its data again";
        backend.advance(wait);
        EXPECT_EQ(step(speed), Shown{});
    }
}

TEST_F(ScreenAnimationTest, WholeFramesLandAtTheirOffsets) {
    backend.setTicks(0);
    // Speed 0 below steps without regard to time.
    load({{2, 3, Canvas(3, 2, 7), 10}}, false);
    step(0);
    Bytes expected(kAnimationPitch * kRows, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) expected[(2 + 3 + y) * kAnimationPitch + 1 + 2 + x] = 7;
    EXPECT_EQ(screen, expected);
}

TEST_F(ScreenAnimationTest, PlayedOnceItFreesItselfAtTheEnd) {
    backend.setTicks(100);
    load(Squares({50, 50}), false);
    EXPECT_EQ(step(1), Shown{1});
    backend.advance(51);
    EXPECT_EQ(step(1), Shown{2});
    backend.advance(51);
    // Once the last frame's delay has passed, the animation is not looped but freed.
    EXPECT_EQ(step(1), Shown{});
    EXPECT_FALSE(AnimationActive());
    backend.advance(1000);
    EXPECT_EQ(step(1), Shown{}) << "nothing left to step";
}

// Speed 0 ignores the clock: each call shows the next frame and wraps after the last.
TEST_F(ScreenAnimationTest, SpeedZeroShowsTheNextFrameEveryCall) {
    backend.setTicks(0);
    load(Squares({500, 500, 500}), true);
    EXPECT_EQ(step(0), Shown{1});
    EXPECT_EQ(step(0), Shown{2});
    EXPECT_EQ(step(0), Shown{3});
    EXPECT_EQ(step(0), Shown{1});
}

// With every delay at zero, one call runs a single full cycle and stops there. At speed 1 a new
// cycle then needs at least 1 ms to pass.
TEST_F(ScreenAnimationTest, AllDelaysZeroShowOneCyclePerCall) {
    backend.setTicks(0);
    load(Squares({0, 0, 0}), true);
    EXPECT_EQ(step(0), (Shown{1, 2, 3}));
    EXPECT_EQ(step(0), (Shown{1, 2, 3}));
    EXPECT_EQ(step(1), Shown{}) << "no time has passed";
    backend.advance(1);
    EXPECT_EQ(step(1), (Shown{1, 2, 3}));
}

// A frame that does not lie wholly inside the buffer is skipped rather than clipped: x -1, a right
// edge at 17 of 16 columns, and rows 11..12 of 12.
TEST_F(ScreenAnimationTest, FramesOutsideTheDestinationAreSkipped) {
    backend.setTicks(0);
    load({{-2, 0, Canvas(2, 2, 1), 0},  // left of the picture
          {14, 0, Canvas(2, 2, 2), 0},  // reaches past the row
          {0, 9, Canvas(2, 2, 3), 0},   // below the last row
          {0, 0, Canvas(2, 2, 4), 0}},
         false);
    Bytes guarded(kAnimationPitch * kRows + 8, 0xEE);
    // Only the first 192 bytes are passed; the eight 0xEE guard bytes behind them must stay
    // untouched.
    StepAnimation(1, 2, std::span(guarded).first(kAnimationPitch * kRows), kAnimationPitch, 0);
    for (int i = 0; i < kAnimationPitch * kRows; ++i) {
        const int x = i % kAnimationPitch;
        const int y = i / kAnimationPitch;
        const bool inLast = x >= 1 && x < 3 && y >= 2 && y < 4;
        EXPECT_EQ(guarded[i], inLast ? 4 : 0xEE) << x << "," << y;
    }
    EXPECT_EQ(Bytes(guarded.end() - 8, guarded.end()), Bytes(8, 0xEE));
}

TEST_F(ScreenAnimationTest, MissingOrMalformedFilesAreFatal) {
    LoadAnimation(dir / "missing.aff", true);
    ASSERT_EQ(backend.boxes().size(), 1u);
    // A missing file raises a fatal error with one box and leaves no animation.
    EXPECT_EQ(backend.boxes()[0].text, "Animation not found.");
    EXPECT_FALSE(AnimationActive());

    const Bytes good = sampledata::MakeAff(Squares({10, 20}));
    const Bytes negativeWidth = [&] {
        Bytes b = good;
        // Byte 7 is the high byte of frame 0's width, so 0x80 makes the width negative.
        b.at(7) = 0x80;
        return b;
    }();
    for (const Bytes& bad :
         {Bytes(good.begin(), good.end() - 1), Bytes{0xFF, 0xFF}, negativeWidth}) {
        // Clears the previous failure so each bad input has to raise its own.
        ResetFatalError();
        EXPECT_FALSE(LoadAnimationFromBytes(bad, true));
        EXPECT_FALSE(AnimationActive());
    }
    // The unaltered bytes still load, which shows each failure above comes from its own change.
    EXPECT_TRUE(LoadAnimationFromBytes(good, false));
}

}  // namespace
}  // namespace kv
