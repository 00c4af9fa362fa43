/*
 * Resets the program's global state around each headless test. SetUp clears game, screen, program
 * and window state, config overrides and the write folder, then installs the backend. TearDown
 * frees any animation, clears the same state and removes the backend. ScratchDir owns a temporary
 * folder for its lifetime, and WorkingDirectory switches the current directory and restores it on
 * destruction.
 */
#include "support/headless_test.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "app/startup.h"
#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/main_window.h"
#include "gfx/fonts.h"
#include "gfx/frame_buffer.h"
#include "gfx/screen_animation.h"
#include "mission/game_state.h"
#include "platform/config.h"
#include "platform/data_folders.h"
#include "platform/display.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/window.h"
#include "screens/screen_state.h"
#include "support/test_paths.h"

namespace kv::test {

void ResetPlatformState() {
    ResetGameState();
    ResetScreens();
    ResetProgramState();
    ResetWindowState();
    ClearConfigOverrides();
    SetWriteFolder({});
}

void HeadlessTest::SetUp() {
    ResetPlatformState();
    SetBackend(&backend);
}

void HeadlessTest::TearDown() {
    // A base screen left open keeps its animation running into the next test.
    FreeAnimation();
    ResetPlatformState();
    SetBackend(nullptr);
}

ScratchDir::ScratchDir() {
    static std::atomic<int> counter{0};
    // The pid separates parallel test processes and the counter separates instances within one, so
    // pid 4123's third folder ends in 4123-2.
    path_ = std::filesystem::temp_directory_path() /
            ("kestrivon-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void ScratchDir::write(const std::string& rel, const std::string& content) const {
    const auto p = path_ / rel;
    // Any subfolders named in rel are made first.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

void ScratchDir::linkSampleData(const std::string& rel) const {
    const auto link = path_ / rel;
    std::filesystem::create_directories(link.parent_path());
    std::filesystem::create_directory_symlink(
        std::filesystem::path(kv::test::sampleDataDir()) / rel, link);
}

WorkingDirectory::WorkingDirectory(const std::filesystem::path& dir)
    : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
}

WorkingDirectory::~WorkingDirectory() {
    std::error_code ec;
    // As in ScratchDir, a failed restore is ignored rather than thrown.
    std::filesystem::current_path(previous_, ec);
}

}  // namespace kv::test
