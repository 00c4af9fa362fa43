/*
 * Returns the sample-data and kept-frames directories that the build defines as macros.
 */
#include "support/test_paths.h"

namespace kv::test {

const char* sampleDataDir() {
    return KV_SAMPLEDATA_DIR;
}

const char* testFramesDir() {
    return KV_TEST_FRAMES_DIR;
}

}  // namespace kv::test
