#pragma once
// The rule for a nickname typed on the local login screen: 1 to 12 characters after trimming spaces,
// valid UTF-8, no control characters. Problems are player-facing Chinese lines.
#include <optional>
#include <string>

namespace fm {

inline constexpr int kMaxNicknameCharacters = 12;

std::string TrimNickname(const std::string& raw);
// The problem with the (trimmed) nickname, or none when it may be used.
std::optional<std::string> NicknameProblem(const std::string& nickname);

}  // namespace fm
