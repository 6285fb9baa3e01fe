// floatmere_synth: makes the game's sound clips and checks them.
//   floatmere_synth render <dir>   writes every clip under <dir> (sound/..., music/...)
//   floatmere_synth check <dir>    reads them back: one line per clip with its length and peak; exits 1
//                                  when a clip reaches full scale, a loop clicks at its join, or a file is
//                                  missing or unreadable
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "ClipCheck.h"
#include "ClipTable.h"
#include "Wav.h"

namespace fs = std::filesystem;
using namespace synth;

namespace {

int Render(const fs::path& dir) {
    for (const ClipEntry& clip : Clips()) {
        std::string error;
        Buffer samples;
        try {
            samples = clip.render().Take();
        } catch (const std::exception& e) {  // a mistyped score names the bad token
            std::fprintf(stderr, "%s: %s\n", clip.file.c_str(), e.what());
            return 1;
        }
        if (!WriteWav(dir / clip.file, samples, error)) {
            std::fprintf(stderr, "%s: %s\n", clip.file.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}

int Check(const fs::path& dir) {
    int failures = 0;
    double total = 0;
    for (const ClipEntry& clip : Clips()) {
        std::string error;
        auto wav = ReadWav(dir / clip.file, error);
        if (!wav) {
            std::printf("%-28s FAIL: %s\n", clip.file.c_str(), error.c_str());
            ++failures;
            continue;
        }
        ClipReport r = Measure(wav->samples, wav->rate, clip.loop);
        total += r.seconds;
        std::string verdict = "ok";
        if (r.clips) verdict = "FAIL: reaches full scale";
        else if (r.clicks) verdict = "FAIL: loop join clicks";
        if (verdict != "ok") ++failures;
        double db = r.peak > 0 ? 20 * std::log10(r.peak) : -120;
        double loud = r.loudness > 0 ? 20 * std::log10(r.loudness) : -120;
        std::printf("%-28s %6.2f s  peak %.3f (%5.1f dBFS)  loudness %5.1f dBFS", clip.file.c_str(), r.seconds, r.peak, db,
                    loud);
        if (clip.loop) std::printf("  join %.4f (limit %.4f)", r.seamJump, r.seamLimit);
        std::printf("  %s  [%s]\n", verdict.c_str(), clip.use.c_str());
    }
    std::printf("%zu clips, %.1f s of sound, %d failing\n", Clips().size(), total, failures);
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "render") return Render(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "check") return Check(argv[2]);
    std::fprintf(stderr, "usage: %s render|check <dir>\n", argv[0]);
    return 2;
}
