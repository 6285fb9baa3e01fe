#pragma once
// Plays named frame-animation states on the picture of its object (a sprite or a UI image).
// A state that does not loop stops on its last frame and reports its end once through `onEnd`; a looping
// state plays until another is chosen. `speed` multiplies the frame rate (0 pauses).
// Template fields: animation (key of the JSON file), state (first state; default: the file's default),
// speed, playOnStart.
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/gfx/AnimationSet.h"
#include "engine/CallbackList.h"

namespace fm {

class PictureHolder;

class Animator : public Behaviour {
public:
    std::string animation;
    float speed = 1.0f;
    bool playOnStart = true;

    // Called with the state's name when a non-looping state reaches its end.
    CallbackList<const std::string&> onEnd;

    // Starts `state` from its first frame. An unknown state is logged and changes nothing.
    bool Play(const std::string& state);
    void Stop() { playing_ = false; }
    const std::string& CurrentState() const { return state_; }
    bool IsPlaying() const { return playing_; }
    int CurrentFrame() const { return frame_; }
    // Seconds into the current state.
    float StateTime() const { return time_; }

    void ReadFields(JsonReader& fields) override;
    void Start() override;
    void Update(float dt) override;

    // Advances by `dt` seconds of frame time (Update does this).
    void Advance(float dt);

private:
    bool EnsureLoaded();
    void ShowFrame();

    std::shared_ptr<const AnimationSet> set_;
    const AnimationState* current_ = nullptr;
    PictureHolder* target_ = nullptr;
    std::string state_;
    std::string firstState_;
    float time_ = 0;
    int frame_ = 0;
    bool playing_ = false;
    bool loaded_ = false;
};

}  // namespace fm
