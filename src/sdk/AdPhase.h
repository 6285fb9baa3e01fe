#pragma once
// An advertisement on screen, as the game's advertisement card needs it: what is shown, how many seconds
// are left, whether the close button may show, and whether it has been watched to its end.
#include <algorithm>
#include <string>

namespace fm {

struct AdPhase {
    enum class Kind { RewardVideo, Interstitial };
    Kind kind = Kind::RewardVideo;
    int spaceId = 0;
    std::string rewardName;  // rewarded videos only
    int rewardAmount = 0;
    double length = 0;         // seconds
    double closableAfter = 0;  // seconds from the start
    double elapsed = 0;        // seconds shown so far

    double SecondsLeft() const { return std::max(0.0, length - elapsed); }
    bool Closable() const { return elapsed >= closableAfter; }
    bool WatchedToEnd() const { return elapsed >= length; }
};

}  // namespace fm
