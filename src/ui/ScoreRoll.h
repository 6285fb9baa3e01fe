#pragma once
// The number a score display shows while it rolls up to the real score: a gain is counted in over a
// short time (kRollSeconds for a big one, quicker for a few points) instead of jumping, so the player
// sees the points arrive. A lower score (a new game) shows at once. Only the shown number rolls; the
// real score is never held back.
namespace fm {

class ScoreRoll {
public:
    static constexpr float kRollSeconds = 0.6f;   // a gain of any size is counted in within this time
    static constexpr float kMinPointsPerSecond = 30.0f;  // so a few points still count up, quickly

    void SetTarget(int score);
    // Moves the shown number on by `dt` seconds; true when it changed.
    bool Step(float dt);
    int Shown() const { return shown_; }

private:
    int target_ = 0;
    int shown_ = 0;
    float exact_ = 0;  // the shown number with its fraction
    float pointsPerSecond_ = 0;
};

}  // namespace fm
