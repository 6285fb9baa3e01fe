/*
 * Runs a clock over the frames of one state and hands the current frame's key to a PictureHolder
 * on the same object. Play picks the state and resets the clock, Update moves it through Advance,
 * and ShowFrame passes on the picture.
 */
#include "engine/gfx/Animator.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/gfx/PictureHolder.h"

namespace fm {

void Animator::ReadFields(JsonReader& fields) {
    animation = fields.String("animation", animation);
    firstState_ = fields.String("state", firstState_);
    speed = fields.Float("speed", speed);
    playOnStart = fields.Bool("playOnStart", playOnStart);
}

bool Animator::EnsureLoaded() {
    if (!loaded_) {
        // Set before loading, so a set that failed to load is not asked for again.
        loaded_ = true;
        set_ = animation.empty() ? nullptr : AnimationSet::Load(animation);
        for (auto& b : Object().Behaviours())
            if (auto* holder = BehaviourCast<PictureHolder>(b.get())) {
                target_ = holder;
                break;
            }
    }
    return set_ != nullptr;
}

void Animator::Start() {
    // A state already chosen through Play before Start is kept.
    if (playOnStart && !playing_ && EnsureLoaded()) Play(firstState_.empty() ? set_->defaultState : firstState_);
}

bool Animator::Play(const std::string& state) {
    if (!EnsureLoaded()) return false;
    const AnimationState* s = set_->Find(state);
    if (!s) {
        Log::Error("animation \"{}\" has no state \"{}\"", animation, state);
        return false;
    }
    // Points into set_, which keeps the state alive.
    current_ = s;
    state_ = state;
    time_ = 0;
    frame_ = 0;
    playing_ = true;
    ShowFrame();
    return true;
}

void Animator::Update(float dt) { Advance(dt); }

void Animator::Advance(float dt) {
    if (!playing_ || !current_) return;
    time_ += dt * speed;
    int count = static_cast<int>(current_->frames.size());
    int index = static_cast<int>(std::floor(time_ * current_->frameRate));
    if (current_->loop) {
        // The second modulo handles a negative speed: with 4 frames, index -1 becomes (-1 + 4) % 4
        // = 3.
        frame_ = ((index % count) + count) % count;
    } else if (index >= count) {
        frame_ = count - 1;
        playing_ = false;
        ShowFrame();
        // A listener may call Play, which overwrites state_, so it gets a copy; no member is used
        // after the call.
        std::string ended = state_;
        onEnd.Invoke(ended);
        return;
    } else {
        frame_ = std::max(0, index);
    }
    ShowFrame();
}

void Animator::ShowFrame() {
    if (target_ && current_) target_->SetPicture(current_->frames[frame_]);
}

}  // namespace fm
