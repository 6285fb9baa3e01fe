#include "app/ReplayFile.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace fm {
namespace {

// The shortest text that reads back to the very same float.
std::string Num(float v) { return fmt::format("{}", v); }

bool KnownPhase(char c) { return c == 'b' || c == 'm' || c == 'e' || c == 'c'; }

// A generous bound: a whole day of play at a touch change every frame stays well under it.
constexpr size_t kMaxReplayBytes = 64u * 1024 * 1024;

}  // namespace

std::string Replay::MagicLine() { return fmt::format("{} {}\n", kMagic, kFormat); }
std::string Replay::TouchLine(const ReplayTouch& t) {
    return fmt::format("t {} {} {} {}\n", t.frame, t.phase, Num(t.x), Num(t.y));
}
std::string Replay::ScreenLine(const ReplayScreen& s) { return fmt::format("s {} {} {}\n", s.frame, s.width, s.height); }
std::string Replay::EventLine(const ReplayEvent& e) { return fmt::format("e {} {}\n", e.frame, e.name); }
std::string Replay::PrefLine(const nlohmann::json& pref) { return "p " + pref.dump() + "\n"; }
std::string Replay::EndLine(const nlohmann::json& end) { return "end " + end.dump() + "\n"; }

std::string Replay::ToText() const {
    std::string text = MagicLine() + header.dump() + "\n";
    for (const auto& p : prefs) text += PrefLine(p);
    // Touches, screens and events in frame order, as they were streamed.
    size_t t = 0, s = 0, e = 0;
    while (t < touches.size() || s < screens.size() || e < events.size()) {
        uint64_t tf = t < touches.size() ? touches[t].frame : UINT64_MAX;
        uint64_t sf = s < screens.size() ? screens[s].frame : UINT64_MAX;
        uint64_t ef = e < events.size() ? events[e].frame : UINT64_MAX;
        if (sf <= tf && sf <= ef) text += ScreenLine(screens[s++]);
        else if (ef <= tf) text += EventLine(events[e++]);
        else text += TouchLine(touches[t++]);
    }
    if (!end.is_null()) text += EndLine(end);
    return text;
}

std::optional<Replay> Replay::Load(const std::filesystem::path& file, const std::string& version, std::string& error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = fmt::format("replay {}: cannot be read ({})", file.string(), ec.message());
        return std::nullopt;
    }
    if (size > kMaxReplayBytes) {
        error = fmt::format("replay {}: larger than {} bytes, not a replay of this game", file.string(), kMaxReplayBytes);
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        error = fmt::format("replay {}: cannot be read", file.string());
        return std::nullopt;
    }
    auto replay = Parse(text.str(), version, error);
    if (!replay) error = fmt::format("replay {}: {}", file.string(), error);
    return replay;
}

std::optional<Replay> Replay::Parse(const std::string& text, const std::string& version, std::string& error) {
    Replay replay;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        error = number > 0 ? fmt::format("line {}: {}", number, why) : why;
        return std::nullopt;
    };
    if (!std::getline(in, line) || (++number, line != fmt::format("{} {}", kMagic, kFormat))) {
        if (line.rfind(kMagic, 0) == 0) return fail("written in another replay format (\"" + line + "\")");
        return fail("not a replay file");
    }
    if (!std::getline(in, line)) return fail("cut short: the game was not finished writing (no end line)");
    ++number;
    replay.header = nlohmann::json::parse(line, nullptr, false);
    if (!replay.header.is_object() || !replay.header.contains("version") || !replay.header["version"].is_string() ||
        !replay.header.contains("seed") || !replay.header["seed"].is_number_unsigned())
        return fail("the header is damaged");
    for (const char* flag : {"endless", "leisure", "level", "autoplay", "agreePrivacy", "headless"})
        if (replay.header.contains(flag) && !replay.header[flag].is_boolean()) return fail("the header is damaged");
    if (replay.header.contains("clock") && !replay.header["clock"].is_number_integer()) return fail("the header is damaged");
    if (replay.header.contains("mode") && !replay.header["mode"].is_string()) return fail("the header is damaged");
    if (replay.header.contains("levelCount") && !replay.header["levelCount"].is_number_unsigned()) return fail("the header is damaged");
    std::string recorded = replay.header["version"];
    if (recorded != version)
        return fail(fmt::format("recorded by version {}, this is version {}; it would not play the same game", recorded, version));
    uint64_t lastFrame = 0;
    bool ended = false;
    while (std::getline(in, line)) {
        ++number;
        if (ended) return fail("lines after the end line");
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "end" || kind == "p") {
            auto value = nlohmann::json::parse(line.substr(kind.size()), nullptr, false);
            if (!value.is_object()) return fail("damaged " + kind + " line");
            if (kind == "p") {
                if (!value.contains("k") || !value["k"].is_string() || !value.contains("t") || !value["t"].is_string())
                    return fail("damaged saved value");
                replay.prefs.push_back(value);
                continue;
            }
            if (!value.contains("frames") || !value["frames"].is_number_unsigned() || !value.contains("how") ||
                !value["how"].is_string())
                return fail("damaged end line");
            replay.end = value;
            ended = true;
            continue;
        }
        uint64_t frame = 0;
        if (!(fields >> frame) || frame < lastFrame) return fail("damaged frame number");
        lastFrame = frame;
        if (kind == "t") {
            ReplayTouch t{frame, 'b', 0, 0};
            // Far beyond any screen, and beyond what the pixel arithmetic can hold.
            constexpr float kLimit = 1e6f;
            if (!(fields >> t.phase >> t.x >> t.y) || !KnownPhase(t.phase) || !(std::fabs(t.x) <= kLimit) ||
                !(std::fabs(t.y) <= kLimit))
                return fail("damaged touch");
            replay.touches.push_back(t);
        } else if (kind == "s") {
            ReplayScreen s{frame, 0, 0};
            if (!(fields >> s.width >> s.height) || s.width <= 0 || s.height <= 0 || s.width > 100000 || s.height > 100000)
                return fail("damaged screen size");
            replay.screens.push_back(s);
        } else if (kind == "e") {
            ReplayEvent e{frame, {}};
            if (!(fields >> e.name)) return fail("damaged event");
            replay.events.push_back(e);
        } else {
            return fail("unknown line \"" + kind + "\"");
        }
    }
    if (!ended) return fail("cut short: the game was not finished writing (no end line)");
    if (replay.end["frames"].get<uint64_t>() < lastFrame) return fail("the end comes before the last touch");
    return replay;
}

}  // namespace fm
