/*
 * Shows a mission chooser over the running mission. OpenMissionJump builds the boxes and sets mode
 * 11; every frame runs one game tick, redraws the panel and world into the WorkBuffer, and
 * DrawMissionJump masks part of it and writes each campaign entry's number and short title in a
 * black box. A left click in a box sets CampaignPosition and starts that mission with the start
 * money restored; a right click goes back to play in mode 2 with nothing changed. The boxes exist
 * only while the screen is open.
 */
#include "screens/mission_jump.h"

#include <cstdio>

#include "core/campaign.h"
#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "gfx/blitters.h"
#include "gfx/fonts.h"
#include "gfx/frame_buffer.h"
#include "mission/mission_start.h"
#include "mission/mission_tick.h"
#include "mission/panel_pictures.h"
#include "mission/panels/control_panel.h"
#include "mission/view/draw_pictures.h"
#include "mission/view/world_drawing.h"
#include "platform/display.h"
#include "platform/text.h"
#include "screens/screen_blits.h"

namespace kv {

// Empty while the chooser is closed; drawing and clicks then do nothing.
std::optional<JumpBoxTable> JumpBoxes;

namespace {

constexpr std::uint32_t kModeMission = 2;
constexpr std::uint32_t kModeMissionJump = 11;
// Black in the mission's palette.
constexpr std::uint8_t kJumpBoxColour = 0;

}  // namespace

// The number is the campaign position and the title that of the mission at it: position 0 gives
// "01 " and the short title of CampaignOrder[0].
std::string JumpEntryText(int i) {
    const int mission = CampaignOrder[static_cast<std::size_t>(i)];
    char text[64];
    std::snprintf(text, sizeof text, "%02d %s", i + 1,
                  MissionTitlesShort[static_cast<std::size_t>(mission)]);
    return text;
}

void OpenMissionJump() {
    JumpBoxes = BuildJumpBoxes();
    CursorId = 0;
    GameMode = kModeMissionJump;
}

void RunMissionJumpFrame() {
    // The mission runs on under the chooser, one tick a frame; the tick may raise a fatal error or
    // change the mode, so both are checked before drawing.
    RunGameTicks(1);
    if (FatalErrorRaised() || GameMode != kModeMissionJump || WorkBuffer == nullptr) return;
    DrawTarget = WorkBuffer;
    DrawPitch = kScreenWidth;
    DrawControlPanel();
    DrawWorld();
    if (FatalErrorRaised()) return;
    DrawMissionJump();
}

void DrawMissionJump() {
    if (!JumpBoxes || WorkBuffer == nullptr) return;
    DrawTarget = WorkBuffer;
    DrawPitch = kScreenWidth;
    DrawScreenFrame(MaskeImages, 0, kJumpMaskRightX, kJumpMaskRightY, false);
    DrawScreenFrame(MaskeImages, 1, kJumpMaskBottomX, kJumpMaskBottomY, false);
    // Solid boxes: the panel's buttons under the third column must not show through.
    for (const JumpBox& b : *JumpBoxes)
        FillRect8(b.x, b.y, kJumpBoxWidth, kJumpBoxHeight, kJumpBoxColour, WorkBuffer,
                  kScreenWidth);
    DrawTarget = nullptr;

    if (!BeginFrame()) return;
    CopyWorkBuffer();
    DrawScreenCursor();
    UnlockFrame();
    {
        DisplayDC dc(SurfaceId::Back);
        if (dc) {
            dc->setBkMode(TRANSPARENT);
            dc->selectFont(FontBold);
            dc->setTextColor(Rgb(255, 255, 255));
            dc->setTextAlign(TA_LEFT | TA_TOP);
            for (int i = 0; i < kCampaignLength; ++i) {
                const JumpBox& b = (*JumpBoxes)[static_cast<std::size_t>(i)];
                const std::string text = JumpEntryText(i);
                // A title too long for the box in bold is written small, and cut at its edge.
                dc->selectFont(FontBold);
                // The text has the box's width minus the margin on both sides.
                if (dc->textExtent(text).cx > kJumpBoxWidth - 2 * kJumpTextX)
                    dc->selectFont(FontSmall);
                Rect r{b.x + kJumpTextX, b.y + kJumpTextY, b.x + kJumpBoxWidth - kJumpTextX,
                       b.y + kJumpBoxHeight};
                dc->drawText(text, r, DT_SINGLELINE);
            }
        }
    }
    FlipFrame();
}

void OnMissionJumpLButtonDown(int x, int y) {
    if (!JumpBoxes) return;
    for (int i = 0; i < kCampaignLength; ++i) {
        const JumpBox& b = (*JumpBoxes)[static_cast<std::size_t>(i)];
        // Half-open bounds: the pixel at b.x + kJumpBoxWidth belongs to the next box.
        if (x < b.x || x >= b.x + kJumpBoxWidth || y < b.y || y >= b.y + kJumpBoxHeight) continue;
        // Set before closing, so StartMission starts the chosen entry.
        CampaignPosition = static_cast<std::uint8_t>(i);
        CloseMissionJump(true);
        return;
    }
}

void OnMissionJumpRButtonDown() {
    CloseMissionJump(false);
}

void OnMissionJumpMouseMove(int x, int y) {
    MouseX = static_cast<std::uint16_t>(x);
    MouseY = static_cast<std::uint16_t>(y);
}

void ResetMissionJump() {
    JumpBoxes.reset();
}

void CloseMissionJump(bool start) {
    JumpBoxes.reset();
    if (!start) {
        GameMode = kModeMission;
        return;
    }
    // The money goes back to what the current mission started with before the new mission begins.
    RestoreStartMoney();
    ShutdownMission(0);
    StartMission(kNewMission);
}

}  // namespace kv
