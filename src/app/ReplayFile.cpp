/*
 * Turns a recorded game into text lines and reads them back. ToText joins the lines that the line
 * makers build; Load checks a file's size, reads its bytes and passes them to Parse, which takes
 * the lines strictly in order: magic, header, body, end, check. Parse stops at the first line that
 * breaks a rule and returns nothing but a message, so a caller never gets a half-read replay. The
 * check line ties both directions together: writer and reader run the same checksum over the same
 * bytes.
 */
#include "app/ReplayFile.h"

#include <fmt/format.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

#include "app/ReplayChecksum.h"

namespace fm {
namespace {

// The shortest text that reads back to the very same float.
std::string Num(float v) { return fmt::format("{}", v); }

// ReplayPlayer plays any letter other than b, m and e as a cancel, so an unknown one has to be
// refused while reading.
bool KnownPhase(char c) { return c == 'b' || c == 'm' || c == 'e' || c == 'c'; }

// A generous bound: a whole day of play at a touch change every frame stays well under it.
constexpr size_t kMaxReplayBytes = 64u * 1024 * 1024;

// The fields of a line split at single spaces; an empty field (two spaces, a space at either end) is kept
// as one, so such a line never matches a form.
std::vector<std::string_view> Fields(std::string_view line) {
    // The views point into the caller's line and are good only until that string changes; Parse
    // overwrites it with each next(). The result holds at least one field, "" for an empty line.
    // "s 300  1080" gives "s", "300", "" and "1080", and the empty field then fails as a number.
    std::vector<std::string_view> fields;
    for (size_t from = 0;;) {
        size_t space = line.find(' ', from);
        fields.push_back(line.substr(from, space == std::string_view::npos ? std::string_view::npos : space - from));
        if (space == std::string_view::npos) return fields;
        from = space + 1;
    }
}

// The whole field as a number, nothing before or after it.
template <class T>
bool Whole(std::string_view field, T& out) {
    // from_chars stops at the first character it can't use, so "12x" parses as 12 and is refused
    // only because `end` falls short of the field's end. A value too big for T comes back as an
    // error, and an unsigned T takes no minus sign.
    if (field.empty() || field[0] == '+') return false;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), out);
    return error == std::errc() && end == field.data() + field.size();
}

// Floats as the writer writes them (fmt's shortest form: "-271.25", "1e+06"): only digits, a sign, a point
// and an exponent, so no hex, "inf" or "nan". strtof, since not every standard library has from_chars for
// floats (the browser build's has none).
template <>
bool Whole<float>(std::string_view field, float& out) {
    if (field.empty() || field[0] == '+' || field.size() > 64) return false;
    for (char c : field)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-' && c != '+' && c != '.' && c != 'e') return false;
    // strtof needs a terminated string, which a view into the middle of a line is not.
    std::string text(field);
    char* end = nullptr;
    // strtof sets errno on a range error but never clears it, so an old error left there would
    // refuse a good number. "1e99" passes the character test and is caught by this.
    errno = 0;
    out = std::strtof(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size();
}

}  // namespace

std::string Replay::MagicLine() { return fmt::format("{} {}\n", kMagic, kFormat); }
std::string Replay::TouchLine(const ReplayTouch& t) {
    return fmt::format("t {} {} {} {}\n", t.frame, t.phase, Num(t.x), Num(t.y));
}
std::string Replay::ScreenLine(const ReplayScreen& s) { return fmt::format("s {} {} {}\n", s.frame, s.width, s.height); }
// The name must hold no space or line break: Parse accepts an event only with exactly three
// fields.
std::string Replay::EventLine(const ReplayEvent& e) { return fmt::format("e {} {}\n", e.frame, e.name); }
// dump() without an indent stays on one line and escapes line breaks inside strings, so a saved
// text can't split the line.
std::string Replay::PrefLine(const nlohmann::json& pref) { return "p " + pref.dump() + "\n"; }
std::string Replay::EndLine(const nlohmann::json& end) { return "end " + end.dump() + "\n"; }
std::string Replay::CheckLine(uint64_t hash) {
    char digits[ReplayChecksum::kDigits];
    ReplayChecksum::Hex(hash, digits);
    // `digits` has no terminator, so its size has to be passed along.
    return "check " + std::string(digits, sizeof digits) + "\n";
}

