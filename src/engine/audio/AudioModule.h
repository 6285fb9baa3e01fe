#pragma once
// Sound as a frame module: it owns the backend, loads clips by asset key (each once) and makes players.
// Its frame step lets the backend retire sounds that have ended.
//
//   auto& audio = AudioModule::Of(app);
//   auto player = audio.CreatePlayer("soundSource", AudioPlayerKind::Effects);
//   player->PlayOneShot(audio.LoadClip("Assets/Audio/click.wav"));
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/EngineModule.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioPlayer.h"

namespace fm {

class RecordingAudioBackend;

class AudioModule : public EngineModule {
public:
    // Keys under "Assets/Audio/" load from `audioDir`, any other key from `assetsDir`.
    AudioModule(std::shared_ptr<AudioBackend> backend, std::filesystem::path assetsDir, std::filesystem::path audioDir);

    // The app's audio module. An app that installed none (tests, tools) gets the silent recording one.
    static AudioModule& Of(App& app);

    std::unique_ptr<AudioPlayer> CreatePlayer(std::string name, AudioPlayerKind kind);
    // The clip of an asset key ("Assets/Audio/click.wav"), loaded on first use. nullptr when the
    // key is unsafe, the file is missing or unreadable; that is logged once per key.
    std::shared_ptr<AudioClip> LoadClip(const std::string& key);

    AudioBackend& Backend() { return *backend_; }
    // The recording backend when it is the one in use (headless), else nullptr.
    RecordingAudioBackend* Recording();

    void UpdateUi(App& app, float dt) override;
    void Shutdown(App& app) override;

private:
    // The file of a key's relative path ("audio/sound/clickBtn.wav").
    std::filesystem::path FileOf(const std::filesystem::path& relative) const;

    std::shared_ptr<AudioBackend> backend_;
    std::filesystem::path assetsDir_;
    std::filesystem::path audioDir_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;  // nullptr remembers a failed key
};

}  // namespace fm
