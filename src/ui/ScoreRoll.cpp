#include "ui/ScoreRoll.h"

#include <algorithm>

namespace fm {

void ScoreRoll::SetTarget(int score) {
    target_ = score;
    if (score <= shown_) {
        shown_ = score;
        exact_ = static_cast<float>(score);
        return;
    }
    // A gain while rolling counts in together with what is still to come.
    pointsPerSecond_ = std::max(static_cast<float>(target_ - shown_) / kRollSeconds, kMinPointsPerSecond);
}

bool ScoreRoll::Step(float dt) {
    if (shown_ == target_ || dt <= 0) return false;
    exact_ = std::min(exact_ + pointsPerSecond_ * dt, static_cast<float>(target_));
    int next = static_cast<int>(exact_);
    if (next == shown_) return false;
    shown_ = next;
    return true;
}

}  // namespace fm
