/*
 * Plays sound through SDL2_mixer along two paths. Effects players get mixer channels, with
 * channelOwner_ and channelScale_ recording who started each channel and how loud it is relative
 * to its player. Music players go to music_, which MusicHook mixes into the output on SDL's audio
 * thread. Open must succeed before anything plays, and Shutdown turns later player calls into
 * no-ops by making Find return nullptr. The device is shared with the clips, so it closes when the
 * last holder is gone.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Log.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/audio/QuietAlsa.h"

namespace fm {
namespace {
constexpr int kRate = 44100;
constexpr int kChannelsAtStart = 16;
constexpr int kMaxChannels = 128;  // beyond this a burst of one-shots is noise, not sound
constexpr int kBytesPerFrame = 4;  // stereo 16-bit

// MIX_MAX_VOLUME is 128, so 0.5 gives 64; values outside 0..1 are clamped first.
int MixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Chunks are bound to the device, so each clip keeps the device open until it is freed.
class MixerClip : public AudioClip {
public:
    // 176400 bytes are 44100 stereo frames, which is one second. This holds because loading
    // converts every chunk to the device's format.
    MixerClip(std::string key, Mix_Chunk* chunk, std::shared_ptr<MixerAudioBackend::Device> device)
        : AudioClip(std::move(key), static_cast<float>(chunk->alen / kBytesPerFrame) / kRate),
          chunk_(chunk), device_(std::move(device)) {}
    // The body runs before device_ is released, so the chunks are freed while the mixer is still
    // open. Freeing a chunk also halts a channel playing it, so the sample vectors can go
    // afterwards.
    ~MixerClip() override {
        for (auto& [pitch, copy] : pitched_) Mixer().FreeChunk(copy.chunk);
        Mixer().FreeChunk(chunk_);
    }

    // The samples are not copied: the pointer leads into chunk_ and is good while the clip lives,
    // which is why the shared pointer goes with it.
    StereoPcm Pcm(const std::shared_ptr<AudioClip>& self) const {
        return {self, reinterpret_cast<const int16_t*>(chunk_->abuf), static_cast<int>(chunk_->alen / kBytesPerFrame)};
    }

    // Effects channels cannot change speed, so a pitched play uses a resampled copy made once per pitch.
    Mix_Chunk* At(float pitch) {
        // Pitches are told apart to a thousandth: 1.2504 uses the copy for 1250, and 1.0004 plays
        // the original.
        int key = static_cast<int>(std::lround(pitch * 1000));
        if (key == 1000) return chunk_;
        auto found = pitched_.find(key);
        if (found != pitched_.end()) return found->second.chunk;
        const auto* src = reinterpret_cast<const int16_t*>(chunk_->abuf);
        int frames = static_cast<int>(chunk_->alen / kBytesPerFrame);
        double step = key / 1000.0;
        // At pitch 2, 44100 frames shrink to 22050; at 0.5 they grow to 88200. A very short clip
        // keeps at least one frame.
        int outFrames = std::max(1, static_cast<int>(frames / step));
        Pitched& copy = pitched_[key];
        copy.samples.resize(static_cast<size_t>(outFrames) * 2);
        for (int i = 0; i < outFrames; ++i) {
            double pos = i * step;
            // Position 1.5 gives the mean of frames 1 and 2. Both indexes stop at the last frame,
            // so the end of the clip does not read past the buffer.
            int a = std::min(frames - 1, static_cast<int>(pos));
            int b = std::min(frames - 1, a + 1);
            double frac = pos - a;
            for (int c = 0; c < 2; ++c)
                copy.samples[i * 2 + c] = static_cast<int16_t>(src[a * 2 + c] + (src[b * 2 + c] - src[a * 2 + c]) * frac);
        }
        // The chunk points at these samples without copying them. The vector must not be resized
        // from here on; map nodes do not move, so later pitches leave it in place.
        copy.chunk = Mixer().QuickLoad_RAW(reinterpret_cast<Uint8*>(copy.samples.data()),
                                       static_cast<Uint32>(copy.samples.size() * sizeof(int16_t)));
        return copy.chunk ? copy.chunk : chunk_;
    }

private:
    struct Pitched {
        std::vector<int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* chunk_;
    std::map<int, Pitched> pitched_;
    std::shared_ptr<MixerAudioBackend::Device> device_;
};

// Gives nullptr for no clip and for a clip made by another backend; the play calls then do
// nothing.
MixerClip* AsMixerClip(const std::shared_ptr<AudioClip>& clip) { return dynamic_cast<MixerClip*>(clip.get()); }

// Stopping SDL's audio system waits for its device watcher to wake, up to a tenth of a second: on a
// machine without sound that was a tenth of a second on every start. After a failed open it is left
// running, idle, until the process ends (SDL_Quit stops it); a later failed open drops its own hold.
void KeepAudioSystemIdle() {
    static bool kept = false;
    // SDL counts its starts: the first failure leaves the count at 1, a second raises it to 2 and
    // this brings it back to 1.
    if (kept) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    kept = true;
}

}  // namespace

struct MixerAudioBackend::Device {
    ~Device() {
        // Undoes Open's steps in reverse order, so a Device may be made only after the audio
        // device has opened.
        Mixer().CloseAudio();
        Mixer().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

std::shared_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    std::string problem;
    if (!MixerLibrary::Open(problem)) {
        Log::Info("sound is off: {}", problem);
        return nullptr;
    }
    QuietAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("sound is off: audio could not start ({})", SDL_GetError());
        return nullptr;
    }
    Mixer().Init(MIX_INIT_OGG);
    // No allowed changes: SDL converts for the hardware, and our chunks stay in the format above.
    if (Mixer().OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        Log::Info("sound is off: no audio device ({})", SDL_GetError());
        Mixer().Quit();
        KeepAudioSystemIdle();
        return nullptr;
    }
    std::shared_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    backend->device_ = std::make_shared<Device>();
    // The mixer returns how many channels it really has, and both tables must match that number.
    // Owner -1 means no player has used the channel yet.
    int channels = Mixer().AllocateChannels(kChannelsAtStart);
    backend->channelOwner_.assign(channels, -1);
    backend->channelScale_.assign(channels, 1.0f);
    // Set once the tables are filled, because the audio thread may call the hook at once with this
    // bare pointer.
    Mixer().HookMusic(&MixerAudioBackend::MusicHook, backend.get());
    Log::Info("sound on {} ({} channels)", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", channels);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() { Shutdown(); }

void MixerAudioBackend::Shutdown() {
    if (shutDown_) return;
    // Set first, so the destructor's second call returns early.
    shutDown_ = true;
    Mixer().HookMusic(nullptr, nullptr);  // the hook points at this object; it must be gone before we are
    Mixer().HaltChannel(-1);
}

void MixerAudioBackend::MusicHook(void* self, Uint8* stream, int bytes) {
    auto* backend = static_cast<MixerAudioBackend*>(self);
    // Held music stays where it is; the stream arrives silent.
    if (backend->musicHeld_) return;
    // The mixer counts in bytes, music_ in frames: 4096 bytes are 1024 frames.
    backend->music_.Mix(reinterpret_cast<int16_t*>(stream), bytes / kBytesPerFrame);
}

void MixerAudioBackend::SetPaused(bool paused) {
    if (shutDown_ || paused == paused_) return;
    paused_ = paused;
    // The hook reads musicHeld_ on the audio thread, while paused_ filters out repeated calls
    // here. Paused channels still count as playing, so they are not handed to a new sound.
    musicHeld_ = paused;
    if (paused) Mixer().Pause(-1);
    else Mixer().Resume(-1);
}

std::shared_ptr<AudioClip> MixerAudioBackend::LoadClip(const std::string& key, const std::filesystem::path& file) {
    if (shutDown_) return nullptr;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Error("audio clip {}: file {} missing", key, file.string());
        return nullptr;
    }
    // The 1 makes the mixer close the file whether or not loading works. A file that cannot be
    // opened gives a null source, which ends as a null chunk below.
    Mix_Chunk* chunk = Mixer().LoadWAV_RW(SDL_RWFromFile(file.string().c_str(), "rb"), 1);
    if (!chunk) {
        Log::Error("audio clip {}: {} cannot be read ({})", key, file.string(), SDL_GetError());
        return nullptr;
    }
    // At least one whole frame is needed, since resampling reads frame "frames - 1".
    if (chunk->alen < kBytesPerFrame) {
        Mixer().FreeChunk(chunk);
        Log::Error("audio clip {}: {} holds no sound", key, file.string());
        return nullptr;
    }
    return std::make_shared<MixerClip>(key, chunk, device_);
}

int MixerAudioBackend::AddPlayer(const std::string&, AudioPlayerKind kind) {
    Player p;
    p.live = true;
    p.kind = kind;
    players_.push_back(p);
    // The id is the index in players_. Slots are not reused, so an old id cannot reach a newer
    // player.
    return static_cast<int>(players_.size()) - 1;
}

void MixerAudioBackend::RemovePlayer(int player) {
    if (!Find(player)) return;
    // Must come before the slot is reset, because Stop finds the player through Find, which
    // rejects a slot that is not live.
    Stop(player);
    players_[player] = Player{};
}

MixerAudioBackend::Player* MixerAudioBackend::Find(int player) {
    if (shutDown_ || player < 0 || player >= static_cast<int>(players_.size()) || !players_[player].live) return nullptr;
    return &players_[player];
}

const MixerAudioBackend::Player* MixerAudioBackend::Find(int player) const {
    return const_cast<MixerAudioBackend*>(this)->Find(player);
}

bool MixerAudioBackend::OwnsPlaying(int player, int channel) const {
    // The owner entry stays after a sound ends, so ownership counts only while the channel is
    // playing.
    return channel >= 0 && channel < static_cast<int>(channelOwner_.size()) && channelOwner_[channel] == player &&
           Mixer().Playing(channel);
}

int MixerAudioBackend::PlayOnFreeChannel(Mix_Chunk* chunk, int loops, float volume) {
    // Channels are only ever started from this thread, so a channel found idle here is still idle when
    // it starts; choosing it ourselves lets its volume be set before the first sample sounds.
    auto freeChannel = [this] {
        for (int ch = 0; ch < static_cast<int>(channelOwner_.size()); ++ch)
            if (!Mixer().Playing(ch)) return ch;
        return -1;
    };
    int ch = freeChannel();
    if (ch < 0 && static_cast<int>(channelOwner_.size()) < kMaxChannels) {
        // Channels double from 16 to 32, 64 and 128 as they run out; the sounds already playing go
        // on.
        int count = Mixer().AllocateChannels(std::min(kMaxChannels, static_cast<int>(channelOwner_.size()) * 2));
        channelOwner_.resize(count, -1);
        channelScale_.resize(count, 1.0f);
        ch = freeChannel();
    }
    if (ch < 0) {
        if (!loggedNoChannel_) Log::Info("sound skipped: all {} channels busy", channelOwner_.size());
        loggedNoChannel_ = true;
        return -1;
    }
    Mixer().Volume(ch, MixerVolume(volume));
    // Loops of -1 repeat without end and 0 plays once; the last -1 sets no time limit. The caller
    // records the owner once this succeeds.
    if (Mixer().PlayChannelTimed(ch, chunk, loops, -1) < 0) {
        Log::Error("sound could not start ({})", SDL_GetError());
        return -1;
    }
    return ch;
}

void MixerAudioBackend::Play(int player, const std::shared_ptr<AudioClip>& clip, const AudioPlaySettings& s) {
    Player* p = Find(player);
    MixerClip* mc = AsMixerClip(clip);
    if (!p || !mc) return;
    p->volume = s.volume;
    if (p->kind == AudioPlayerKind::Music) {
        music_.Play(player, mc->Pcm(clip), s.volume, s.pitch, s.loop);
        return;
    }
    // Halting first also frees that channel for the new sound. The ownership test spares a channel
    // that has since passed to another player.
    if (OwnsPlaying(player, p->ownChannel)) Mixer().HaltChannel(p->ownChannel);
    int ch = PlayOnFreeChannel(mc->At(s.pitch), s.loop ? -1 : 0, s.volume);
    p->ownChannel = ch;
    if (ch >= 0) {
        channelOwner_[ch] = player;
        channelScale_[ch] = 1;
    }
}

void MixerAudioBackend::PlayOneShot(int player, const std::shared_ptr<AudioClip>& clip, const AudioPlaySettings& s) {
    Player* p = Find(player);
    MixerClip* mc = AsMixerClip(clip);
    if (!p || !mc) return;
    if (p->kind == AudioPlayerKind::Music) {
        music_.PlayOneShot(player, mc->Pcm(clip), s.volume, s.pitch);
        return;
    }
    int ch = PlayOnFreeChannel(mc->At(s.pitch), 0, s.volume);
    if (ch >= 0) {
        channelOwner_[ch] = player;
        // s.volume already includes the player's volume, so dividing recovers the one-shot's own
        // scale: 0.2 at player volume 0.5 gives 0.4. A later SetVolume(1) then sounds it at 0.4. A
        // silent player gets 0, which avoids dividing by zero.
        channelScale_[ch] = p->volume > 0 ? std::min(1.0f, s.volume / p->volume) : 0.0f;
    }
}

void MixerAudioBackend::Stop(int player) {
    Player* p = Find(player);
    if (!p) return;
    if (p->kind == AudioPlayerKind::Music) {
        music_.Stop(player);
        return;
    }
    // One-shots carry the same owner as the own clip, so this loop stops both.
    for (int ch = 0; ch < static_cast<int>(channelOwner_.size()); ++ch)
        if (OwnsPlaying(player, ch)) Mixer().HaltChannel(ch);
    p->ownChannel = -1;
}

void MixerAudioBackend::SetVolume(int player, float volume) {
    Player* p = Find(player);
    if (!p) return;
    p->volume = volume;
    if (p->kind == AudioPlayerKind::Music) {
        music_.SetVolume(player, volume);
        return;
    }
    // Each channel keeps its own scale, so a quiet one-shot stays quiet relative to the rest.
    for (int ch = 0; ch < static_cast<int>(channelOwner_.size()); ++ch)
        if (OwnsPlaying(player, ch)) Mixer().Volume(ch, MixerVolume(volume * channelScale_[ch]));
}

void MixerAudioBackend::SetPitch(int player, float pitch) {
    Player* p = Find(player);
    if (p && p->kind == AudioPlayerKind::Music) music_.SetSpeed(player, pitch);
    // Effects players take the new pitch with their next sound.
}

bool MixerAudioBackend::IsPlaying(int player) const {
    const Player* p = Find(player);
    if (!p) return false;
    if (p->kind == AudioPlayerKind::Music) return music_.IsPlaying(player);
    for (int ch = 0; ch < static_cast<int>(channelOwner_.size()); ++ch)
        if (OwnsPlaying(player, ch)) return true;
    return false;
}

// Only music needs this step; an ended effect is noticed when its channel is next asked whether it
// plays.
void MixerAudioBackend::Advance(float) { music_.Retire(); }

}  // namespace fm
