/*
 * Mixes any number of voices into a 16-bit stereo stream, each read at its track's speed. The
 * public calls and Mix, which runs on the audio thread, share the voices and tracks under one
 * mutex. Voices that stop or run out are only marked finished; Retire removes them later, away
 * from the audio thread.
 */
#include "engine/audio/SpeedMixer.h"

#include <algorithm>
#include <cmath>

namespace fm {

// Call with the mutex held and a track of 0 or more; growing may move the tracks, so do not keep
// the reference.
SpeedMixer::Track& SpeedMixer::TrackOf(int track) {
    if (track >= static_cast<int>(tracks_.size())) tracks_.resize(track + 1);
    return tracks_[track];
}

void SpeedMixer::Play(int track, StereoPcm pcm, float volume, float speed, bool loop) {
    // Mix relies on at least one frame, both for its reads and for wrapping a loop.
    if (track < 0 || !pcm.samples || pcm.frames <= 0) return;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.track == track && v.own) v.finished = true;
    Track& t = TrackOf(track);
    t.volume = volume;
    t.speed = speed;
    // The voice's own volume is 1 because Mix multiplies by the track's volume.
    voices_.push_back({track, true, std::move(pcm), 0, 1, loop, false});
}

void SpeedMixer::PlayOneShot(int track, StereoPcm pcm, float volume, float speed) {
    if (track < 0 || !pcm.samples || pcm.frames <= 0) return;
    std::lock_guard lock(mutex_);
    Track& t = TrackOf(track);
    // Speed belongs to the track, so this also changes the voices already sounding on it.
    t.speed = speed;
    // The one-shot's scale is kept relative to the track so a later volume change applies to it too.
    float scale = t.volume > 0 ? std::min(1.0f, volume / t.volume) : 0.0f;
    voices_.push_back({track, false, std::move(pcm), 0, scale, false, false});
}

void SpeedMixer::Stop(int track) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.track == track) v.finished = true;
}

void SpeedMixer::SetVolume(int track, float volume) {
    if (track < 0) return;
    std::lock_guard lock(mutex_);
    TrackOf(track).volume = volume;
}

void SpeedMixer::SetSpeed(int track, float speed) {
    if (track < 0) return;
    std::lock_guard lock(mutex_);
    TrackOf(track).speed = speed;
}

bool SpeedMixer::IsPlaying(int track) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [track](const Voice& v) { return v.track == track && !v.finished; });
}

void SpeedMixer::Mix(int16_t* out, int frames) {
    std::lock_guard lock(mutex_);
    if (voices_.empty()) return;
    // Summed as floats so that loud voices can pass the 16-bit range and be clamped once, after
    // everything is added.
    std::vector<float>& acc = scratch_;
    acc.assign(static_cast<size_t>(frames) * 2, 0.0f);  // keeps its capacity: no allocation per callback
    for (Voice& v : voices_) {
        if (v.finished) continue;
        // The track exists, since both play calls go through TrackOf before adding a voice.
        const Track& t = tracks_[v.track];
        const float gain = t.volume * v.volume;
        const int n = v.pcm.frames;
        const int16_t* s = v.pcm.samples;
        for (int i = 0; i < frames; ++i) {
            // The position counts source frames with a fraction: at speed 1.5 it goes 0, 1.5, 3.
            int a = static_cast<int>(v.position);
            float frac = static_cast<float>(v.position - a);
            // A looping voice reads across its end into its start, so the join is as smooth as the clip.
            int b = a + 1 < n ? a + 1 : (v.loop ? 0 : a);
            for (int c = 0; c < 2; ++c) {
                float x = s[a * 2 + c] + (s[b * 2 + c] - s[a * 2 + c]) * frac;
                acc[i * 2 + c] += x * gain;
            }
            v.position += t.speed;
            if (v.position >= n) {
                if (!v.loop) {
                    v.finished = true;
                    break;
                }
                // Keeps the overshoot so the loop stays in time: 100.5 in a 100-frame clip becomes
                // 0.5.
                v.position = std::fmod(v.position, static_cast<double>(n));
            }
        }
    }
    for (size_t i = 0; i < acc.size(); ++i) {
        // Adds to what the stream already holds; 30000 plus 10000 is cut to 32767 instead of
        // wrapping.
        float mixed = static_cast<float>(out[i]) + acc[i];
        out[i] = static_cast<int16_t>(std::clamp(std::lround(mixed), -32768L, 32767L));
    }
}

void SpeedMixer::Retire() {
    // Dropping the last hold on a clip frees its chunk, which takes the mixer's audio lock. The
    // audio thread holds that lock while Mix waits for mutex_, so freeing under mutex_ could leave
    // both threads stuck.
    std::vector<Voice> dropped;  // released after the lock, on this (main) thread
    {
        std::lock_guard lock(mutex_);
        auto finished = std::stable_partition(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.finished; });
        std::move(finished, voices_.end(), std::back_inserter(dropped));
        voices_.erase(finished, voices_.end());
    }
}

}  // namespace fm
