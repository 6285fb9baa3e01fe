#pragma once
// Plays a frame animation that is chosen at run time on the picture of its object. A duck draws a new
// look at every life, so its pictures need their animation replaced after the template was built.
// (The engine's Animator reads its animation once from the template.)
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/gfx/AnimationSet.h"

namespace fm {

class PictureHolder;

class SwapAnimator : public Behaviour {
public:
    float speed = 1.0f;

    // Plays the default state of `set` from its first frame; null stops and keeps the picture.
    void SetAnimation(std::shared_ptr<const AnimationSet> set);
    const std::shared_ptr<const AnimationSet>& Animation() const { return set_; }
    bool IsPlaying() const { return state_ != nullptr; }
    int CurrentFrame() const { return frame_; }

    void Update(float dt) override;

private:
    void ShowFrame();

    std::shared_ptr<const AnimationSet> set_;
    const AnimationState* state_ = nullptr;
    float time_ = 0;
    int frame_ = 0;
};

}  // namespace fm
