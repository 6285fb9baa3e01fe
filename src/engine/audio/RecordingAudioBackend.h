#pragma once
// The silent backend: nothing reaches a device, but every request is recorded with the frame it came in,
// and the sounds are timed by their clip lengths so that IsPlaying tells the truth. WAV files are opened
// to learn their length, so a missing or broken clip is reported just as on a device.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEvent.h"

namespace fm {

class RecordingAudioBackend : public AudioBackend {
public:
    // `frameClock` stamps each event; it is the App's frame count in the game.
    explicit RecordingAudioBackend(std::function<uint64_t()> frameClock);

    const char* Name() const override { return "silent"; }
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
    void Shutdown() override { shutDown_ = true; }
    void SetPaused(bool paused) override { paused_ = paused; }
    bool Paused() const override { return paused_; }

    const std::vector<AudioEvent>& Events() const { return events_; }
    // The events of one player, optionally only of one kind.
    std::vector<AudioEvent> EventsOf(std::string_view player) const;
    std::vector<AudioEvent> EventsOf(std::string_view player, AudioEvent::Kind kind) const;
    void ClearEvents() { events_.clear(); }
    // Keys of the clips a player sounds now: its own clip first, then its one-shots.
    std::vector<std::string> Sounding(std::string_view player) const;

private:
    struct Voice {
        std::string clip;
        float remaining = 0;  // seconds of clip left at normal speed
        bool loop = false;
    };
    struct Player {
        std::string name;
        bool live = false;
        bool hasOwn = false;
        Voice own;
        std::vector<Voice> oneShots;
        float pitch = 1;
    };

    Player* Find(int player);
    const Player* Find(int player) const;
    void Record(const Player& p, AudioEvent::Kind kind, std::string clip, float volume, float pitch, bool loop);

    std::function<uint64_t()> frameClock_;
    std::vector<Player> players_;
    std::vector<AudioEvent> events_;
    bool shutDown_ = false;
    bool paused_ = false;
};

}  // namespace fm