std::string Replay::ToText() const {
    std::string text = MagicLine() + header.dump() + "\n";
    for (const auto& p : prefs) text += PrefLine(p);
    // Touches, screens and events in frame order, as they were streamed.
    size_t t = 0, s = 0, e = 0;
    // Merges three lists, each of which must already be in frame order, since Parse refuses a
    // frame lower than the one before. A list that is used up counts as UINT64_MAX and so loses to
    // the others. On a tie the screen goes first, then the event, then the touch: with all three
    // at frame 300 the lines come out as s, e, t.
    while (t < touches.size() || s < screens.size() || e < events.size()) {
        uint64_t tf = t < touches.size() ? touches[t].frame : UINT64_MAX;
        uint64_t sf = s < screens.size() ? screens[s].frame : UINT64_MAX;
        uint64_t ef = e < events.size() ? events[e].frame : UINT64_MAX;
        if (sf <= tf && sf <= ef) text += ScreenLine(screens[s++]);
        else if (ef <= tf) text += EventLine(events[e++]);
        else text += TouchLine(touches[t++]);
    }
    // Without an end the text stays open, and Parse refuses it as cut short. The end line has to
    // be added before the sum is taken, because the checksum covers it.
    if (!end.is_null()) {
        text += EndLine(end);
        text += CheckLine(ReplayChecksum::Add(ReplayChecksum::kStart, text.data(), text.size()));
    }
    return text;
}

