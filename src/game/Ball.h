#pragma once
// Base of every pond body. Only the kind is here so far; the life cycle and movement come with the pond.
#include "engine/Behaviour.h"

namespace fm {

class Ball : public Behaviour {
public:
    enum class BallType : int32_t { Duck = 0, Ring = 1, Bomb = 2, Meteorite = 3, Equip = 4 };
    BallType ballType = BallType::Duck;
};

}  // namespace fm
