#pragma once
// A headless game with the real UI built and the start sequence run, optionally drawing (for layout
// checks and screenshots) and optionally on a given preferences store (for runs that must persist).
// Its texts are in the language FLOATMERE_TEST_LANGUAGE names (CTest runs the layout and picture
// tests once more with "en"), else the default one.
#include <filesystem>
#include <cstdlib>
#include <functional>
#include <memory>

#include "TestSupport.h"
#include "data/GameData.h"
#include "data/GameDatabase.h"
#include "engine/MemoryPrefsStore.h"
#include "engine/TextTable.h"
#include "engine/gfx/Presentation.h"
#include "services/AdSdkControl.h"
#include "app/StartSequence.h"
#include "ui/UiMgr.h"

namespace fm::test {

struct MenuTestApp {
    std::unique_ptr<App> app;
    GameObject* canvas = nullptr;

    struct Setup {
        std::unique_ptr<PrefsStore> prefs;  // null: a fresh store in memory
        bool draw = false;
        bool agreed = true;                  // past the first start's privacy question
        std::filesystem::path dataDir;       // empty: nothing is written to disk
        std::function<void()> beforeStart;   // runs once the App exists, before the game starts
        int width = 540;                     // the drawn screen, when `draw`
        int height = 960;
        // False: the widgets are laid out when a touch needs them and pictures are drawn only when asked
        // for, which makes minutes of scripted play quick.
        bool drawsEveryFrame = true;
    };

    explicit MenuTestApp(std::unique_ptr<PrefsStore> prefs = nullptr, bool draw = false, bool agreed = true,
                         int width = 540, int height = 960)
        : MenuTestApp(Setup{std::move(prefs), draw, agreed, {}, {}, width, height}) {}

    // The language of the texts in tests that show them.
    static std::string TestLanguage() {
        const char* language = std::getenv("FLOATMERE_TEST_LANGUAGE");
        return language && *language ? language : TextTable::kDefaultLanguage;
    }

    // What a picture's file name ends with: "" in the default language, "_en" in English (both runs keep theirs).
    static std::string ShotSuffix() {
        std::string language = TestLanguage();
        return language == TextTable::kDefaultLanguage ? "" : "_" + language;
    }

    explicit MenuTestApp(Setup setup) {
        TextTable::Shared().Load(AssetsDir() / "text", TestLanguage());
        RegisterAllTypes();
        App::Options options;
        options.headless = true;
        options.assetsDir = AssetsDir();
        options.audioDir = AudioDir();
        options.dataDir = setup.dataDir;
        app = std::make_unique<App>(options);
        std::unique_ptr<PrefsStore> prefs = std::move(setup.prefs);
        if (!prefs) prefs = std::make_unique<MemoryPrefsStore>();
        // Most tests start past the first-start privacy question; the privacy tests ask for it.
        if (setup.agreed && !prefs->HasKey(GameData::ISAGREEPRIVACY)) prefs->SetInt(GameData::ISAGREEPRIVACY, 1);
        app->SetPrefs(std::move(prefs));
        app->AddModule(std::make_unique<PhysicsWorld>());
        InstallAudio(*app, true);
        if (setup.draw) {
            PresentationConfig config;
            config.headless = true;
            config.windowWidth = setup.width;
            config.windowHeight = setup.height;
            config.headlessDrawsEveryFrame = setup.drawsEveryFrame;
            InstallPresentation(*app, config);
        }
        if (setup.beforeStart) setup.beforeStart();
        canvas = StartGame(*app);
        GameDatabase* db = GameDatabase::Instance();
        RunUntil(*app, [db] { return db->isReady; });
        RunFrames(*app, 2);
        // The start chain ends a little later: a start past the privacy question is done once the player
        // is logged in and the advertising start (beside it, after its permission request) is ready.
        if (GameData::Instance()->isAgreePrivacy)
            RunUntil(*app, [] { return GameData::Instance()->isLogin && AdSdkControl::Instance()->IsInitialised(); }, 120);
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
