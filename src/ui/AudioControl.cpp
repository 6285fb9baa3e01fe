/*
 * Plays sounds and music by number: an index picks a key from a list, ClipAt has the AudioModule
 * load it, and one of three players plays it. One player is for single effects, one for a looping
 * effect and one for music. The public calls make sure the players exist before using them, so
 * they do not depend on Awake having run.
 */
#include "ui/AudioControl.h"

#include "data/GameData.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/audio/AudioModule.h"

namespace fm {
namespace {
std::string SoundKey(const char* name) { return std::string("Assets/Audio/sound/") + name + ".wav"; }
std::string MusicKey(const char* name) { return std::string("Assets/Audio/music/") + name + ".wav"; }
}  // namespace

AudioControl::AudioControl() {
    musicClipKeys = {MusicKey("gameBgm_1"), MusicKey("gameBgm_2"), MusicKey("homeBgm"), MusicKey("storyBgm"),
                     MusicKey("rewardJingle")};
    // A clip's number is its position, counted from 0: gameOver is 3 and the ringReady clips are 8
    // to 10. Inserting or removing an entry shifts the numbers after it.
    soundClipKeys = {SoundKey("mergeDuck"),   SoundKey("mergeRing"),     "",
                     SoundKey("gameOver"),    SoundKey("getProp"),       SoundKey("clickBtn"),
                     SoundKey("inputMsg"),    SoundKey("msgOver"),       SoundKey("ringReady_1"),
                     SoundKey("ringReady_2"), SoundKey("ringReady_3"),   SoundKey("comboReach"),
                     SoundKey("clickBtnError"), SoundKey("levelSuccess"), SoundKey("levelFinalSuccess"),
                     SoundKey("duckDie"),     SoundKey("bomb"),          SoundKey("bossWarning"),
                     SoundKey("bossObjShow")};
}

void AudioControl::ReadFields(JsonReader& fields) {
    // A template's list replaces the whole default list, so it must keep the same order.
    if (fields.Has("musicClips")) musicClipKeys = fields.StringArray("musicClips");
    if (fields.Has("soundClips")) soundClipKeys = fields.StringArray("soundClips");
}

void AudioControl::Awake() {
    gameObject()->dontDestroyOnLoad = true;
    EnsurePlayers();
}

void AudioControl::EnsurePlayers() {
    // The music player is created last, so when it is set the other two exist as well.
    if (musicSource_) return;
    AudioModule& audio = AudioModule::Of(App::Current());
    soundSource_ = audio.CreatePlayer("soundSource", AudioPlayerKind::Effects);
    soundSourceLoop_ = audio.CreatePlayer("soundSourceLoop", AudioPlayerKind::Effects);
    soundSourceLoop_->SetLoop(true);
    musicSource_ = audio.CreatePlayer("musicSource", AudioPlayerKind::Music);
    musicSource_->SetLoop(true);
    // Full volume until the settings menu applies the saved volumes at start.
}

std::shared_ptr<AudioClip> AudioControl::ClipAt(const std::vector<std::string>& keys, int index, const char* list) {
    EnsurePlayers();
    // A bad index or an empty key is logged and gives null, which callers must test before
    // playing.
    if (index < 0 || index >= static_cast<int>(keys.size()) || keys[index].empty()) {
        Log::Error("AudioControl: no {} clip {}", list, index);
        return nullptr;
    }
    // The module loads each key once and keeps it, so the same index always gives the same clip, and
    // a missing file costs one log line, not one per play.
    return AudioModule::Of(App::Current()).LoadClip(keys[index]);
}

void AudioControl::PlaySound(int clip) {
    if (auto c = ClipAt(soundClipKeys, clip, "sound")) soundSource_->PlayOneShot(c);
}

// The upper bound is left out: the draw is 8, 9 or 10.
void AudioControl::PlaySound_RingReady() { PlaySound(Random::Range(8, 11)); }

void AudioControl::PlaySoundLoop(int clip) {
    auto c = ClipAt(soundClipKeys, clip, "sound");
    if (!c) return;
    // There is one looping player, so a new loop takes the place of the one before.
    soundSourceLoop_->SetClip(c);
    soundSourceLoop_->Play();
}

void AudioControl::StopSoundLoop() {
    EnsurePlayers();
    soundSourceLoop_->Stop();
}

void AudioControl::PlayMusic(int clip) {
    auto c = ClipAt(musicClipKeys, clip, "music");
    // Asking for the track already set leaves it playing from where it is, at its present speed.
    // This relies on ClipAt giving the same clip for the same index.
    if (!c || musicSource_->Clip() == c) return;
    musicSource_->SetClip(c);
    // Undoes a speed set by UpdateMusicPlaySpeed, so it does not carry over to the new track.
    musicSource_->SetPitch(1);
    musicSource_->Play();
}

void AudioControl::PlayMusic_GameBgm() {
    int draw = Random::Range(0, 100);
    // The draw runs from 0 to 99, and 0 to 30 are 31 of those values: track 1 comes up 31 times in
    // 100, track 0 the other 69.
    PlayMusic(draw <= 30 ? 1 : 0);
}

void AudioControl::StopMusic() {
    EnsurePlayers();
    musicSource_->Stop();
    // Without this, PlayMusic would take the stopped track for the current one and not start it
    // again.
    musicSource_->SetClip(nullptr);
}

void AudioControl::PlayMusinOnShot(int clip) {
    if (auto c = ClipAt(musicClipKeys, clip, "music")) musicSource_->PlayOneShot(c);
}

void AudioControl::UpdateMusicPlaySpeed(float v) {
    EnsurePlayers();
    musicSource_->SetPitch(v);
}

void AudioControl::UpdateSoundVolume(float v) {
    EnsurePlayers();
    soundSource_->SetVolume(v);
    soundSourceLoop_->SetVolume(v);
    GameData::Instance()->UpdateSoundVolume(v);
}

void AudioControl::UpdateMusicVolume(float v) {
    EnsurePlayers();
    musicSource_->SetVolume(v);
    GameData::Instance()->UpdateMusicVolume(v);
}

}  // namespace fm
