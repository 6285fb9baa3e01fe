/*
 * Stands in for a device by keeping, per player, one own voice and a list of one-shots, each with
 * the seconds it has left. Requests change those voices and append an event; Advance counts the
 * time down and drops what has ended. IsPlaying and Sounding read the voices, while EventsOf
 * searches the log. Time moves only through Advance, so without it a sound never ends.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Log.h"

namespace fm {

RecordingAudioBackend::RecordingAudioBackend(std::function<uint64_t()> frameClock) : frameClock_(std::move(frameClock)) {}

std::shared_ptr<AudioClip> RecordingAudioBackend::LoadClip(const std::string& key, const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Error("audio clip {}: file {} missing", key, file.string());
        return nullptr;
    }
    std::string ext = file.extension().string();
    // tolower needs a non-negative value, hence unsigned char; .WAV and .wav are then treated
    // alike.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    // With length 0, a sound that does not loop counts as playing until the next Advance.
    if (ext != ".wav") return std::make_shared<AudioClip>(key, 0.0f);  // length unknown without decoding

    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &format, &buffer, &bytes)) {
        Log::Error("audio clip {}: {} cannot be read ({})", key, file.string(), SDL_GetError());
        return nullptr;
    }
    // Only the size and format are needed from here on, and both are held outside the buffer.
    SDL_FreeWAV(buffer);
    // 16-bit stereo takes 4 bytes a frame, so 176400 bytes at 44100 Hz give 1 second. A zero frame
    // size or rate gives length 0 instead of a division by zero.
    int frameBytes = (SDL_AUDIO_BITSIZE(format.format) / 8) * format.channels;
    float length = (frameBytes > 0 && format.freq > 0) ? static_cast<float>(bytes / frameBytes) / format.freq : 0.0f;
    return std::make_shared<AudioClip>(key, length);
}

int RecordingAudioBackend::AddPlayer(const std::string& name, AudioPlayerKind) {
    Player p;
    p.name = name;
    p.live = true;
    players_.push_back(std::move(p));
    return static_cast<int>(players_.size()) - 1;
}

// Blanks the slot but keeps it, so other ids stay valid. No Stop event is recorded, and past
// events remain, since they carry the name.
void RecordingAudioBackend::RemovePlayer(int player) {
    if (Player* p = Find(player)) *p = Player{};
}

RecordingAudioBackend::Player* RecordingAudioBackend::Find(int player) {
    if (shutDown_ || player < 0 || player >= static_cast<int>(players_.size()) || !players_[player].live) return nullptr;
    return &players_[player];
}

const RecordingAudioBackend::Player* RecordingAudioBackend::Find(int player) const {
    return const_cast<RecordingAudioBackend*>(this)->Find(player);
}

// Stamps the event with the current frame, or 0 when no clock was given.
void RecordingAudioBackend::Record(const Player& p, AudioEvent::Kind kind, std::string clip, float volume, float pitch,
                                   bool loop) {
    events_.push_back({frameClock_ ? frameClock_() : 0, p.name, kind, std::move(clip), volume, pitch, loop});
}

void RecordingAudioBackend::Play(int player, const std::shared_ptr<AudioClip>& clip, const AudioPlaySettings& s) {
    Player* p = Find(player);
    if (!p || !clip) return;
    // There is one own voice, so a new Play replaces it and starts from the full length; one-shots
    // are untouched.
    p->hasOwn = true;
    p->own = {clip->Key(), clip->Length(), s.loop};
    p->pitch = s.pitch;
    Record(*p, AudioEvent::Kind::Play, clip->Key(), s.volume, s.pitch, s.loop);
}

void RecordingAudioBackend::PlayOneShot(int player, const std::shared_ptr<AudioClip>& clip, const AudioPlaySettings& s) {
    Player* p = Find(player);
    if (!p || !clip) return;
    p->oneShots.push_back({clip->Key(), clip->Length(), false});
    Record(*p, AudioEvent::Kind::PlayOneShot, clip->Key(), s.volume, s.pitch, false);
}

void RecordingAudioBackend::Stop(int player) {
    Player* p = Find(player);
    if (!p) return;
    p->hasOwn = false;
    p->oneShots.clear();
    // Recorded even if nothing was sounding, so the log shows requests, not changes.
    Record(*p, AudioEvent::Kind::Stop, "", 0, p->pitch, false);
}

void RecordingAudioBackend::SetVolume(int player, float volume) {
    // Volume is logged but not stored: a player at volume 0 still counts as playing.
    if (Player* p = Find(player)) Record(*p, AudioEvent::Kind::Volume, "", volume, p->pitch, false);
}

void RecordingAudioBackend::SetPitch(int player, float pitch) {
    Player* p = Find(player);
    if (!p) return;
    p->pitch = pitch;
    Record(*p, AudioEvent::Kind::Pitch, "", 0, pitch, false);
}

bool RecordingAudioBackend::IsPlaying(int player) const {
    const Player* p = Find(player);
    return p && (p->hasOwn || !p->oneShots.empty());
}

void RecordingAudioBackend::Advance(float dt) {
    for (Player& p : players_) {
        if (!p.live) continue;
        // Faster play uses up more clip: at pitch 2, a step of 0.5 seconds takes 1 second, so a
        // 3-second clip ends on the third step.
        float played = dt * p.pitch;
        // A looping clip is not counted down and lasts until Stop, another Play or removal.
        if (p.hasOwn && !p.own.loop) {
            p.own.remaining -= played;
            if (p.own.remaining <= 0) p.hasOwn = false;
        }
        for (Voice& v : p.oneShots) v.remaining -= played;
        std::erase_if(p.oneShots, [](const Voice& v) { return v.remaining <= 0; });
    }
}

// Matches by name, so players sharing a name have their events returned together, in the order
// recorded.
std::vector<AudioEvent> RecordingAudioBackend::EventsOf(std::string_view player) const {
    std::vector<AudioEvent> out;
    for (const AudioEvent& e : events_)
        if (e.player == player) out.push_back(e);
    return out;
}

std::vector<AudioEvent> RecordingAudioBackend::EventsOf(std::string_view player, AudioEvent::Kind kind) const {
    std::vector<AudioEvent> out;
    for (const AudioEvent& e : events_)
        if (e.player == player && e.kind == kind) out.push_back(e);
    return out;
}

std::vector<std::string> RecordingAudioBackend::Sounding(std::string_view player) const {
    std::vector<std::string> out;
    // Walks the slots directly instead of through Find, since callers give a name and several live
    // players may share it.
    for (const Player& p : players_) {
        if (!p.live || p.name != player) continue;
        if (p.hasOwn) out.push_back(p.own.clip);
        for (const Voice& v : p.oneShots) out.push_back(v.clip);
    }
    return out;
}

}  // namespace fm
