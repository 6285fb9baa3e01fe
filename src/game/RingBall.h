#pragma once
// The swim ring; its behaviour comes with the pond bodies.
#include "game/Ball.h"

namespace fm {

class RingBall : public Ball {};

}  // namespace fm
