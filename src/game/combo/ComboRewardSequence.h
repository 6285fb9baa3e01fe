#pragma once
// The combo reward from its start to its settlement: the row swells to the middle with its tip, the pond
// is cleared body by body, a grid of reward ducks falls in and every tap on one is a reward point, and
// when the last is gone the points are paid into the score in small steps before the game music comes
// back. Every step is a task of the combo's object, dropped with it.
#include "engine/Math.h"
#include "engine/Task.h"

namespace fm {

class GameCombo;

class ComboRewardSequence {
public:
    static Task<void> Run(GameCombo& combo);
    static Task<void> CreateRewardDuck(GameCombo& combo, Vec2 pos);
    static Task<void> Settlement(GameCombo& combo);
};

}  // namespace fm
