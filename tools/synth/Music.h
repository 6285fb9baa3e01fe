#pragma once
// The game's music: two game loops, the home loop, the story loop and the combo-reward jingle.
#include "Track.h"

namespace synth {

Track GameMusicA();
Track GameMusicB();
Track HomeMusic();
Track StoryMusic();
Track RewardJingle();

}  // namespace synth
