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

    explicit MenuTestApp(std::unique_ptr<PrefsStore> prefs = nullptr, bool draw = false, bool agreed = true,
                         int width = 540, int height = 960) {
        RegisterAllTypes();
        App::Options options;
        options.headless = true;
        options.assetsDir = AssetsDir();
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
            config.windowWidth = width;
            config.windowHeight = height;
            InstallPresentation(*app, config);
        }
        canvas = StartGame(*app);
        GameDatabase* db = GameDatabase::Instance();
        RunUntil(*app, [db] { return db->isReady; });
        RunFrames(*app, 2);
    }
    ~MenuTestApp() {
        // Menus are raw pointers in the manager; the next app must not see this one's.
        UiMgr::Instance()->uiMenuList.clear();
    }

    void Frames(int n) { RunFrames(*app, n); }
    template <class T>
    T* Menu() {
        return UiMgr::Instance()->GetMenu<T>();
    }
};

}  // namespace fm::test
