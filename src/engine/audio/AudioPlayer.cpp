/*
 * Forwards play, stop, volume and pitch requests to the shared backend under the id it got at
 * construction. Volume and pitch are also kept here, within their ranges, so the next Play or
 * PlayOneShot sends the current values along.
 */
#include "engine/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>

namespace fm {

// id_ is declared after backend_ and name_, so both are set by the time AddPlayer uses them.
AudioPlayer::AudioPlayer(std::shared_ptr<AudioBackend> backend, std::string name, AudioPlayerKind kind)
    : backend_(std::move(backend)), name_(std::move(name)), id_(backend_->AddPlayer(name_, kind)) {}

AudioPlayer::~AudioPlayer() { backend_->RemovePlayer(id_); }

void AudioPlayer::Play() {
    if (!clip_) return;
    backend_->Play(id_, clip_, {volume_, pitch_, loop_});
}

void AudioPlayer::Stop() { backend_->Stop(id_); }

void AudioPlayer::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    // A non-finite scale counts as 1; otherwise volume 0.5 with scale 0.4 asks the backend for
    // 0.2.
    float scale = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.0f, 1.0f) : 1.0f;
    backend_->PlayOneShot(id_, clip, {volume_ * scale, pitch_, false});
}

bool AudioPlayer::IsPlaying() const { return backend_->IsPlaying(id_); }

void AudioPlayer::SetVolume(float volume) {
    // A slider can hand over anything; NaN would silence the device for good, so it keeps the old value.
    if (!std::isfinite(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->SetVolume(id_, volume_);
}

void AudioPlayer::SetPitch(float pitch) {
    if (!std::isfinite(pitch)) return;
    pitch_ = std::clamp(pitch, 0.25f, 4.0f);
    backend_->SetPitch(id_, pitch_);
}

}  // namespace fm
