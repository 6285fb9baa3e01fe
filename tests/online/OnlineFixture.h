#pragma once
// The game started headless with the online services set up by the test: deployment settings, the
// local platform stand-in (recording what the game asks of it) and, for the tests that need one, a
// data folder. Waiting helpers pump real time, for answers from a loopback server.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../menus/MenuTestApp.h"
#include "sdk/DeploySettings.h"
#include "sdk/LocalPlatformSdk.h"
#include "services/OnlineControl.h"

namespace fm::test {

// The stand-in, counting the leaderboard reads and the achievements it is told to reach.
class RecordingPlatform : public LocalPlatformSdk {
public:
    using LocalPlatformSdk::LocalPlatformSdk;
    std::vector<LeaderboardQuery> queries;
    std::vector<std::string> reached;
    std::vector<std::string> openedPages;

    void GetLeaderboard(const LeaderboardQuery& query, LeaderboardCallback done) override {
        queries.push_back(query);
        LocalPlatformSdk::GetLeaderboard(query, std::move(done));
    }
    void ReachAchievement(const std::string& id) override {
        reached.push_back(id);
        LocalPlatformSdk::ReachAchievement(id);
    }
};

struct OnlineSetup {
    DeploySettings deploy;
    LocalPlatformSettings platform;
    std::filesystem::path dataDir;
    bool draw = false;
    bool agreed = true;
    long updateCheckTimeoutMs = 5000;
    std::unique_ptr<PrefsStore> prefs;
};

struct OnlineGame {
    std::unique_ptr<MenuTestApp> game;
    RecordingPlatform* platform = nullptr;
    std::vector<std::string> opened;  // addresses the stand-in was asked to open

    explicit OnlineGame(OnlineSetup setup) {
        MenuTestApp::Setup s;
        s.prefs = std::move(setup.prefs);
        s.draw = setup.draw;
        s.agreed = setup.agreed;
        s.dataDir = setup.dataDir;
        s.beforeStart = [this, &setup] {
            OnlineControl* online = OnlineControl::Instance();
            online->ApplyDeploySettings(setup.deploy);
            online->updateCheckTimeoutMs = setup.updateCheckTimeoutMs;
            auto sdk = std::make_unique<RecordingPlatform>(setup.dataDir, setup.platform, [this](const std::string& url) {
                opened.push_back(url);
                return true;
            });
            platform = sdk.get();
            online->SetSdk(std::move(sdk));
        };
        game = std::make_unique<MenuTestApp>(std::move(s));
    }

    App& app() { return *game->app; }
    template <class T>
    T* Menu() {
        return game->Menu<T>();
    }
    // Frames with real time between them, until `done` or the wall-clock limit.
    bool PumpUntil(const std::function<bool()>& done, double seconds = 10.0) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            app().RunFrame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
};

}  // namespace fm::test
