#pragma once
// Checks of everything a client sends. Each failing check throws ApiError::BadRequest with a message
// that names the field and what it must be, so a client author can fix the call from the answer alone.
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace fm::server {

constexpr std::size_t kMaxJsonBody = 4096;
constexpr std::size_t kNicknameMaxCodePoints = 16;

// The body as a JSON object carrying no keys but `allowed`, none of them twice. An empty body reads as {}.
nlohmann::json ParseJsonObject(const std::string& body, std::initializer_list<std::string_view> allowed);

// `json[key]` as an integer in [min, max]; a missing key is an error unless a fallback is given.
std::int64_t IntField(const nlohmann::json& object, const std::string& key, std::int64_t min, std::int64_t max,
                      std::optional<std::int64_t> fallback = std::nullopt);
bool BoolField(const nlohmann::json& object, const std::string& key, bool fallback);
std::string StringField(const nlohmann::json& object, const std::string& key);

// A decimal integer written as text (an optional '-' then digits, nothing else) in [min, max].
std::optional<std::int64_t> ParseDecimal(std::string_view text, std::int64_t min, std::int64_t max);

// Nicknames are 1 to 16 characters of valid UTF-8 (Chinese welcome) without control, line-breaking
// or invisible formatting characters, and without a space of any kind at either end. Throws with the
// reason otherwise.
void CheckNickname(const std::string& nickname);

}  // namespace fm::server
