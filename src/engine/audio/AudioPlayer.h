#pragma once
// One source of sound, in the manner of a speaker placed in the scene: it has its own clip (played,
// looped, stopped), plays one-shots on top of it, and its volume and pitch apply to all it sounds.
// Made by AudioModule::CreatePlayer; it falls silent when destroyed.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace fm {

class AudioPlayer {
public:
    AudioPlayer(std::shared_ptr<AudioBackend> backend, std::string name, AudioPlayerKind kind);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    const std::string& Name() const { return name_; }

    // Sets the player's own clip without starting it; nullptr leaves it with none.
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }

    // Starts the own clip from its beginning (again, if it already sounds). Nothing without a clip.
    void Play();
    // Silences the own clip and every one-shot of this player. The clip stays set.
    void Stop();
    // Plays `clip` once over whatever sounds, at this player's volume times `volumeScale`.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
    bool IsPlaying() const;

    // Whether the own clip starts over at its end. Takes effect at the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }

    // 0 (silent) to 1 (as recorded); values outside are clamped.
    void SetVolume(float volume);
    float Volume() const { return volume_; }

    // Play speed, which also shifts the pitch: 1 is as recorded. Clamped to [0.25, 4].
    void SetPitch(float pitch);
    float Pitch() const { return pitch_; }

private:
    std::shared_ptr<AudioBackend> backend_;
    std::string name_;
    int id_;
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    float pitch_ = 1;
};

}  // namespace fm
