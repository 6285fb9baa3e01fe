#pragma once
// The game's achievements, known to the platform by these names.
#include <algorithm>
#include <array>
#include <string_view>

namespace fm::server {

inline constexpr std::array<std::string_view, 8> kAchievementIds = {
    "Ach_Score01", "Ach_Score02", "Ach_Score03", "Ach_Combo01",
    "Ach_ComboReward01", "Ach_ComboReward02", "Ach_Talk01", "Ach_VideoAdv01"};

inline bool IsAchievementId(std::string_view id) {
    return std::find(kAchievementIds.begin(), kAchievementIds.end(), id) != kAchievementIds.end();
}

}  // namespace fm::server
