#pragma once
// The readers fed with arbitrary bytes the way the game feeds them files and lines: configuration
// records, object templates, menu layouts and control commands. The libFuzzer targets in this folder
// and the corpus replay in tests/fuzz share these. Each returns the outcome as text ("" when the input
// was taken, else its error line). Bad input must come back as an error: a crash, a hang or any other
// exception escaping is the fault looked for.
#include <algorithm>
#include <fstream>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/ControlServer.h"
#include "app/ReplayFile.h"
#include "data/AssetsLoader.h"
#include "data/ConfigRecord.h"
#include "data/GameDatabase.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/MemoryPrefsStore.h"
#include "engine/ObjectTemplate.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSetup.h"
#include "engine/gfx/Presentation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/widgets/UiCanvas.h"
#include "engine/widgets/UiLayout.h"
#include "sdk/DeploySettings.h"
#include "game/control/GameControl.h"
#include "app/TypeRegistration.h"
#include "data/GameData.h"
#include "ui/UiMgr.h"
#include "app/StartSequence.h"

namespace fm::fuzz {

inline std::filesystem::path AssetsDir() { return std::filesystem::path(FLOATMERE_SOURCE_DIR) / "assets"; }

constexpr float kFrame = 1.0f / 60.0f;

// A headless app on the real assets. Drawing every frame lets sizes and positions read from the input
// reach the pixel arithmetic; the game itself draws only for screenshots.
inline std::unique_ptr<App> MakeApp(bool drawEveryFrame = true) {
    RegisterAllTypes();
    App::Options options;
    options.headless = true;
    options.assetsDir = AssetsDir();
    auto app = std::make_unique<App>(options);
    auto prefs = std::make_unique<MemoryPrefsStore>();
    prefs->SetInt(GameData::ISAGREEPRIVACY, 1);
    app->SetPrefs(std::move(prefs));
    app->AddModule(std::make_unique<PhysicsWorld>());
    InstallAudio(*app, true);
    PresentationConfig presentation;
    presentation.headless = true;
    presentation.headlessDrawsEveryFrame = drawEveryFrame;
    InstallPresentation(*app, presentation);
    return app;
}

// A record file: read, then its links checked against the game's own records (it is found first by its
// type, as it would be in the game).
inline std::string ReadRecord(std::string_view text) {
    RegisterAllTypes();
    static const std::shared_ptr<AssetsLoader::RecordSet> real = AssetsLoader::LoadRecords(AssetsDir(), "config");
    const std::string name = "fuzz/config/Record.json";
    try {
        auto record = ConfigRecordTypes::Instance().Parse(JsonReader::Parse(text, name), name);
        auto& all = real->records;
        all.insert(all.begin(), std::move(record));
        struct TakeBack {
            std::vector<std::unique_ptr<ConfigRecord>>& all;
            ~TakeBack() { all.erase(all.begin()); }
        } takeBack{all};
        for (const auto& r : all) r->CheckLinks(all);
        return "";
    } catch (const DataError& e) {
        return e.what();
    }
}

// A template: parsed, made into the scene, run for two frames, taken away again.
inline std::string ReadTemplate(App& app, std::string_view text) {
    const std::string name = "fuzz/templates/Template.json";
    try {
        auto made = ObjectTemplate::Parse(JsonReader::Parse(text, name), name);
        ObjectRef root(made->Instantiate(app.GetScene(), nullptr));
        app.RunFrame(kFrame);
        app.RunFrame(kFrame);
        if (GameObject* o = root.Get()) app.GetScene().Destroy(o);
        app.RunFrame(kFrame);
        return "";
    } catch (const DataError& e) {
        app.RunFrame(kFrame);
        return e.what();
    }
}

// The canvas layouts are built under, as the game's menus are.
inline GameObject* MakeCanvas(App& app) {
    GameObject* canvas = app.GetScene().CreateObject("UiCanvas");
    canvas->AddBehaviour<UiCanvas>();
    return canvas;
}

// A layout: built under the canvas, drawn for two frames, taken away again.
inline std::string ReadLayout(App& app, GameObject* canvas, std::string_view text) {
    const std::string name = "fuzz/menus/Layout.json";
    try {
        ObjectRef root(UiLayout::Build(app.GetScene(), JsonReader::Parse(text, name), name, canvas));
        app.RunFrame(kFrame);
        app.RunFrame(kFrame);
        if (GameObject* o = root.Get()) app.GetScene().Destroy(o);
        app.RunFrame(kFrame);
        return "";
    } catch (const DataError& e) {
        app.RunFrame(kFrame);
        return e.what();
    }
}

// The real game with its menus, past the start sequence and into an endless game, served by a
// control server.
struct ControlGame {
    std::unique_ptr<App> app = MakeApp(false);
    std::unique_ptr<ControlServer> server;

