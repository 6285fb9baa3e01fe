#include "sdk/Nickname.h"

#include "engine/TextTable.h"

namespace fm {
namespace {

// Code points of valid UTF-8, or -1; control characters count as invalid here.
int CountCharacters(const std::string& s) {
    int count = 0;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) return -1;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return -1;
        if (len == 1 && (c < 0x20 || c == 0x7F)) return -1;
        if (len == 2 && c == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0) return -1;  // U+0080-U+009F
        i += len;
        ++count;
    }
    return count;
}

// The ideographic space an input method types is trimmed too: the game server refuses a name that
// starts or ends with one.
const std::string kIdeographicSpace = "\xE3\x80\x80";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The length of the space starting at `at` (before `end`), or 0.
size_t SpaceAt(const std::string& s, size_t at, size_t end) {
    if (at < end && IsBlank(s[at])) return 1;
    if (at + 3 <= end && s.compare(at, 3, kIdeographicSpace) == 0) return 3;
    return 0;
}

// The length of the space ending at `end` (after `begin`), or 0.
size_t SpaceBefore(const std::string& s, size_t begin, size_t end) {
    if (end > begin && IsBlank(s[end - 1])) return 1;
    if (end >= begin + 3 && s.compare(end - 3, 3, kIdeographicSpace) == 0) return 3;
    return 0;
}

}  // namespace

std::string TrimNickname(const std::string& raw) {
    size_t begin = 0, end = raw.size();
    while (size_t n = SpaceAt(raw, begin, end)) begin += n;
    while (size_t n = SpaceBefore(raw, begin, end)) end -= n;
    return raw.substr(begin, end - begin);
}

std::optional<std::string> NicknameProblem(const std::string& nickname) {
    if (nickname.empty()) return Text("nickname.empty");
    int n = CountCharacters(nickname);
    if (n < 0) return Text("nickname.badCharacters");
    if (n > kMaxNicknameCharacters) return Text("nickname.tooLong");
    return std::nullopt;
}

}  // namespace fm
