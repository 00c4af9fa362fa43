#pragma once

namespace kv::test {

// Where the generated sample data and the kept frames lie. Only test_paths.cpp knows the build's
// absolute paths, so every other test object compiles alike in any checkout and the compiler
// cache can share it.
const char* sampleDataDir();
const char* testFramesDir();

}  // namespace kv::test
