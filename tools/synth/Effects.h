#pragma once
// The game's sound effects, one per action, so a player can tell by ear what just happened.
#include "Track.h"

namespace synth {

Track MergeDuckSound();    // a duck is rescued: a soft splash and a happy bubble
Track MergeRingSound();    // two rings merge: a round pop
Track GameOverSound();     // a falling three-note sigh
Track GetPropSound();      // slow motion starts: a shimmering glide down
Track ClickSound();        // a button: a short wooden tick
Track TypingLoop();        // a story message being typed (loops)
Track MessageDoneSound();  // a message finished: two soft dings
Track RingReadySound(int variant);  // a ring settles in the water: three different plops
Track ComboSound();        // the combo gauge is full: a bright rising chime
Track ErrorSound();        // a locked chapter: a low double buzz
Track LevelSuccessSound(); // a level won: a short fanfare
Track FinalSuccessSound(); // the run is over: a longer fanfare
Track DuckDieSound();      // a duck drowns: a sinking warble and bubbles
Track BlastSound();        // a bomb or meteorite explodes
Track BossWarningSound();  // the boss is coming: a two-tone horn
Track BossShowSound();     // a boss part rises out of the water

}  // namespace synth
