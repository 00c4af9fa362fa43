/*
 * Fixture helpers for the mission tests. They link sample data into the test's directory, point
 * cwd at it, start the game on its start picture and drive it by injecting input into the headless
 * backend and pumping the message queue. useSampleData has to come before openGame, because the
 * game starts from the directory cwd names. Each input helper has two forms: one queues backend
 * messages and dispatches them at once, the other goes through a ScriptedPlayer and runs a frame.
 * TearDown undoes the setup in reverse: window, pending messages, base fixture, then cwd.
 */
#include "mission/mission_fixture.h"

#include <filesystem>

#include "app/program_tables.h"
#include "app/startup.h"
#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/main_window.h"
#include "core/mission_points.h"
#include "platform/window.h"
#include "support/test_paths.h"

namespace kv::test {

// Dispatches queued messages until the queue is empty. WM_QUIT is not dispatched: it ends the loop
// and leaves any messages behind it queued.
void DispatchAll() {
    Message m;
    while (PeekMessage(m, PM_REMOVE)) {
        if (m.message == WM_QUIT) return;
        DispatchMessage(m);
    }
}

void MissionTest::TearDown() {
    // The window is destroyed before the queue is drained, so the messages its destruction posts
    // are dispatched while the game state still exists.
    if (IsWindow(MainWindow)) DestroyWindow(MainWindow);
    DispatchAll();
    HeadlessTest::TearDown();
    cwd.reset();
}

void MissionTest::useSampleData(bool withVideo) {
    // Only directories are linked. "videos" is skipped unless withVideo is set, which is how the
    // tests make a mission start with or without its video.
    for (const auto& entry : std::filesystem::directory_iterator(kv::test::sampleDataDir())) {
        if (!entry.is_directory()) continue;
        const std::string name = entry.path().filename().string();
        if (name == "videos" && !withVideo) continue;
        dir.linkSampleData(name);
    }
    cwd.emplace(dir.path());
}

void MissionTest::openGame() {
    InstallProgramTables();
    // A failed ASSERT returns from this helper only, so callers go on with a game that did not
    // start; the tests check GameMode afterwards.
    ASSERT_EQ(InitWindow(), 1);
    InitGame();
    ASSERT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
    GameMode = 1;
}

void MissionTest::clickStartPicture() {
    // Only a button-down is injected at the screen centre; that alone starts the mission from the
    // start picture.
    backend.inject(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(400, 300));
    DispatchAll();
}

void MissionTest::leaveKarte() {
    // All six events are queued before a single dispatch: a click on the map's marker, Escape,
    // then the mouse back at the centre, so play does not begin with the pointer over the marker.
    const LParam marker = MakeLParam(KarteMarker.x, KarteMarker.y);
    backend.inject(WM_MOUSEMOVE, 0, marker);
    backend.inject(WM_LBUTTONDOWN, MK_LBUTTON, marker);
    backend.inject(WM_LBUTTONUP, 0, marker);
    backend.inject(WM_KEYDOWN, VK_ESCAPE, 0);
    backend.inject(WM_KEYUP, VK_ESCAPE, 0);
    backend.inject(WM_MOUSEMOVE, 0, MakeLParam(400, 300));
    DispatchAll();
}

void MissionTest::leaveKarte(ScriptedPlayer& player) {
    player.click(KarteMarker.x, KarteMarker.y);
    player.key(VK_ESCAPE);
    player.mouse(400, 300);
    player.frames(1);
}

void MissionTest::playIntoMissionOne(ScriptedPlayer& player) {
    // Same as the two-argument form with a hook change that does nothing.
    playIntoMissionOne(player, [](MissionHooks&) {});
}

void MissionTest::playIntoMissionOne(ScriptedPlayer& player,
                                     const std::function<void(MissionHooks&)>& changeRow) {
    useSampleData(false);
    openGame();
    // The hook change runs after the game is open and before the click, so edits to mission 1's
    // row take effect at its start.
    changeRow(*MissionHookRow(1));
    player.click(400, 300);
    player.frames(1);
    leaveKarte(player);
}

void MissionTest::finishVideo() {
    ASSERT_TRUE(backend.videoDevice().finishVideo());
    DispatchAll();
}

std::string MissionTest::videosOpened() {
    std::string names;
    // Builds the file names in the order they were opened, separated by single spaces; the result
    // is empty if no video was opened.
    for (const std::string& path : backend.videoDevice().opened()) {
        if (!names.empty()) names += ' ';
        names += std::filesystem::path(path).filename().string();
    }
    return names;
}

}  // namespace kv::test
