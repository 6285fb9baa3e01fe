/*
 * Builds the UI, installs the services and leaves the remaining start steps to a callback that
 * runs when the records are ready. Tasks waiting on StartSequenceHasRun go on after that.
 */
#include "app/StartSequence.h"

#include "app/ServiceSetup.h"
#include "app/UiScene.h"
#include "data/GameData.h"
#include "data/GameDatabase.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "game/control/GameControl.h"
#include "services/OnlineControl.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

bool started = false;

}  // namespace

void RunStartSequence() {
    Log::Info("start: GameData.Load");
    GameData::Instance()->Load();
    Log::Info("start: UiMgr.Init");
    UiMgr::Instance()->Init();
    Log::Info("start: OnlineControl.Init");
    OnlineControl::Instance()->Init();
    Log::Info("start: GameControl.Init");
    GameControl::Instance()->Init();
    // Set last, so whoever waits for it finds all four steps done.
    started = true;
}

bool StartSequenceHasRun() { return started; }

GameObject* StartGame(App& app) {
    // Cleared so that an earlier start in this process does not count for this one.
    started = false;
    GameObject* canvas = BuildUiScene(app);
    InstallAdvertisingAndSharing(app);
    // Its creation starts loading the records; the steps follow in the frame they are all in.
    GameDatabase::Instance()->onRecordsReady = [] {
        RunStartSequence();
        Log::Info("start sequence finished {:.1f} ms after start-up", App::Current().MillisecondsSinceCreation());
    };
    return canvas;
}

}  // namespace fm
