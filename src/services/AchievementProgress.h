#pragma once
// How far the player is towards an achievement whose rule counts something the game keeps: the best
// score (500 / 1000 / 1500), the combo rewards earned (15) and the videos watched. Rules judged within
// one game (a chain of 12, a reward of 40 points) keep no count between games, and the story's is
// reached on opening its last chapter rather than by a count read: they show none.
#include <optional>
#include <string>

namespace fm {

struct AchievementCount {
    int current = 0;  // at most `target`
    int target = 0;
};

std::optional<AchievementCount> AchievementProgress(const std::string& displayId);

}  // namespace fm
