#pragma once
// Sound effects and music: one named entry point per sound, so callers never pass clips. Three players:
// overlapping one-shot effects, one looping effect (the typing sound) and the music (which also plays the
// combo-reward jingle as a one-shot). The clip lists are data: each entry is an asset key, and the entry
// points fix which index they play.
#include <memory>
#include <string>
#include <vector>

#include "data/SingleBehaviour.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"

namespace fm {

class AudioControl : public SingleBehaviour<AudioControl> {
public:
    // Music clips: 0 and 1 game music, 2 home, 3 story, 4 combo-reward jingle.
    std::vector<std::string> musicClipKeys;
    // Sound clips by index; index 2 is not used by any entry point and stays empty.
    std::vector<std::string> soundClipKeys;

    AudioControl();
    // Fields "musicClips" and "soundClips": lists of asset keys replacing the defaults.
    void ReadFields(JsonReader& fields) override;
    void Awake() override;

    AudioPlayer* soundSource() { return soundSource_.get(); }
    AudioPlayer* soundSourceLoop() { return soundSourceLoop_.get(); }
    AudioPlayer* musicSource() { return musicSource_.get(); }

    // Sound effects, each once on top of whatever sounds.
    void PlaySound_MergeDuck() { PlaySound(0); }
    void PlaySound_MergeRing() { PlaySound(1); }
    void PlaySound_GameOver() { PlaySound(3); }
    void PlaySound_GetProp() { PlaySound(4); }
    void PlaySound_ClickBtn() { PlaySound(5); }
    void PlaySound_MsgOver() { PlaySound(7); }
    // One of three splashes, so a pond full of settling rings does not sound like a machine.
    void PlaySound_RingReady();
    void PlaySound_ComboReach() { PlaySound(11); }
    void PlaySound_ClickBtnError() { PlaySound(12); }
    void PlaySound_LevelSuccess() { PlaySound(13); }
    void PlaySound_LevelFinalSuccess() { PlaySound(14); }
    void PlaySound_DuckDie() { PlaySound(15); }
    void PlaySound_Bomb() { PlaySound(16); }
    void PlaySound_BossWarning() { PlaySound(17); }
    void PlaySound_BossObjShow() { PlaySound(18); }
    void PlaySound(int clip);

    // The looping effect: the typing sound while a story message is being written out.
    void PlaySound_InputMsg() { PlaySoundLoop(6); }
    void StopSound_InputMsg() { StopSoundLoop(); }
    void PlaySoundLoop(int clip);
    void StopSoundLoop();

    // Music. PlayMusic leaves a clip that the player already has running; any other clip starts at
    // normal speed.
    void PlayMusic(int clip);
    // Game music 1 has 31 chances in 100, game music 0 the rest.
    void PlayMusic_GameBgm();
    void PlayMusic_Home() { PlayMusic(2); }
    void PlayMusic_Story() { PlayMusic(3); }
    // The jingle goes over the music player without becoming its clip.
    void PlayMusic_Reward() { PlayMusinOnShot(4); }
    // Stops and forgets the clip, so the next PlayMusic starts even the same clip from its beginning.
    void StopMusic();
    void PlayMusinOnShot(int clip);
    void UpdateMusicPlaySpeed(float v);

    // Settings sliders: applied to the players and kept in the player data.
    void UpdateSoundVolume(float v);
    void UpdateMusicVolume(float v);

private:
    void EnsurePlayers();
    // The clip at `index` of a list; nullptr (logged) for an index without a clip or a clip that failed.
    std::shared_ptr<AudioClip> ClipAt(const std::vector<std::string>& keys, int index, const char* list);

    std::unique_ptr<AudioPlayer> soundSource_;
    std::unique_ptr<AudioPlayer> soundSourceLoop_;
    std::unique_ptr<AudioPlayer> musicSource_;
};

}  // namespace fm
