/*
 * Runs the two end-of-mission screens over a frozen picture of the mission. ShowMissionFailed and
 * ShowWellDone stop the sounds, draw the control panel and world once into the WorkBuffer, set the
 * game mode and note when the banner came up. Each frame only copies that buffer to the screen:
 * the failed screen adds the pressed options button, the cursor and the message line, the won
 * screen its banner. Presses count only after kBannerLeastMs; the failed screen then restarts the
 * mission or opens the options, and the won screen goes on to the evaluation.
 */
#include "screens/mission_end.h"

#include <algorithm>

#include "core/campaign.h"
#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "gfx/blitters.h"
#include "gfx/frame_buffer.h"
#include "media/sound_slots.h"
#include "mission/command_slots.h"
#include "mission/mission_start.h"
#include "mission/panel_pictures.h"
#include "mission/panels/control_panel.h"
#include "mission/screen_calls.h"
#include "mission/view/message_box.h"
#include "mission/view/world_drawing.h"
#include "platform/messages.h"
#include "platform/system.h"
#include "screens/auswertung.h"
#include "screens/screen_blits.h"
#include "screens/screen_picture.h"
#include "world/explosions.h"

namespace kv {

namespace {

constexpr std::uint32_t kModeMissionFailed = 4;
constexpr std::uint32_t kModeMissionWon = 5;
// The counter starts at 0 on the press and rises once a frame, so the options open on the third
// frame after it.
constexpr std::uint16_t kOptionsFireFrame = 3;

// The options side button, and the world view.
constexpr ClipRect kOptionsButtonRect{662, 353, 769, 411};
constexpr ClipRect kViewRect{10, 10, 639, 479};

// Inclusive on all four edges.
bool Inside(const ClipRect& r, int x, int y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// When the banner now shown came up.
std::uint32_t BannerShownAt = 0;

void NoteBannerShown() {
    BannerShownAt = GetTickCount();
}

// A press counts once the banner has stood its least time.
bool BannerMayLeave() {
    // Unsigned subtraction still gives the elapsed time when the tick count wraps around.
    return GetTickCount() - BannerShownAt >= kBannerLeastMs;
}

// The arrow keys scroll the view in play: a player scrolling as the mission ends taps them on,
// and would lose the banner and its reason.
bool FreshKey(std::uint32_t key, std::int32_t keyData) {
    // The four arrow keys lie together from VK_LEFT to VK_DOWN.
    const bool scrollKey = key >= VK_LEFT && key <= VK_DOWN;
    return !scrollKey && (keyData & kKeyWasDown) == 0 && BannerMayLeave();
}

bool ExplosionRunning() {
    return std::any_of(ExplosionSlots.begin(), ExplosionSlots.end(),
                       [](const ExplosionSlot& e) { return e.live > 0; });
}

// The panels and the frozen view, without cursor, into the WorkBuffer.
void DrawFrozenMission() {
    // The panel and world calls draw wherever DrawTarget points, at a pitch of one screen row.
    DrawTarget = WorkBuffer;
    DrawPitch = kScreenWidth;
    DrawControlPanel();
    DrawWorld();
}

}  // namespace

namespace {

// The banner drawn over the frozen mission with the message box, then freed: from here on it
// lives only in the WorkBuffer.
void ComposeMissionFailedPicture(VffImage* banner) {
    // Without a WorkBuffer nothing is drawn, but the banner is still freed.
    if (WorkBuffer != nullptr) {
        DrawFrozenMission();
        DrawScreenFrame(banner, 0, kBannerX, kBannerY, true);
        DrawMessageBox();
        DrawTarget = nullptr;
    }
    FreeVff(banner);
}

VffImage* LoadFailedBanner() {
    VffImage* banner = LoadVff(kFailedBannerPath);
    if (banner == nullptr) FatalError("file not found: FAILED");
    return banner;
}

}  // namespace

bool BuildMissionFailedPicture() {
    VffImage* banner = LoadFailedBanner();
    if (banner == nullptr) return false;
    ComposeMissionFailedPicture(banner);
    return true;
}

void ShowMissionFailed(std::uint16_t kind, std::string_view reason) {
    // The mode stays unchanged; the mission's check calls again and fails once every explosion has
    // ended.
    if (kind == kFailAfterExplosions && ExplosionRunning()) return;
    VffImage* banner = LoadFailedBanner();
    if (banner == nullptr) return;
    StopAllSounds();
    SetMessageLine(reason, kMessageLineForever);
    ComposeMissionFailedPicture(banner);
    // The money goes back to what the mission started with.
    RestoreStartMoney();
    // A press left over from play must not open the options here.
    OptionsButton.pressed = 0;
    GameMode = kModeMissionFailed;
    CursorId = 0;
    NoteBannerShown();
}

// The message line is drawn after the frame is unlocked, on top of the copied picture.
void DrawMissionFailed() {
    if (!BeginFrame()) return;
    CopyWorkBuffer();
    if (OptionsButton.pressed != 0)
        DrawScreenFrame(OptionsButDownImages, 0, kOptionsDownX, kOptionsDownY, false);
    DrawScreenCursor();
    UnlockFrame();
    DrawMessageLine();
    FlipFrame();
}

void RunMissionFailedFrame() {
    DrawMissionFailed();
    if (OptionsButton.pressed == 0) return;
    if (++OptionsButton.frameCounter < kOptionsFireFrame) return;
    OptionsButton.pressed = 0;
    // Only when the options screen has been registered with ScreenCalls.
    if (ScreenCalls().OpenOptionsScreen != nullptr) ScreenCalls().OpenOptionsScreen();
}

void OnMissionFailedLButtonDown(int x, int y) {
    if (!BannerMayLeave()) return;
    if (Inside(kOptionsButtonRect, x, y)) {
        OptionsButton.pressed = 1;
        OptionsButton.frameCounter = 0;
    } else if (Inside(kViewRect, x, y)) {
        RestartMission();
    }
}

// Kept for DrawScreenCursor; the mission no longer runs to read them.
void OnMissionFailedMouseMove(int x, int y) {
    MouseX = static_cast<std::uint16_t>(x);
    MouseY = static_cast<std::uint16_t>(y);
}

void OnMissionFailedKeyDown(std::uint32_t key, std::int32_t keyData) {
    if (FreshKey(key, keyData)) RestartMission();
}

void RestartMission() {
    ShutdownMission(0);
    StartMission(-1);
}

void ShowWellDone() {
    FreeScreenPicture();
    // Without the banner the mode stays as it was.
    if (!LoadScreenPicture(ScreenPicture, kWellDoneBannerPath, "file not found: WELLDONE")) return;
    StopAllSounds();
    if (WorkBuffer != nullptr) {
        DrawFrozenMission();
        DrawTarget = nullptr;
    }
    // A later RestartMission or mission jump restores this amount, so the next mission starts with
    // the money left here.
    StartMoney = Money;
    GameMode = kModeMissionWon;
    CursorId = 0;
    NoteBannerShown();
}

void DrawWellDone() {
    if (!BeginFrame()) return;
    CopyWorkBuffer();
    DrawScreenFrame(ScreenPicture, 0, kBannerX, kBannerY, true);
    EndFrame();
}

void RunWellDoneFrame() {
    DrawWellDone();
}

void OnWellDoneLButtonDown() {
    if (BannerMayLeave()) CloseWellDone();
}

void OnWellDoneKeyDown(std::uint32_t key, std::int32_t keyData) {
    if (FreshKey(key, keyData)) CloseWellDone();
}

// The banner is freed only here, after every frame has drawn it.
void CloseWellDone() {
    FreeScreenPicture();
    OpenAuswertung();
}

}  // namespace kv
