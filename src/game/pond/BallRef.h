#pragma once
// A reference to one life of a pond body. Pooled bodies are reused, so a handle alone would still
// resolve after the body went back to the pool and came out as a new duck; the life serial (bumped by
// Ball::Init) and the active flag tell that apart. Get() is null for anything but the same live life.
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/pond/Ball.h"

namespace fm {

class BallRef {
public:
    BallRef() = default;
    BallRef(Ball* ball) { Reset(ball); }
    void Reset(Ball* ball = nullptr) {
        ref_.Reset(ball);
        serial_ = ball ? ball->Serial() : 0;
    }
    Ball* Get() const {
        Ball* ball = ref_.Get();
        if (!ball || ball->Serial() != serial_ || !ball->gameObject()->ActiveInHierarchy()) return nullptr;
        return ball;
    }
    // Whether this names `ball` in its current life.
    bool Is(const Ball* ball) const { return ball && Get() == ball; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    Ref<Ball> ref_;
    uint32_t serial_ = 0;
};

}  // namespace fm
