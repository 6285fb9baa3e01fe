/*
 * Advances a clock through one animation state and hands the current frame's picture to the first
 * PictureHolder on the same object.
 */
#include "engine/gfx/SwapAnimator.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/gfx/PictureHolder.h"

namespace fm {

void SwapAnimator::SetAnimation(std::shared_ptr<const AnimationSet> set) {
    set_ = std::move(set);
    state_ = set_ ? set_->Find(set_->defaultState) : nullptr;
    // A state without frames counts as not playing, which keeps Update from taking a remainder by
    // zero.
    if (state_ && state_->frames.empty()) state_ = nullptr;
    time_ = 0;
    frame_ = 0;
    ShowFrame();
}

void SwapAnimator::Update(float dt) {
    if (!state_) return;
    time_ += dt * speed;
    int count = static_cast<int>(state_->frames.size());
    int index = static_cast<int>(std::floor(time_ * state_->frameRate));
    // Looping also wraps backwards under negative speed: index -1 of 4 frames gives 3.
    frame_ = state_->loop ? ((index % count) + count) % count : std::min(std::max(index, 0), count - 1);
    ShowFrame();
}

void SwapAnimator::ShowFrame() {
    if (!state_) return;
    for (auto& b : Object().Behaviours())
        if (auto* holder = BehaviourCast<PictureHolder>(b.get())) {
            holder->SetPicture(state_->frames[frame_]);
            return;
        }
}

}  // namespace fm
