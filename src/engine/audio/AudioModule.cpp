/*
 * Joins asset keys, a sound backend and the players that use it. LoadClip turns a key into a file,
 * asks the backend for the clip and remembers the answer; CreatePlayer gives each player a share
 * of the backend. The app's frame step and shutdown are passed straight on to the backend.
 */
#include "engine/audio/AudioModule.h"

#include <iterator>

#include "engine/App.h"
#include "engine/AssetPaths.h"
#include "engine/Log.h"
#include "engine/audio/RecordingAudioBackend.h"

namespace fm {

AudioModule::AudioModule(std::shared_ptr<AudioBackend> backend, std::filesystem::path assetsDir,
                         std::filesystem::path audioDir)
    : backend_(std::move(backend)), assetsDir_(std::move(assetsDir)), audioDir_(std::move(audioDir)) {}

AudioModule& AudioModule::Of(App& app) {
    if (auto* installed = app.GetModule<AudioModule>()) return *installed;
    App* owner = &app;
    // The lambda reads the frame count when it is called, so it needs the app to be alive then.
    auto silent = std::make_shared<RecordingAudioBackend>([owner] { return owner->FrameCount(); });
    app.AddModule(std::make_unique<AudioModule>(std::move(silent), app.GetOptions().assetsDir, app.GetOptions().AudioDir()));
    return *app.GetModule<AudioModule>();
}

std::unique_ptr<AudioPlayer> AudioModule::CreatePlayer(std::string name, AudioPlayerKind kind) {
    return std::make_unique<AudioPlayer>(backend_, std::move(name), kind);
}

std::filesystem::path AudioModule::FileOf(const std::filesystem::path& relative) const {
    auto first = relative.begin();
    // The end test comes first because an empty path has no first part to compare.
    if (first == relative.end() || *first != "audio") return assetsDir_ / relative;
    std::filesystem::path inAudio;
    for (auto it = std::next(first); it != relative.end(); ++it) inAudio /= *it;
    std::filesystem::path file = audioDir_ / inAudio;
    // The browser build packs its clips as Ogg Vorbis: such a file serves the key of its WAV.
    std::error_code ec;
    // "audio/sound/clickBtn.wav" becomes "sound/clickBtn.wav" under audioDir_, then "clickBtn.ogg"
    // if just that exists. With neither present the WAV path is returned.
    if (file.extension() == ".wav" && !std::filesystem::exists(file, ec)) {
        std::filesystem::path ogg = file;
        ogg.replace_extension(".ogg");
        if (std::filesystem::exists(ogg, ec)) return ogg;
    }
    return file;
}

std::shared_ptr<AudioClip> AudioModule::LoadClip(const std::string& key) {
    auto found = clips_.find(key);
    if (found != clips_.end()) return found->second;
    std::shared_ptr<AudioClip> clip;
    if (auto file = AssetPaths::Relative(key))
        clip = backend_->LoadClip(key, FileOf(*file));
    else
        Log::Error("audio clip {}: not a key under the assets folder", key);
    // Failures are stored as well, so a bad key costs one attempt and one log line.
    clips_[key] = clip;
    return clip;
}

RecordingAudioBackend* AudioModule::Recording() { return dynamic_cast<RecordingAudioBackend*>(backend_.get()); }

void AudioModule::UpdateUi(App&, float dt) { backend_->Advance(dt); }

void AudioModule::Shutdown(App&) { backend_->Shutdown(); }

}  // namespace fm
