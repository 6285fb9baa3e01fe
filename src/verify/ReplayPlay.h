#pragma once
// Plays one replay with the game's own program (app/Program.h), headless and silent, in a child process
// with its own bounds: a memory limit, a CPU limit and a wall-clock limit, after which it is killed. A
// replay that crashes the game, loops or swells only ends its child.
#include <cstdint>
#include <filesystem>
#include <string>

namespace fm::verify {

struct PlayLimits {
    std::int64_t seconds = 20;        // CPU and wall clock, each
    std::int64_t memoryMb = 2048;     // address space of the child
};

struct PlayOutcome {
    enum class Kind { SameEnd, DifferentEnd, Failed };
    Kind kind = Kind::Failed;
    std::int64_t best = -1;  // the highest score a game of the run reached
    std::string detail;      // why it failed
};

// `work` is an empty folder of the caller's: the child's data and settings folders.
PlayOutcome PlayInChild(const std::string& replayText, const std::filesystem::path& work, const PlayLimits& limits);

}  // namespace fm::verify
