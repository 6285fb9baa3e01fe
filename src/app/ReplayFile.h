#pragma once
// A recorded game: what it started from and every touch with the frame it happened in, as text lines.
//
//   floatmere-replay 1
//   {"version": "...", "seed": 7, "mode": "EndlessMode", "levelCount": 0, "screen": [540, 960],
//    "clock": 1767000000, "language": "zh"}       the mode by its registered name ("" none); the texts' language
//                                                 (a copy sent with a best adds "account": the objectId)
//   p {"k": "soundVolume", "t": "f", "v": 0.8}     a saved value as the game first found it ("t" "-": none)
//   t 120 b 270.5 480.25                           frame, began / moved / ended / canceled, screen pixels
//   s 300 1080 1920                                the screen's size from that frame on
//   e 400 pause                                    a pause the player did not touch for (focus, Esc)
//   end {"frames": 3600, "how": "exit", "score": 12, "rescued": 9, "bodies": [...]}
//   check 0123456789abcdef                         the checksum of every byte above (ReplayChecksum)
//
// The end and check lines are written when the game ends; a crash writes them with "how": "signal N" and
// the frame only. Reading is strict: a line that is not exactly one of the forms above, a frame after the
// recorded end, or a checksum that does not match makes the file damaged. A file without its end was cut
// short and is refused, as is one from another version of the program.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fm {

struct ReplayTouch {
    uint64_t frame = 0;
    char phase = 'b';  // b began, m moved, e ended, c canceled
    float x = 0, y = 0;
};

struct ReplayScreen {
    uint64_t frame = 0;
    int width = 0, height = 0;
};

struct ReplayEvent {
    uint64_t frame = 0;
    std::string name;
};

struct Replay {
    static constexpr int kFormat = 2;
    // A day of play at 60 frames a second: a longer game is a damaged file, not a longer game.
    static constexpr uint64_t kMaxFrames = 60ull * 60 * 60 * 24;
    static constexpr const char* kMagic = "floatmere-replay";

    nlohmann::json header;                  // version, seed, endless, screen, clock
    std::vector<nlohmann::json> prefs;      // {"k", "t", "v"}
    std::vector<ReplayTouch> touches;
    std::vector<ReplayScreen> screens;
    std::vector<ReplayEvent> events;
    nlohmann::json end;                     // frames, how, and (when the game ended normally) the state

    // Line makers, shared by the recorder's stream and the writer.
    static std::string MagicLine();
    static std::string TouchLine(const ReplayTouch& t);
    static std::string ScreenLine(const ReplayScreen& s);
    static std::string EventLine(const ReplayEvent& e);
    static std::string PrefLine(const nlohmann::json& pref);
    static std::string EndLine(const nlohmann::json& end);
    // The closing line for a file whose bytes so far have checksum `hash`.
    static std::string CheckLine(uint64_t hash);

    std::string ToText() const;

    // Reads and checks a file. nullopt with `error` set (naming the file and the line) when it cannot be
    // read, is not a replay, was cut short, or was recorded by a version other than `version`.
    static std::optional<Replay> Load(const std::filesystem::path& file, const std::string& version, std::string& error);
    static std::optional<Replay> Parse(const std::string& text, const std::string& version, std::string& error);
};

}  // namespace fm
