#pragma once
// The first touch: the one finger (or the mouse) that went down while nothing else was down. Further
// fingers are ignored for their whole life. Raw events are queued (by the window, or by tests through
// the same calls) and Update turns them into this frame's phase:
//   Began      - went down this frame (at most one change of phase per frame, so a press and a release
//                in the same frame show as Began, then Ended in the next frame)
//   Moved      - down and moved since the last frame
//   Stationary - down and not moved
//   Ended      - lifted this frame; Canceled - taken away by the system (focus lost)
// After Ended or Canceled there is no touch from the next frame on. Positions are screen pixels,
// (0, 0) top left, y down.
#include <cstdint>
#include <deque>

#include "engine/Math.h"

namespace fm {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* TouchPhaseName(TouchPhase phase);

struct Touch {
    int64_t fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;  // movement since the last frame
};

class Input {
public:
    static constexpr int64_t kMouseFinger = -1;

    // The input of the running presentation; without one, an input that never has a touch.
    static Input& Main();

    // Raw events, applied at the next Update. Tests call these directly.
    void FingerDown(int64_t finger, Vec2 screen);
    void FingerMove(int64_t finger, Vec2 screen);
    void FingerUp(int64_t finger, Vec2 screen);
    void FingerCancel(int64_t finger);
    // Shorthands for one finger (id 0).
    void InjectDown(Vec2 screen) { FingerDown(0, screen); }
    void InjectMove(Vec2 screen) { FingerMove(0, screen); }
    void InjectUp(Vec2 screen) { FingerUp(0, screen); }

    // Once per frame, before anything reads the touch.
    void Update();

    // A touch exists this frame (including the frame it ended in).
    bool HasTouch() const { return active_; }
    int TouchCount() const { return active_ ? 1 : 0; }
    // Valid while HasTouch().
    const Touch& FirstTouch() const { return touch_; }
    bool Began() const { return active_ && touch_.phase == TouchPhase::Began; }
    bool Ended() const { return active_ && touch_.phase == TouchPhase::Ended; }
    bool Canceled() const { return active_ && touch_.phase == TouchPhase::Canceled; }

    // The current touch began on a widget; game input (the pond) must ignore it. Stays set until the
    // next touch begins.
    bool TouchTakenByUi() const { return takenByUi_; }
    void SetTouchTakenByUi(bool taken) { takenByUi_ = taken; }

    // Drops every queued event and the current touch.
    void Reset();

private:
    struct Event {
        enum class Kind { Down, Move, Up, Cancel } kind;
        int64_t finger;
        Vec2 position;
    };
    std::deque<Event> queue_;
    Touch touch_;
    bool active_ = false;
    bool takenByUi_ = false;
};

}  // namespace fm
