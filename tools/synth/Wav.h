#pragma once
// 16-bit mono PCM WAV files: the format every clip is written in and read back for checking.
#include <filesystem>
#include <optional>
#include <string>

#include "Dsp.h"

namespace synth {

// Writes through a temporary file and a rename, so a reader never sees half a clip. False on failure.
bool WriteWav(const std::filesystem::path& file, const Buffer& samples, std::string& error);
// The samples of a 16-bit PCM WAV (mono, or the left channel of stereo) with its rate; nullopt on a
// file that is not one, with `error` saying why.
struct WavData {
    Buffer samples;
    int rate = 0;
};
std::optional<WavData> ReadWav(const std::filesystem::path& file, std::string& error);

}  // namespace synth
