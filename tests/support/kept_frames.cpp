/*
 * Saves the newest frame a headless backend holds as name.png in the test frames folder, which is
 * made on demand; with no frame, nothing is written and false comes back.
 */
#include "support/kept_frames.h"

#include "platform/display.h"
#include "support/test_paths.h"

namespace kv::test {

std::filesystem::path TestFramesDir() {
    const std::filesystem::path dir = kv::test::testFramesDir();
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return dir;
}

bool KeepFrame(const HeadlessBackend& backend, const std::string& name) {
    if (backend.frames().empty()) return false;
    return WriteFramePng(backend.frames().back(), (TestFramesDir() / (name + ".png")).string());
}

bool KeepFrameInCurrentPalette(const HeadlessBackend& backend, const std::string& name) {
    if (backend.frames().empty()) return false;
    HeadlessBackend::Frame frame = backend.frames().back();
    // The display's current palette replaces the one the frame was drawn with.
    frame.palette = DisplayCurrentPalette();
    return WriteFramePng(frame, (TestFramesDir() / (name + ".png")).string());
}

}  // namespace kv::test
