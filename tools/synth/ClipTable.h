#pragma once
// Every clip the game plays, with the file it is written to in the audio folder and how it is made. The
// game's audio controller names the same files by index; docs/audio.md has the table for readers.
#include <functional>
#include <string>
#include <vector>

#include "Track.h"

namespace synth {

struct ClipEntry {
    std::string file;   // relative to the audio folder, e.g. "sound/mergeDuck.wav"
    std::string use;    // what it is for, shown by the check
    bool loop = false;  // must join without a click
    std::function<Track()> render;
};

const std::vector<ClipEntry>& Clips();

}  // namespace synth
