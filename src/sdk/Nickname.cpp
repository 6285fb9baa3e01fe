#include "sdk/Nickname.h"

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
        i += len;
        ++count;
    }
    return count;
}

}  // namespace

std::string TrimNickname(const std::string& raw) {
    size_t begin = raw.find_first_not_of(" \t");
    if (begin == std::string::npos) return "";
    size_t end = raw.find_last_not_of(" \t");
    return raw.substr(begin, end - begin + 1);
}

std::optional<std::string> NicknameProblem(const std::string& nickname) {
    if (nickname.empty()) return "请输入昵称";
    int n = CountCharacters(nickname);
    if (n < 0) return "昵称含有不能使用的字符";
    if (n > kMaxNicknameCharacters) return "昵称最多12个字";
    return std::nullopt;
}

}  // namespace fm
