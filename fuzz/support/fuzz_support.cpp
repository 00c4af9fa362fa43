/*
 * Gives each fuzz input a fresh start. A single function-local static headless backend is shared
 * by every Input. Each Input installs it, and both its constructor and destructor clear the
 * backend's record and the fatal-error state. EmptiedScratchFolder creates its folder only once
 * and empties it on every call. SealedSave appends a trailer to the raw bytes.
 */
#include "support/fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <span>
#include <string>

#include "core/fatal_error.h"
#include "platform/backend.h"
#include "platform/bytes.h"
#include "platform/crc32.h"
#include "platform/data_folders.h"
#include "screens/save_game.h"

namespace kv::fuzz {

namespace {

HeadlessBackend& SharedBackend() {
    static HeadlessBackend backend;
    return backend;
}

void Clean() {
    SharedBackend().clearRecord();
    ResetFatalError();
}

}  // namespace

Input::Input() {
    SetBackend(&SharedBackend());
    Clean();
}

Input::~Input() {
    Clean();
}

HeadlessBackend& Input::backend() {
    return SharedBackend();
}

std::filesystem::path EmptiedScratchFolder(const char* pattern, const char* workingFolder) {
    // The folder is created only once per process, so later calls get the first folder even when
    // they pass another pattern.
    static const std::filesystem::path scratch = [pattern, workingFolder] {
        std::string name = pattern;
        if (::mkdtemp(name.data()) == nullptr) std::abort();
        SetWriteFolder(name);
        std::filesystem::current_path(workingFolder);
        return std::filesystem::path(name);
    }();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(scratch, ec))
        std::filesystem::remove_all(entry.path(), ec);
    return scratch;
}

std::vector<std::uint8_t> SealedSave(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> file(data, data + size);
    ByteWriter trailer;
    // The trailer is the marker, then the input's length, then the CRC-32 of exactly those input
    // bytes, so it matches whatever the input is.
    trailer.bytes(kSaveTrailerMarker);
    trailer.u32(static_cast<std::uint32_t>(size));
    trailer.u32(Crc32(std::span(data, size)));
    file.insert(file.end(), trailer.data().begin(), trailer.data().end());
    return file;
}

}  // namespace kv::fuzz
