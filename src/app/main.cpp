// Floatmere: picks windowed or headless, prepares logging, data folder and preferences store, registers
// every folder's types, starts the game (see StartSequence.h) and runs the frame loop.
#include <chrono>
#include <filesystem>
#include <iostream>

#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "app/ControlServer.h"
#include "app/LevelRun.h"
#include "app/SignalScreenshot.h"
#include "app/StartSequence.h"
#include "app/TypeRegistration.h"
#include "data/GameDatabase.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SqlitePrefsStore.h"
#include "engine/audio/AudioSetup.h"
#include "engine/gfx/Presentation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/widgets/WidgetGallery.h"
#include "game/pond/BallControl.h"
#include "game/control/GameControl.h"
#include "app/PondDemo.h"
#include "ui/LeisureMenu.h"
#include "ui/UiMgr.h"

namespace fs = std::filesystem;

namespace {

// --endless: an endless game as soon as the start sequence has run.
fm::Task<void> StartEndlessGame() {
    co_await fm::WaitUntil{[] { return fm::StartSequenceHasRun(); }};
    // Straight into the pond: whatever menu the start put up steps aside (nothing is agreed or saved).
    co_await fm::NextFrame{};
    for (fm::UiMenuBase* menu : fm::UiMgr::Instance()->ActiveMenus()) menu->Hide();
    fm::GameControl* game = fm::GameControl::Instance();
    game->currentGameMode = fm::ConfigData::GameMode::EndlessMode;
    game->GameInit();
    game->GameStart();
}

// --leisure: a leisure game with the setup menu's default rows, as soon as the start sequence has run.
// The rules are read from the menu's rows, so they are exactly those a player gets by pressing start;
// like --endless it spends no energy.
fm::Task<void> StartLeisureGame() {
    co_await fm::WaitUntil{[] { return fm::StartSequenceHasRun(); }};
    co_await fm::NextFrame{};
    for (fm::UiMenuBase* menu : fm::UiMgr::Instance()->ActiveMenus()) menu->Hide();
    fm::GameControl::Instance()->currentGameMode = fm::ConfigData::GameMode::LeisureMode;
    fm::UiMgr* ui = fm::UiMgr::Instance();
    fm::LeisureMenu* setup = ui->ShowMenu<fm::LeisureMenu>();
    if (!setup) {
        fm::Log::Error("--leisure: the leisure setup menu is missing; no game started");
        co_return;
    }
    setup->StartWithChosenRules();
}

// --demo pond: the start sequence without a game, then every look, level and stage laid out still.
fm::Task<void> StagePond() {
    fm::GameDatabase::Instance()->onRecordsReady = [] { fm::RunStartSequence(); };
    co_await fm::WaitUntil{[] { return fm::StartSequenceHasRun(); }};
    fm::BallControl::Instance()->Init();
    co_await fm::PondDemo::Stage(fm::GameControl::Instance()->BallContainer());
}

}  // namespace

int main(int argc, char** argv) {
    fm::CommandLine cmd;
    if (auto status = cmd.Parse(argc, argv)) return *status;

    std::error_code ec;
    fs::create_directories(cmd.dataDir, ec);
    if (ec) {
        std::cerr << "data folder " << cmd.dataDir.string() << ": cannot be made (" << ec.message() << ")\n";
        return 1;
    }
    fm::Log::Init({(cmd.dataDir / "floatmere.log").string(), cmd.logStdout});

    if (!fs::is_directory(cmd.assetsDir, ec)) {
        fm::Log::Error("{}: assets folder missing", cmd.assetsDir.string());
        return fm::GameDatabase::kConfigErrorStatus;
    }

    // Headless runs are reproducible without a seed; a window gets a fresh game each start.
    uint64_t seed = cmd.seed.value_or(cmd.headless ? 1 : static_cast<uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    fm::Random::Seed(seed);
    fm::Log::Info("Floatmere starting ({}, seed {})", cmd.headless ? "headless" : "windowed", seed);

    fm::App::Options options;
    options.headless = cmd.headless;
    options.assetsDir = cmd.assetsDir;
    options.audioDir = cmd.audioDir;
    options.dataDir = cmd.dataDir;
    options.windowClockScale = cmd.gameSpeed;
    fm::App app(options);
    app.SetPrefs(fm::SqlitePrefsStore::Open((cmd.dataDir / "prefs.sqlite3").string()));

    fm::RegisterAllTypes();
    app.AddModule(std::make_unique<fm::PhysicsWorld>());
    fm::PresentationConfig presentation;
    presentation.headless = cmd.headless;
    presentation.headlessDrawsEveryFrame = false;  // screenshots draw their own frame
    if (!fm::InstallPresentation(app, presentation)) return 1;
    fm::InstallAudio(app, cmd.headless);
    fm::SignalScreenshot::Install(cmd.dataDir);

    if (cmd.gallery) {
        fm::WidgetGallery::Build(app.GetScene());
    } else if (cmd.demo == "pond") {
        app.GetScheduler().Spawn(fm::PondDemo::AddWater(nullptr));
        app.GetScheduler().Spawn(StagePond());
    } else {
        app.GetScheduler().Spawn(fm::PondDemo::AddWater(nullptr));
        fm::StartGame(app);
        if (cmd.endless) app.GetScheduler().Spawn(StartEndlessGame());
        else if (cmd.leisure) app.GetScheduler().Spawn(StartLeisureGame());
        else if (cmd.level || cmd.levelMenu) {
            fm::LevelRunOptions run{cmd.levelCount, cmd.levelMenu, cmd.autoplay, cmd.autoplay && cmd.headless && !cmd.control};
            app.GetScheduler().Spawn(fm::RunLevelMode(app, run));
        }
        if (cmd.autoplay) app.GetScene().CreateObject("AutoPlayer")->AddBehaviour<fm::AutoPlayer>();
    }

    int status = cmd.control ? fm::ControlServer(app).Run() : app.Run(cmd.frames);
    if (!cmd.screenshot.empty()) fm::SaveScreenshot(app, cmd.screenshot);
    fm::Log::Info("Floatmere stopped after {} frames (status {}), peak {} live objects", app.FrameCount(), status,
                  app.PeakObjectCount());
    fm::Log::Shutdown();
    return status;
}
