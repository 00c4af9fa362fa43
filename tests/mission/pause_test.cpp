/*
 * Tests the pause mode. Space pressed in mode 2, or EnterPause called from mode 10, switches
 * GameMode to 12, remembers the mode to return to in PauseReturnMode, sets CursorId to 0 and draws
 * the pause picture into the WorkBuffer over the last frame. SetUp fills the WorkBuffer with
 * kLastFrame and loads the panel pictures, and TearDown frees them. Helpers compare the
 * WorkBuffer, or a frame the headless backend shows, pixel by pixel. The tests cover the per-frame
 * handler, leaving by a key or a left click, clipping of a picture too wide for the screen, and a
 * missing picture file.
 */
#include "mission/pause.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "gfx/frame_buffer.h"
#include "gfx/image_files.h"
#include "mission/mission_fixture.h"
#include "mission/panel_pictures.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"

namespace kv {
namespace {

// Each test refills the WorkBuffer with this value, so any pixel that still holds it was left
// untouched by the pause.
constexpr std::uint8_t kLastFrame = 7;  // what the screen showed before the pause

class PauseTest : public test::MissionTest {
  protected:
    void SetUp() override {
        MissionTest::SetUp();
        useSampleData(false);
        openGame();
        // Filled only after openGame, so whatever opening the game put there is replaced by the
        // known last frame.
        std::memset(WorkBuffer, kLastFrame, kWorkBufferSize);
        ASSERT_TRUE(LoadPanelPictures(1));
    }
    void TearDown() override {
        // Frees what SetUp loaded before the base fixture tears down the game.
        FreePanelPictures();
        MissionTest::TearDown();
    }
    // The shown frame is the WorkBuffer but for the arrow (cursor frame 0) with its hot spot at
    // (x, y).
    static void ExpectCursorOverWorkBuffer(const HeadlessBackend::Frame& shown, int x, int y) {
        const VffImage& arrow = MausImages[0];
        // The arrow's corner lies 11 px up and left of its hot spot: with the hot spot at (300,
        // 200) the arrow is expected from (289, 189).
        const int left = x - 11;
        const int top = y - 11;
        int inked = 0;
        for (int row = 0; row < kScreenHeight; ++row)
            for (int col = 0; col < kScreenWidth; ++col) {
                std::uint8_t want = WorkBuffer[row * kScreenWidth + col];
                // Only pixels inside the arrow's box can differ from the WorkBuffer, and the
                // arrow's 0 pixels let the WorkBuffer byte through.
                if (col >= left && col < left + arrow.width && row >= top &&
                    row < top + arrow.height) {
                    const std::uint8_t p = arrow.pixels[(row - top) * arrow.width + col - left];
                    if (p != 0) want = p;
                    inked += p != 0 ? 1 : 0;
                }
                // ASSERT stops at the first wrong pixel instead of reporting a whole screen of
                // failures.
                ASSERT_EQ(shown.at(col, row), want) << col << ", " << row;
            }
        // Guards against an empty arrow, or one lying wholly off the screen, passing by matching
        // the plain WorkBuffer.
        EXPECT_GT(inked, 10);
    }
    void send(std::uint32_t message, WParam wParam, int x = 0, int y = 0) {
        // DispatchAll runs the queue, so the message's handler has acted by the time the caller
        // checks any state.
        backend.inject(message, wParam, MakeLParam(x, y));
        test::DispatchAll();
    }
    // Every pixel of the sample pause picture other than 0 lies at (x, y) in the WorkBuffer, and
    // the last frame shows through the others (a mission's is drawn again, without its cursor).
    static void ExpectPictureAt(int x, int y, bool lastFrameKept = true) {
        // The picture is loaded afresh from the same file the pause uses, and its first frame is
        // the reference.
        VffImage* picture = LoadVff(kPausePicture);
        ASSERT_NE(picture, nullptr);
        const VffImage& f = picture[0];
        int shown = 0;
        for (int row = 0; row < f.height; ++row)
            for (int col = 0; col < f.width; ++col) {
                const std::uint8_t p = f.pixels[row * f.width + col];
                const std::uint8_t at = WorkBuffer[(y + row) * kScreenWidth + x + col];
                // With lastFrameKept false, only the picture's own pixels are checked, because its
                // transparent ones show whatever the mission redrew.
                if (p != 0 || lastFrameKept) {
                    EXPECT_EQ(at, p != 0 ? p : kLastFrame) << col << ", " << row;
                }
                shown += p != 0 ? 1 : 0;
            }
        // Keeps a nearly empty picture from passing the comparison trivially.
        EXPECT_GT(shown, 1000);
        FreeVff(picture);
    }
};

TEST_F(PauseTest, SpaceShowsThePictureOverTheLastFrameUntilAKeyOrALeftClick) {
    // From mode 2 the pause is left by a key or a left click; mode 10 is entered through
    // EnterPause, and its picture x is 208 + 160 = 368.
    struct Case {
        std::uint32_t from;
        int pictureX;
        std::uint32_t leaveWith;
    };
    // On the campaign map the picture lies 160 px further right.
    for (const Case& c :
         {Case{2, 208, WM_KEYDOWN}, Case{2, 208, WM_LBUTTONDOWN}, Case{10, 368, WM_KEYDOWN}}) {
        SCOPED_TRACE(c.from);
        // Refilled for each case, because the previous case drew the picture into the buffer.
        std::memset(WorkBuffer, kLastFrame, kWorkBufferSize);
        GameMode = c.from;
        MouseX = 300;
        MouseY = 200;
        CursorId = 5;
        if (c.from == 2)
            send(WM_KEYDOWN, VK_SPACE);
        else
            EnterPause();
        // 12 is the pause mode for every case, and the cursor is switched to the arrow, frame 0.
        ASSERT_EQ(GameMode, 12u);
        EXPECT_EQ(PauseReturnMode, c.from);
        EXPECT_EQ(CursorId, 0);
        ExpectPictureAt(c.pictureX, 20, c.from != 2);

        // Each frame shows the WorkBuffer with the arrow cursor at the mouse; nothing else runs.
        const std::size_t shown = backend.frames().size();
        // The tick count is taken so the test can show that a pause frame does not advance the
        // game clock.
        const std::uint32_t ticks = TickCounter;
        HandlersFor(GameMode).frame();
        ASSERT_EQ(backend.frames().size(), shown + 1);
        ExpectCursorOverWorkBuffer(backend.frames().back(), 300, 200);
        EXPECT_EQ(TickCounter, ticks);
        // The mouse moved during the pause is followed, and play resumes where it stands.
        send(WM_MOUSEMOVE, 0, 600, 500);
        HandlersFor(GameMode).frame();
        ExpectCursorOverWorkBuffer(backend.frames().back(), 600, 500);
        // A right click neither leaves the pause nor changes the mode.
        send(WM_RBUTTONDOWN, 0, 600, 500);
        EXPECT_EQ(GameMode, 12u) << "a right click does nothing";

        // Any key ends the pause, so 'A' is used for the key cases; a left click carries no
        // wParam.
        send(c.leaveWith, c.leaveWith == WM_KEYDOWN ? 'A' : 0, 600, 500);
        EXPECT_EQ(GameMode, c.from);
        EXPECT_EQ(MouseX, 600);
        // On leaving, the system cursor is warped to the game's mouse position, 600, 500.
        EXPECT_EQ(backend.warpX(), 600) << "the system cursor stands where the game's did";
        EXPECT_EQ(backend.warpY(), 500);
    }
}

TEST_F(PauseTest, APictureWiderThanTheScreenIsClipped) {
    test::ScratchDir other;
    // A 700 x 30 picture of colour 9, written as the pause file in a scratch folder that becomes
    // the working directory.
    sampledata::Canvas wide(700, 30, 9);
    const std::vector<std::uint8_t> file = sampledata::MakeVff(std::span(&wide, 1));
    other.write("graphs/d/pause.vff", std::string(file.begin(), file.end()));
    test::WorkingDirectory cwdOther(other.path());
    GameMode = 2;
    EnterPause();
    ASSERT_EQ(GameMode, 12u);
    // Drawn from x 208, the picture would reach x 907; columns 800 and up are dropped, so row 20
    // ends on colour 9 at x 799.
    EXPECT_EQ(WorkBuffer[20 * kScreenWidth + 799], 9);
    EXPECT_EQ(WorkBuffer[21 * kScreenWidth + 0], kLastFrame) << "no row runs on into the next";
    EXPECT_EQ(WorkBuffer[49 * kScreenWidth + 208], 9);
    // Thirty rows starting at y 20 cover rows 20 to 49, so row 50 still shows the last frame.
    EXPECT_EQ(WorkBuffer[50 * kScreenWidth + 208], kLastFrame);
}

TEST_F(PauseTest, WithoutItsPictureThePauseIsFatalAndDoesNotBegin) {
    // An empty working directory has no pause picture, so loading it fails.
    test::ScratchDir empty;
    test::WorkingDirectory cwdEmpty(empty.path());
    GameMode = 2;
    PauseReturnMode = 0;
    CursorId = 5;
    EnterPause();
    // Mode, return mode and cursor all keep their earlier values, so the file is loaded before any
    // pause state changes.
    EXPECT_EQ(FatalErrorMessage(), "file not found: PAUSE");
    EXPECT_NE(GameMode, 12u);
    EXPECT_EQ(PauseReturnMode, 0);
    EXPECT_EQ(CursorId, 5);
}

}  // namespace
}  // namespace kv
