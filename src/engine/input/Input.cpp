/*
 * Reads the queue in arrival order until an event settles the frame: the press that starts a
 * touch, or the lift or cancel that ends it. What is still queued then waits for the next Update.
 * Moves of the tracked finger on the way are summed into one delta, and events of other fingers
 * are dropped as they are reached. The touch data outlives active_, so readers have to ask
 * HasTouch first.
 */
#include "engine/input/Input.h"

#include "engine/App.h"
#include "engine/gfx/PresentationModule.h"

namespace fm {

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

Input& Input::Main() {
    if (App::HasCurrent())
        if (auto* module = App::Current().GetModule<PresentationModule>()) return module->GetInput();
    static Input none;
    // Cleared at each call, so events queued on this shared fallback through an earlier call are
    // dropped.
    none.Reset();
    return none;
}

void Input::FingerDown(int64_t finger, Vec2 screen) { queue_.push_back({Event::Kind::Down, finger, screen}); }
void Input::FingerMove(int64_t finger, Vec2 screen) { queue_.push_back({Event::Kind::Move, finger, screen}); }
void Input::FingerUp(int64_t finger, Vec2 screen) { queue_.push_back({Event::Kind::Up, finger, screen}); }
void Input::FingerCancel(int64_t finger) { queue_.push_back({Event::Kind::Cancel, finger, {}}); }

void Input::Reset() {
    queue_.clear();
    active_ = false;
    takenByUi_ = false;
}

void Input::Update() {
    if (active_) {
        // An ended touch has been readable for one frame. It is let go before the queue is read,
        // so a press already waiting can begin a new touch in this same call.
        if (touch_.phase == TouchPhase::Ended || touch_.phase == TouchPhase::Canceled) active_ = false;
        else touch_.phase = TouchPhase::Stationary;
    }
    touch_.deltaPosition = {};
    while (!queue_.empty()) {
        Event e = queue_.front();
        bool ours = active_ && e.finger == touch_.fingerId;
        switch (e.kind) {
            case Event::Kind::Down:
                if (!active_) {
                    touch_ = Touch{e.finger, TouchPhase::Began, e.position, {}};
                    active_ = true;
                    queue_.pop_front();
                    return;  // the press shows alone this frame; later events wait
                }
                queue_.pop_front();
                break;
            case Event::Kind::Move:
                if (ours) {
                    // Moves add up: from (10, 10) to (12, 10) and then (15, 10) in one frame gives
                    // a delta of (5, 0).
                    touch_.deltaPosition += e.position - touch_.position;
                    touch_.position = e.position;
                    if (touch_.deltaPosition != Vec2{}) touch_.phase = TouchPhase::Moved;
                }
                queue_.pop_front();
                break;
            case Event::Kind::Up:
            case Event::Kind::Cancel:
                // Another finger's lift or cancel must not end the tracked touch.
                if (!ours) {
                    queue_.pop_front();
                    break;
                }
                if (e.kind == Event::Kind::Up) {
                    touch_.deltaPosition += e.position - touch_.position;
                    touch_.position = e.position;
                    touch_.phase = TouchPhase::Ended;
                } else {
                    touch_.phase = TouchPhase::Canceled;
                }
                queue_.pop_front();
                return;
        }
    }
}

}  // namespace fm
