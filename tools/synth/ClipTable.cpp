/*
 * Builds the fixed list that ties each output path to its label, its loop flag and the function
 * that renders it. The entries hold callables, so building the list makes no sound; a clip is
 * rendered when a caller invokes its render member. The loop flag is set by hand and has to agree
 * with the kind of Track the function returns, as it does for TypingLoop.
 */
#include "ClipTable.h"

#include "Effects.h"
#include "Music.h"

namespace synth {

const std::vector<ClipEntry>& Clips() {
    // Built once, on the first call, and kept until the program ends, so callers can hold the
    // returned reference. Position is not the labelled number: "sound 3" sits at index 2. The
    // lambdas bind the zero-based variant, so ringReady_1 gets variant 0.
    static const std::vector<ClipEntry> clips = {
        {"sound/mergeDuck.wav", "sound 0: a duck rescued", false, MergeDuckSound},
        {"sound/mergeRing.wav", "sound 1: rings merge", false, MergeRingSound},
        {"sound/gameOver.wav", "sound 3: game over", false, GameOverSound},
        {"sound/getProp.wav", "sound 4: slow motion", false, GetPropSound},
        {"sound/clickBtn.wav", "sound 5: button", false, ClickSound},
        {"sound/inputMsg.wav", "sound 6: typing (loop)", true, TypingLoop},
        {"sound/msgOver.wav", "sound 7: message done", false, MessageDoneSound},
        {"sound/ringReady_1.wav", "sound 8: ring settles", false, [] { return RingReadySound(0); }},
        {"sound/ringReady_2.wav", "sound 9: ring settles", false, [] { return RingReadySound(1); }},
        {"sound/ringReady_3.wav", "sound 10: ring settles", false, [] { return RingReadySound(2); }},
        {"sound/comboReach.wav", "sound 11: combo full", false, ComboSound},
        {"sound/clickBtnError.wav", "sound 12: locked", false, ErrorSound},
        {"sound/levelSuccess.wav", "sound 13: level won", false, LevelSuccessSound},
        {"sound/levelFinalSuccess.wav", "sound 14: run over", false, FinalSuccessSound},
        {"sound/duckDie.wav", "sound 15: duck drowns", false, DuckDieSound},
        {"sound/bomb.wav", "sound 16: blast", false, BlastSound},
        {"sound/bossWarning.wav", "sound 17: boss warning", false, BossWarningSound},
        {"sound/bossObjShow.wav", "sound 18: boss part shows", false, BossShowSound},
        {"music/gameBgm_1.wav", "music 0: game (loop)", true, GameMusicA},
        {"music/gameBgm_2.wav", "music 1: game (loop)", true, GameMusicB},
        {"music/homeBgm.wav", "music 2: home (loop)", true, HomeMusic},
        {"music/storyBgm.wav", "music 3: story (loop)", true, StoryMusic},
        {"music/rewardJingle.wav", "music 4: combo reward", false, RewardJingle},
    };
    return clips;
}

}  // namespace synth
