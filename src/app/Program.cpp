// The program after its command line: picks windowed or headless, prepares logging, data folder and
// preferences store, registers every folder's types, starts the game (see StartSequence.h) and runs the
// frame loop. The game's main and the replay verifier (floatmere-verify) both run it.
#include "app/Program.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/AutoPlayer.h"
#include "app/PlayerSkill.h"
#include "app/QuitAtEnd.h"
#include "app/DesktopControls.h"
#include "app/RecordingPrefsStore.h"
#include "app/ReplayLinks.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/ReplayVersion.h"
#include "app/CommandLine.h"
#include "app/ControlServer.h"
#include "app/LevelRun.h"
#include "app/LibraryPreload.h"
#include "app/OnlineSetup.h"
#include "app/SignalScreenshot.h"
#include "app/StartSequence.h"
#include "app/TypeRegistration.h"
#include "data/GameData.h"
#include "data/GameDatabase.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/MemoryPrefsStore.h"
#include "engine/TextTable.h"
#include "ui/GameLanguage.h"
#include "engine/WallClock.h"
#include "engine/browser/BrowserFrameLoop.h"
#include "engine/gfx/PresentationModule.h"
#include "engine/Random.h"
#include "engine/JsonReader.h"
#include "engine/Platform.h"
#include "engine/PlayerPrefsStore.h"
#include "engine/audio/AudioSetup.h"
#include "engine/gfx/Presentation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/widgets/WidgetGallery.h"
#include "game/pond/BallControl.h"
#include "game/control/GameControl.h"
#include "app/OutputWatch.h"
#include "game/modes/GameModes.h"
#include "app/PondDemo.h"
#include "level/LevelControl.h"
#include "screens/LeisureMenu.h"
#include "ui/UiMgr.h"

namespace fs = std::filesystem;

namespace {

// --endless: an endless game as soon as the start sequence has run.
fm::Task<void> StartEndlessGame() {
    // The start chain has put up what it shows first: the privacy question, or home once logged in.
    co_await fm::WaitUntil([] {
        fm::GameData* data = fm::GameData::Instance();
        return fm::StartSequenceHasRun() && (data->isLogin || !data->isAgreePrivacy);
    });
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
    co_await fm::WaitUntil([] { return fm::StartSequenceHasRun(); });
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
    co_await fm::WaitUntil([] { return fm::StartSequenceHasRun(); });
    fm::BallControl::Instance()->Init();
    co_await fm::PondDemo::Stage(fm::GameControl::Instance()->BallContainer());
}

// The mode a replay's game was started in, by its registered name; replays from before the mode was
// named carry a flag per mode instead.
std::string RecordedMode(const nlohmann::json& header) {
    if (header.contains("mode")) return header["mode"].get<std::string>();
    using Flag = std::pair<const char*, const char*>;
    for (auto [flag, mode] : {Flag{"endless", "EndlessMode"}, Flag{"leisure", "LeisureMode"}, Flag{"level", "LevelMode"}})
        if (header.value(flag, false)) return mode;
    return "";
}

}  // namespace

