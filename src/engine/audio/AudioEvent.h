#pragma once
// One request a player made of the silent backend, kept so that tests can say which sound was asked for.
#include <cstdint>
#include <string>

namespace fm {

struct AudioEvent {
    enum class Kind { Play, PlayOneShot, Stop, Volume, Pitch };

    uint64_t frame = 0;    // App frame count when it was asked
    std::string player;    // the player's name
    Kind kind = Kind::Play;
    std::string clip;      // clip key for Play and PlayOneShot, empty otherwise
    float volume = 1;      // the volume it sounds at (the new volume for Volume)
    float pitch = 1;       // the play speed it sounds at (the new speed for Pitch)
    bool loop = false;
};

}  // namespace fm
