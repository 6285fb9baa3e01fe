#pragma once
// Sound on a real device through SDL2_mixer: Effects players share the mixer's channels (one channel per
// sounding clip, more channels opened when all are busy), Music players go through our SpeedMixer on the
// mixer's music hook so that their play speed can change while they sound.
//
// The device is opened as 44.1 kHz stereo 16-bit and SDL converts to whatever the hardware wants, so every
// loaded chunk is in that format and the SpeedMixer can read it directly.
#include <atomic>
#include <SDL_mixer.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SpeedMixer.h"

namespace fm {

class MixerAudioBackend : public AudioBackend {
public:
    // nullptr, after logging why, when there is no audio device.
    static std::shared_ptr<MixerAudioBackend> Open();
    ~MixerAudioBackend() override;

    const char* Name() const override { return "SDL2_mixer"; }
    std::shared_ptr<AudioClip> LoadClip(const std::string& key, const std::filesystem::path& file) override;
    int AddPlayer(const std::string& name, AudioPlayerKind kind) override;
    void RemovePlayer(int player) override;
    void Play(int player, const std::shared_ptr<AudioClip>& clip, const AudioPlaySettings& settings) override;
    void PlayOneShot(int player, const std::shared_ptr<AudioClip>& clip, const AudioPlaySettings& settings) override;
    void Stop(int player) override;
    void SetVolume(int player, float volume) override;
    void SetPitch(int player, float pitch) override;
    bool IsPlaying(int player) const override;
    void Advance(float dt) override;
    void SetPaused(bool paused) override;
    bool Paused() const override { return paused_; }
    void Shutdown() override;

    struct Device;  // the open mixer; closed when the backend and the last clip are gone

private:
    struct Player {
        bool live = false;
        AudioPlayerKind kind = AudioPlayerKind::Effects;
        float volume = 1;
        int ownChannel = -1;
    };
    MixerAudioBackend() = default;
    Player* Find(int player);
    const Player* Find(int player) const;
    // Starts the chunk on a free channel at the given volume; -1 (logged once) when none can be had.
    int PlayOnFreeChannel(Mix_Chunk* chunk, int loops, float volume);
    bool OwnsPlaying(int player, int channel) const;
    static void MusicHook(void* self, Uint8* stream, int bytes);

    std::shared_ptr<Device> device_;
    std::vector<Player> players_;
    std::vector<int> channelOwner_;     // player id that last started each channel, -1 for none
    std::vector<float> channelScale_;   // one-shot volume relative to its player's volume
    SpeedMixer music_;
    bool shutDown_ = false;
    bool loggedNoChannel_ = false;
    bool paused_ = false;
    std::atomic<bool> musicHeld_{false};  // read by the audio thread's music hook
};

}  // namespace fm
