#pragma once
// A headless game with the real UI built and the start sequence run, optionally drawing (for layout
// checks and screenshots) and optionally on a given preferences store (for runs that must persist).
#include <memory>

#include "TestSupport.h"
#include "data/GameData.h"
#include "data/GameDatabase.h"
#include "engine/MemoryPrefsStore.h"
#include "engine/gfx/Presentation.h"
#include "app/StartSequence.h"
#include "ui/UiMgr.h"

namespace fm::test {

struct MenuTestApp {
    std::unique_ptr<App> app;
    GameObject* canvas = nullptr;

    // `screenHeight`: the drawn screen's height at a width of 540 (960 is 9:16; more is a taller phone).
    explicit MenuTestApp(std::unique_ptr<PrefsStore> prefs = nullptr, bool draw = false, bool agreed = true, int screenHeight = 960) {
        RegisterAllTypes();
        App::Options options;
        options.headless = true;
        options.assetsDir = AssetsDir();
        options.audioDir = AudioDir();
        app = std::make_unique<App>(options);
        if (!prefs) prefs = std::make_unique<MemoryPrefsStore>();
        // Most tests start past the first-start privacy question; the privacy tests ask for it.
        if (agreed && !prefs->HasKey(GameData::ISAGREEPRIVACY)) prefs->SetInt(GameData::ISAGREEPRIVACY, 1);
        app->SetPrefs(std::move(prefs));
        app->AddModule(std::make_unique<PhysicsWorld>());
        InstallAudio(*app, true);
        if (draw) {
            PresentationConfig config;
            config.headless = true;
            config.windowHeight = screenHeight;
            InstallPresentation(*app, config);
        }
        canvas = StartGame(*app);
        GameDatabase* db = GameDatabase::Instance();
        RunUntil(*app, [db] { return db->isReady; });
        RunFrames(*app, 2);
    }
    ~MenuTestApp() {
        // The next app starts with a menu list of its own.
        UiMgr::Instance()->uiMenuList.clear();
    }

    void Frames(int n) { RunFrames(*app, n); }
    template <class T>
    T* Menu() {
        return UiMgr::Instance()->GetMenu<T>();
    }
};

}  // namespace fm::test
