/*
 * Converts between float samples and 16-bit PCM WAV bytes. Writing builds the whole file in
 * memory, then puts it on disk in one go. Reading loads the whole file and walks its chunks until
 * it meets the sound data, so the format chunk has to come first. Both report failure through the
 * return value and set the error text.
 */
#include "Wav.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace synth {
namespace {

// Shifts the bytes out lowest first, so the file is little-endian whatever the host.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
// The top byte is widened first, since shifting it as a signed int could reach the sign bit.
uint32_t Get32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

bool WriteWav(const std::filesystem::path& file, const Buffer& samples, std::string& error) {
    std::vector<uint8_t> out;
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // Counts what follows this field: 4 for WAVE, 24 for the format chunk and 8 for the data
    // header, then the samples.
    Put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    // Bytes per second, at two bytes per sample.
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, dataBytes);
    for (float s : samples) {
        // Clamping first keeps the result within -32767 to 32767, so the cast to int16_t can't
        // wrap.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }

    std::error_code ec;
    // The result is not looked at here: if the directory is missing, opening the file below fails
    // and reports it.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temp = file;
    temp += ".part";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        if (!f || !f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()))) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = "cannot rename " + temp.string() + ": " + ec.message();
        return false;
    }
    return true;
}

std::optional<WavData> ReadWav(const std::filesystem::path& file, std::string& error) {
    std::ifstream f(file, std::ios::binary);
    if (!f) {
        error = "cannot open";
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    int channels = 0, bits = 0, rate = 0;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        uint32_t size = Get32(&bytes[pos + 4]);
        const uint8_t* body = &bytes[pos + 8];
        // A chunk that claims more bytes than remain ends the walk, and the caller gets "no sound
        // data".
        if (pos + 8 + size > bytes.size()) break;
        if (std::memcmp(&bytes[pos], "fmt ", 4) == 0 && size >= 16) {
            if (Get16(body) != 1) {
                error = "not PCM";
                return std::nullopt;
            }
            channels = Get16(body + 2);
            rate = static_cast<int>(Get32(body + 4));
            bits = Get16(body + 14);
        } else if (std::memcmp(&bytes[pos], "data", 4) == 0) {
            // bits and channels are still 0 if no format chunk came before, so that case is
            // refused here too.
            if (bits != 16 || channels < 1) {
                error = "not 16-bit PCM";
                return std::nullopt;
            }
            WavData wav;
            wav.rate = rate;
            // Whole frames only: 10 bytes of stereo make 2 frames, and the last 2 bytes are
            // dropped.
            size_t frames = size / (2 * channels);
            wav.samples.resize(frames);
            // Stepping by whole frames takes the first channel. Dividing by 32768 maps -32768 to
            // exactly -1, while a sample written as 1.0 comes back as 0.99997.
            for (size_t i = 0; i < frames; ++i)
                wav.samples[i] = static_cast<int16_t>(Get16(body + i * 2 * channels)) / 32768.0f;
            return wav;
        }
        // Chunks are padded to even length: a 5-byte body moves pos on by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    error = "no sound data";
    return std::nullopt;
}

}  // namespace synth
