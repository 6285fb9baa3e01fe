#pragma once
// Our own small mixer for the sounds whose play speed changes while they sound (the music): SDL2_mixer
// plays chunks only at their recorded speed, so these voices are resampled here (linear interpolation)
// and handed to it through its music hook.
//
// Threads: Mix runs on the audio thread; everything else on the main thread. Finished voices are only
// marked on the audio thread and dropped by Retire on the main thread, so the last reference to a clip
// is never released where the device lock is held.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace fm {

// Interleaved stereo 16-bit samples owned by whoever `owner` keeps alive.
struct StereoPcm {
    std::shared_ptr<const void> owner;
    const int16_t* samples = nullptr;
    int frames = 0;
};

class SpeedMixer {
public:
    // Replaces the track's own voice (the looping music) with `pcm`, from its start.
    void Play(int track, StereoPcm pcm, float volume, float speed, bool loop);
    // Adds a voice that plays once on the track, at the track's speed.
    void PlayOneShot(int track, StereoPcm pcm, float volume, float speed);
    // Silences the track's own voice and its one-shots.
    void Stop(int track);
    void SetVolume(int track, float volume);
    void SetSpeed(int track, float speed);
    bool IsPlaying(int track) const;

    // Adds every voice into `out` (interleaved stereo, `frames` frames), saturating at full scale.
    void Mix(int16_t* out, int frames);
    // Drops the voices that have finished.
    void Retire();

private:
    struct Voice {
        int track = 0;
        bool own = false;
        StereoPcm pcm;
        double position = 0;  // in frames, fractional
        float volume = 1;     // the one-shot's own scale times the track volume at its start
        bool loop = false;
        bool finished = false;
    };
    struct Track {
        float volume = 1;
        float speed = 1;
    };
    Track& TrackOf(int track);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<Track> tracks_;
    std::vector<float> scratch_;  // audio thread only
};

}  // namespace fm
