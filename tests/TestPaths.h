#pragma once
// Where this build's tests find the sources, the sound clips the build rendered and the two programs.
// The paths are compiled into one source of their own (TestPaths.cpp, CMakeLists.txt's test_paths), not
// into every test: a test's object then holds nothing of the checkout's folder, and a compiler cache
// serves it to a checkout of the same sources in another folder (CI builds a fresh clone each run).
// The names are those the tests have always used; they are pointers now, not string literals.
namespace fm::test::paths {

extern const char* const kSourceDir;
extern const char* const kAudioDir;
extern const char* const kGameBinary;
extern const char* const kServerBinary;

}  // namespace fm::test::paths

#define FLOATMERE_SOURCE_DIR (::fm::test::paths::kSourceDir)
#define FLOATMERE_AUDIO_DIR (::fm::test::paths::kAudioDir)
#define FLOATMERE_BINARY (::fm::test::paths::kGameBinary)
#define FLOATMERE_SERVER_BINARY (::fm::test::paths::kServerBinary)
