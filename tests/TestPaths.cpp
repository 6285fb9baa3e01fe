/*
 * Gives the four path constants their values from macros the build must define as string literals.
 */
#include "TestPaths.h"

namespace fm::test::paths {

const char* const kSourceDir = FLOATMERE_TEST_SOURCE_DIR;
const char* const kAudioDir = FLOATMERE_TEST_AUDIO_DIR;
const char* const kGameBinary = FLOATMERE_TEST_GAME_BINARY;
const char* const kServerBinary = FLOATMERE_TEST_SERVER_BINARY;

}  // namespace fm::test::paths
