#pragma once
// What an audio player needs from the sound output. Two backends exist: SDL2_mixer on a real device and
// a silent one that records every request (headless runs and tests).
//
// Contract: every call comes from the main thread. Player ids come from AddPlayer and stay valid until
// RemovePlayer. After Shutdown every call is accepted and does nothing.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace fm {

enum class AudioPlayerKind {
    // Overlapping one-shots and one own clip; a pitch change takes effect at the next play.
    Effects,
    // One long clip (and the odd one-shot) whose play speed may change while it sounds.
    Music,
};

struct AudioPlaySettings {
    float volume = 1;  // 0..1, already multiplied by any one-shot scale
    float pitch = 1;   // play speed; 2 is an octave up and twice as fast
    bool loop = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* Name() const = 0;

    // nullptr, after logging why, when the file cannot be read as sound.
    virtual std::shared_ptr<AudioClip> LoadClip(const std::string& key, const std::filesystem::path& file) = 0;

    virtual int AddPlayer(const std::string& name, AudioPlayerKind kind) = 0;
    // Stops what the player sounds and forgets it.
    virtual void RemovePlayer(int player) = 0;

    // Starts `clip` from its beginning as the player's own sound, cutting the one it had.
    virtual void Play(int player, const std::shared_ptr<AudioClip>& clip, const AudioPlaySettings& settings) = 0;
    // Starts `clip` on top of whatever the player sounds; it ends by itself.
    virtual void PlayOneShot(int player, const std::shared_ptr<AudioClip>& clip, const AudioPlaySettings& settings) = 0;
    // Silences the player: its own clip and its one-shots.
    virtual void Stop(int player) = 0;
    // Applies to everything the player sounds now.
    virtual void SetVolume(int player, float volume) = 0;
    virtual void SetPitch(int player, float pitch) = 0;
    // True while its own clip or any of its one-shots still sounds.
    virtual bool IsPlaying(int player) const = 0;

    // Holds every sound where it is (the app is away: focus lost, minimised) or lets it go on.
    virtual void SetPaused(bool paused) {}
    virtual bool Paused() const { return false; }

    // Once per frame on the main thread: lets the backend retire finished sounds.
    virtual void Advance(float dt) {}
    // Called before the app tears down its scene; the device goes quiet.
    virtual void Shutdown() {}
};

}  // namespace fm