    ControlGame() {
        StartGame(*app);
        for (int i = 0; i < 600 && !StartSequenceHasRun(); ++i) app->RunFrame(kFrame);
        app->RunFrame(kFrame);
        for (UiMenuBase* menu : UiMgr::Instance()->ActiveMenus()) menu->Hide();
        GameControl::Instance()->currentGameMode = ConfigData::GameMode::EndlessMode;
        GameControl::Instance()->GameInit();
        GameControl::Instance()->GameStart();
        server = std::make_unique<ControlServer>(*app);
    }
    ~ControlGame() { UiMgr::Instance()->uiMenuList.clear(); }
};

// The folder `file` resolves into must be the current one or below it (the fuzzed game has no data folder).
inline void CheckScreenshotPath(const nlohmann::json& command) {
    if (!command.contains("file") || !command["file"].is_string()) return;
    std::string error;
    auto file = ControlServer::ConfinedPath(command["file"].get<std::string>(), "", error);
    if (!file) return;
    auto here = std::filesystem::weakly_canonical(std::filesystem::current_path());
    auto [h, f] = std::mismatch(here.begin(), here.end(), file->begin(), file->end());
    if (h != here.end()) std::abort();  // a path that leads out of the current folder was accepted
}

// Commands that are good input but end the session or only cost time are left out of fuzzing; a
// screenshot's path is checked against its folder instead of a picture being written.
inline bool LeftOut(const std::string& line) {
    auto command = nlohmann::json::parse(line, nullptr, false);
    if (!command.is_object() || !command.contains("cmd") || !command["cmd"].is_string()) return false;
    const std::string cmd = command["cmd"];
    if (cmd == "screenshot") CheckScreenshotPath(command);
    if (cmd == "quit" || cmd == "screenshot") return true;
    return cmd == "step" && command.contains("frames") && command["frames"].is_number() && command["frames"].get<double>() > 30;
}

// Control lines, read as the server reads its input; every answer must say ok or not.
inline std::string ControlLines(ControlServer& server, std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string line, last;
    for (ControlServer::LineRead read; (read = ControlServer::ReadLine(in, line)) != ControlServer::LineRead::End;) {
        if (read == ControlServer::LineRead::TooLong) {
            last = "line too long";
            continue;
        }
        if (LeftOut(line)) continue;
        nlohmann::json answer = server.Handle(line);
        if (!answer.is_object() || !answer.contains("ok") || !answer["ok"].is_boolean()) std::abort();
        last = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return last;
}

// The program version the replay inputs are recorded with (tools/fuzz/seeds/replay).
constexpr const char* kReplayVersion = "fuzz-version";

// A replay file's text, read as --replay reads it. Whatever it takes must hold what the player would
// need: frames within the recorded end, and the end within a day of play.
inline std::string ReadReplay(std::string_view text) {
    std::string error;
    auto replay = Replay::Parse(std::string(text), kReplayVersion, error);
    if (!replay) return "replay: " + error;
    uint64_t end = replay->end["frames"].get<uint64_t>();
    if (end > Replay::kMaxFrames) std::abort();
    for (const auto& t : replay->touches)
        if (t.frame > end) std::abort();
    return "";
}

// deploy.json in the current folder, read as the game reads it at start: problems come back as lines,
// never as an escape.
inline std::string ReadDeploySettings(std::string_view text) {
    const std::filesystem::path folder = std::filesystem::current_path();
    std::ofstream(folder / DeploySettings::kFileName, std::ios::binary | std::ios::trunc) << text;
    DeploySettings::Loaded loaded = DeploySettings::Load({.config = {}, .data = folder}, nullptr);
    if (loaded.settings.Summary().empty()) std::abort();
    return loaded.problems.empty() ? "" : loaded.problems.front();
}

}  // namespace fm::fuzz