namespace fm {

int RunProgram(CommandLine& cmd, const ProgramHooks& hooks) {
    // Without a display SDL would open its window on an invisible stand-in and run for ever.
    if (std::string why; !cmd.headless && !fm::DisplayAvailable(why)) {
        std::cerr << "floatmere: no window can be opened: " << why << ". --headless plays without one.\n";
        return 2;
    }
    fm::LibraryPreload preload;
    if (!cmd.headless) preload.Start();

    std::error_code ec;
    fs::create_directories(cmd.dataDir, ec);
    if (ec) {
        std::cerr << "data folder " << cmd.dataDir.string() << ": cannot be made (" << ec.message() << ")\n";
        return 1;
    }
    // The browser's console is its log; a file there would only fill the page's memory.
    fm::Log::Init({fm::platform::kBrowser ? "" : (cmd.dataDir / "floatmere.log").string(), cmd.logStdout});

    if (!fs::is_directory(cmd.assetsDir, ec)) {
        fm::Log::Error("{}: assets folder missing", cmd.assetsDir.string());
        return fm::GameDatabase::kConfigErrorStatus;
    }

    // A replay brings its own seed, mode, saved values and clock, and plays exactly its frames.
    std::optional<fm::Replay> replay;
    std::string replayMode;
    if (!cmd.replay.empty()) {
        std::string error;
        replay = fm::Replay::Load(cmd.replay, fm::ReplayVersion(), error);
        if (!replay) {
            fm::Log::Error("{}", error);
            std::cerr << error << "\n";
            return fm::GameDatabase::kConfigErrorStatus;
        }
        cmd.seed = replay->header["seed"].get<uint64_t>();
        replayMode = RecordedMode(replay->header);
        cmd.SetStartMode(replayMode);
        cmd.levelCount = replay->header.value("levelCount", 0);
        cmd.firstLevel = replay->header.value("firstLevel", 1);
        cmd.autoplay = false;
        cmd.agreePrivacy = replay->header.value("agreePrivacy", false);
        cmd.frames = replay->end["frames"].get<uint64_t>();
        // The texts lay the menus out, so a replay shows them in the language its recording did, whatever
        // this machine's locale.
        if (replay->header.contains("language") && replay->header["language"].is_string() &&
            fm::GameLanguage::IsKnown(replay->header["language"].get<std::string>()))
            cmd.language = replay->header["language"].get<std::string>();
        if (replay->header.contains("clock") && replay->header["clock"].is_number_integer())
            fm::WallClock::SetForTest(replay->header["clock"].get<int64_t>());
    }
    const bool playsGame = !cmd.gallery && cmd.demo.empty();

    // Headless runs are reproducible without a seed; a window gets a fresh game each start.
    uint64_t seed = cmd.seed.value_or(cmd.headless ? 1 : static_cast<uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    fm::Random::Seed(seed);
    fm::Log::Info("Floatmere starting ({}, seed {})", cmd.headless ? "headless" : "windowed", seed);
    fm::Log::Info("assets from {}, sound clips from {}", cmd.assetsDir.string(), cmd.audioDir.string());

    fm::App::Options options;
    options.headless = cmd.headless;
    options.assetsDir = cmd.assetsDir;
    options.audioDir = cmd.audioDir;
    options.dataDir = cmd.dataDir;
    options.windowClockScale = cmd.gameSpeed;
    // The page's loop outlives this call: starting it hands the call stack back to the browser, so there
    // the App lives in static storage.
    static std::optional<fm::App> pageApp;
    std::optional<fm::App> ownApp;
    fm::App& app = fm::platform::kBrowser ? pageApp.emplace(options) : ownApp.emplace(options);
    // Every game is recorded (replays/ in the data folder); a replay leaves the player's own data alone.
    fm::ReplayRecorder* recorder = nullptr;
    if (replay) {
        auto prefs = std::make_unique<fm::MemoryPrefsStore>();
        fm::RecordingPrefsStore::Restore(*prefs, replay->prefs);
        app.SetPrefs(std::move(prefs));
    } else if (playsGame) {
        auto owned = std::make_unique<fm::ReplayRecorder>(
            cmd.dataDir / "replays",
            nlohmann::json{{"seed", seed}, {"mode", cmd.StartMode()}, {"levelCount", cmd.levelCount}, {"firstLevel", cmd.firstLevel}, {"autoplay", cmd.autoplay}, {"playerSkill", cmd.playerSkill},
                           {"agreePrivacy", cmd.agreePrivacy},
                           {"clock", fm::WallClock::NowSeconds()}, {"headless", cmd.headless}});
        recorder = owned.get();
        app.SetPrefs(std::make_unique<fm::RecordingPrefsStore>(
            fm::OpenPlayerPrefsStore(cmd.dataDir),
            [recorder](const nlohmann::json& value) { recorder->NotePref(value); }));
        // On a full disk the replays give way to the player's progress.
        app.Prefs().SetSpaceReclaimer([recorder] { return recorder->GiveWay(); });
        app.AddModule(std::move(owned));
    } else {
        app.SetPrefs(fm::OpenPlayerPrefsStore(cmd.dataDir));
    }

    // The texts' language: this run's flag, else the player's choice in the settings, else the system's.
    const std::string language = cmd.language.empty() ? fm::GameLanguage::Choose(app.Prefs(), fm::GameLanguage::OfLocale()) : cmd.language;
    try {
        fm::TextTable::Shared().Load(cmd.assetsDir / "text", language);
    } catch (const fm::DataError& e) {
        fm::Log::Error("{}", e.what());
        return fm::GameDatabase::kConfigErrorStatus;
    }
    fm::Log::Info("texts in language \"{}\"", language);
    if (recorder) recorder->NoteHeader("language", language);

    fm::RegisterAllTypes();
    if (!replayMode.empty() && !fm::GameModes::ByName(replayMode)) {
        std::string error = "replay " + cmd.replay.string() + ": its game mode \"" + replayMode + "\" is not one of this game's";
        fm::Log::Error("{}", error);
        std::cerr << error << "\n";
        return fm::GameDatabase::kConfigErrorStatus;
    }
    fm::LevelControl::SetFirstLevel(cmd.firstLevel);
    if (!cmd.control) app.AddModule(std::make_unique<fm::OutputWatch>());  // the control server watches its own
    app.AddModule(std::make_unique<fm::PhysicsWorld>());
    fm::ReplayPlayer* player = nullptr;
    if (replay) {
        auto owned = std::make_unique<fm::ReplayPlayer>(std::move(*replay));
        player = owned.get();
        app.AddModule(std::move(owned));  // before the presentation: its touches are read this frame
    }
    fm::PresentationConfig presentation;
    presentation.headless = cmd.headless;
    presentation.headlessDrawsEveryFrame = false;  // screenshots draw their own frame
    if constexpr (fm::platform::kBrowser) {
        // The browser build carries its font among its assets, and draws with the game's own software
        // canvas, its changes copied to the page (docs/web.md: several times cheaper than WebGL here).
        presentation.fontPath = (cmd.assetsDir / "fonts" / "wqy-microhei.ttc").string();
        presentation.softwareRenderer = true;
    }
    if (!fm::InstallPresentation(app, presentation)) return 1;
    fm::InstallAudio(app, cmd.headless);
    if (player) app.GetModule<fm::PresentationModule>()->IgnorePointer(true);
    fm::SignalScreenshot::Install(cmd.dataDir);
    fm::SetUpOnlineServices(cmd);
    fm::LinkReplayToOnline(app, recorder, player);

    if (cmd.gallery) {
        fm::WidgetGallery::Build(app.GetScene());
    } else if (cmd.demo == "pond") {
        app.GetScheduler().Spawn(fm::PondDemo::AddWater(nullptr));
        app.GetScheduler().Spawn(StagePond());
    } else {
        app.GetScheduler().Spawn(fm::PondDemo::AddWater(nullptr));
        fm::StartGame(app);
        // Outside play only decoration moves (the balls behind the home menu): a window may draw less.
        app.GetModule<fm::PresentationModule>()->SetCalmWhen([] { return !fm::GameControl::Instance()->IsRun(); });
        if (cmd.endless) app.GetScheduler().Spawn(StartEndlessGame());
        else if (cmd.leisure) app.GetScheduler().Spawn(StartLeisureGame());
        if (cmd.quitAtEnd && (cmd.endless || cmd.leisure)) app.GetScheduler().Spawn(fm::QuitAtEndOfGame(app, cmd.frames));
        else if (cmd.level || cmd.levelMenu) {
            fm::LevelRunOptions run{cmd.levelCount, cmd.levelMenu, cmd.autoplay, cmd.autoplay && cmd.headless && !cmd.control};
            app.GetScheduler().Spawn(fm::RunLevelMode(app, run));
        }
        if (cmd.autoplay) {
            auto* player = app.GetScene().CreateObject("AutoPlayer")->AddBehaviour<fm::AutoPlayer>();
            if (auto skill = fm::PlayerSkill::ByName(cmd.playerSkill)) player->UseSkill(*skill, seed);
        }
        app.GetScene().CreateObject("DesktopControls")->AddBehaviour<fm::DesktopControls>()->Configure(cmd.dataDir, !player);
    }

    // The page's loop never comes back here: the replay is ended where the page's game ends.
    if constexpr (fm::platform::kBrowser)
        if (recorder) fm::OnBrowserGameEnd([&app, recorder](const char* how) { recorder->Finish(app, how); });
    if (hooks.beforeRun) hooks.beforeRun(app);
    int status = cmd.control ? fm::ControlServer(app).Run() : app.Run(cmd.frames);
    if (recorder) recorder->Finish(app, "exit");
    if (player && status == 0) status = player->Verdict(app);
    if (hooks.afterRun) hooks.afterRun(app, status);
    if (!cmd.screenshot.empty()) fm::SaveScreenshot(app, cmd.screenshot);
    fm::Log::Info("Floatmere stopped after {} frames (status {}), peak {} live objects", app.FrameCount(), status,
                  app.PeakObjectCount());
    fm::Log::Shutdown();
    return status;
}

}  // namespace fm
