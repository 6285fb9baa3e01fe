#pragma once
// A sound loaded once and shared by every player that plays it. The backend that loaded it keeps the
// samples; the clip itself only carries what callers may ask about.
#include <string>

namespace fm {

class AudioClip {
public:
    AudioClip(std::string key, float lengthSeconds) : key_(std::move(key)), length_(lengthSeconds) {}
    virtual ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The asset key it was loaded by ("Assets/Audio/click.wav").
    const std::string& Key() const { return key_; }
    // Seconds at normal speed; 0 when the file did not say.
    float Length() const { return length_; }

private:
    std::string key_;
    float length_;
};

}  // namespace fm