std::optional<Replay> Replay::Load(const std::filesystem::path& file, const std::string& version, std::string& error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = fmt::format("replay {}: cannot be read ({})", file.string(), ec.message());
        return std::nullopt;
    }
    // Tested before anything is read, so an oversized file is never pulled into memory.
    if (size > kMaxReplayBytes) {
        error = fmt::format("replay {}: larger than {} bytes, not a replay of this game", file.string(), kMaxReplayBytes);
        return std::nullopt;
    }
    // Binary, because the checksum runs over the exact bytes and a text-mode read may translate
    // line ends on Windows.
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
    int number = 0;
    auto fail = [&](const std::string& why) {
        // `number` is 0 only until a first line was read, so an empty text gets a message without
        // a line. A failed next() doesn't count up, so a cut-off file is reported at its last
        // whole line.
        error = number > 0 ? fmt::format("line {}: {}", number, why) : why;
        return std::nullopt;
    };
    size_t at = 0;
    std::string line;
    // Lines end with "\n"; a last line without one was cut off mid-write.
    auto next = [&]() {
        size_t stop = text.find('\n', at);
        if (stop == std::string::npos) return false;
        line.assign(text, at, stop - at);
        at = stop + 1;
        ++number;
        return true;
    };
    if (!next() || line != fmt::format("{} {}", kMagic, kFormat)) {
        // A matching prefix tells a replay of another format from a foreign file:
        // "floatmere-replay 3" gets this message, "hello" the next one.
        if (line.rfind(kMagic, 0) == 0) return fail("written in another replay format (\"" + line + "\")");
        return fail("not a replay file");
    }
    if (!next()) return fail("cut short: the game was not finished writing (no end line)");
    // With exceptions off, broken JSON gives a discarded value, which fails the is_object test
    // below. A seed of -7 or 7.0 is refused too, since neither parses as an unsigned number.
    replay.header = nlohmann::json::parse(line, nullptr, false);
    if (!replay.header.is_object() || !replay.header.contains("version") || !replay.header["version"].is_string() ||
        !replay.header.contains("seed") || !replay.header["seed"].is_number_unsigned())
        return fail("the header is damaged");
    // These keys may be missing, but one of the wrong type is refused here, as a typed read of it
    // later would throw.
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
    while (!ended) {
        if (!next()) return fail("cut short: the game was not finished writing (no end line)");
        std::vector<std::string_view> fields = Fields(line);
        const std::string_view kind = fields.empty() ? std::string_view() : fields[0];
        // These two kinds come before the field checks because their JSON may contain spaces and
        // they carry no frame number in the second field.
        if (kind == "end" || kind == "p") {
            auto value = nlohmann::json::parse(line.substr(kind.size()), nullptr, false);
            if (!value.is_object() || line.size() <= kind.size() || line[kind.size()] != ' ')
                return fail("damaged " + std::string(kind) + " line");
            if (kind == "p") {
                if (!value.contains("k") || !value["k"].is_string() || !value.contains("t") || !value["t"].is_string())
                    return fail("damaged saved value");
                replay.prefs.push_back(value);
                continue;
            }
            if (!value.contains("frames") || !value["frames"].is_number_unsigned() || !value.contains("how") ||
                !value["how"].is_string())
                return fail("damaged end line");
            if (value["frames"].get<uint64_t>() > kMaxFrames) return fail("damaged end line: more frames than a day of play");
            // Equal is allowed: a touch in frame 3600 may be followed by an end with 3600 frames.
            if (value["frames"].get<uint64_t>() < lastFrame) return fail("the end comes before the last touch");
            replay.end = value;
            ended = true;
            // The check line closes the file: every byte before it, the end line too, is covered.
            uint64_t hash = ReplayChecksum::Add(ReplayChecksum::kStart, text.data(), at);
            // The hash has to be taken before this call, which moves `at` past the check line.
            if (!next()) return fail("cut short: no check line after the end line");
            if (line + "\n" != CheckLine(hash)) return fail("damaged: the checksum does not match");
            if (at != text.size()) {
                // The extra line was not read through next(), so it is counted by hand for the
                // message to name it.
                ++number;
                return fail("lines after the check line");
            }
            continue;
        }
        uint64_t frame = 0;
        // One `lastFrame` serves touches, screens and events together. Several lines may share a
        // frame, but none may go back, which lets the player walk each list with a single index.
        if (fields.size() < 2 || !Whole(fields[1], frame) || frame < lastFrame || frame > kMaxFrames)
            return fail("damaged frame number");
        lastFrame = frame;
        if (kind == "t") {
            ReplayTouch t{frame, 'b', 0, 0};
            // Far beyond any screen, and beyond what the pixel arithmetic can hold.
            constexpr float kLimit = 1e6f;
            // The bounds are inclusive, and the negated form would also refuse a NaN, for which
            // every comparison is false.
            if (fields.size() != 5 || fields[2].size() != 1 || !KnownPhase(fields[2][0]) || !Whole(fields[3], t.x) ||
                !Whole(fields[4], t.y) || !(std::fabs(t.x) <= kLimit) || !(std::fabs(t.y) <= kLimit))
                return fail("damaged touch");
            t.phase = fields[2][0];
            replay.touches.push_back(t);
        } else if (kind == "s") {
            ReplayScreen s{frame, 0, 0};
            // Zero must not get through: ReplayPlayer takes a width of 0 as a size not yet known,
            // and divides by any other.
            if (fields.size() != 4 || !Whole(fields[2], s.width) || !Whole(fields[3], s.height) || s.width <= 0 ||
                s.height <= 0 || s.width > 100000 || s.height > 100000)
                return fail("damaged screen size");
            replay.screens.push_back(s);
        } else if (kind == "e") {
            if (fields.size() != 3) return fail("damaged event");
            replay.events.push_back({frame, std::string(fields[2])});
        } else {
            // Reached only with a valid frame number: "x 5" ends here, while "hello" already
            // failed above as a damaged frame number.
            return fail("unknown line \"" + std::string(kind).substr(0, 40) + "\"");
        }
    }
    return replay;
}

}  // namespace fm
