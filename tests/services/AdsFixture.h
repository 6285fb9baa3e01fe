#pragma once
// A headless game with the real menus whose advertising stand-in is replaced by a fast one, so that
// videos load and play in a few frames, and whose clock is pinned for the interval between videos.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../menus/MenuTestApp.h"
#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "sdk/LocalAdSdk.h"
#include "services/AdSdkControl.h"
#include "services/AdvControl.h"
#include "services/AdvPopupMenu.h"

namespace fm::test {

constexpr int64_t kNow = 1'800'000'000;

inline LocalAdSettings FastAds() {
    LocalAdSettings s;
    s.initDelay = 0.1;
    s.loadDelay = 0.1;
    s.rewardSeconds = 1;
    s.interstitialSeconds = 1;
    return s;
}

inline bool Logged(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

struct AdsFixture : ::testing::Test {
    AdsFixture() {
        WallClock::SetForTest(kNow);
        // The game's own advertising start (after the age gate) is over before a test swaps the SDK.
        RunUntil(*game.app, [this] { return ads->IsInitialised(); });
    }
    ~AdsFixture() override { WallClock::SetForTest(std::nullopt); }

    MenuTestApp game;
    GameData* data = GameData::Instance();
    AdSdkControl* ads = AdSdkControl::Instance();
    AdvControl* adv = AdvControl::Instance();
    LocalAdSdk* sdk = nullptr;

    // Starts a fresh stand-in with these settings and waits until it is ready and its videos are in.
    void UseSdk(LocalAdSettings settings) {
        ads->SetSdk(std::make_unique<LocalAdSdk>(settings));
        sdk = ads->LocalStandIn();
        game.app->GetScheduler().Spawn(ads->Init(false));
    }
    void StartAds(LocalAdSettings settings = FastAds()) {
        UseSdk(settings);
        ASSERT_TRUE(RunUntil(*game.app, [this] { return ads->IsInitialised(); }));
        game.Frames(static_cast<int>(settings.loadDelay * 60) + 3);
    }
    AdvPopupMenu* Popup() { return game.Menu<AdvPopupMenu>(); }
    bool Active(GameObject* o) const { return o && o->ActiveSelf(); }
    // Frames until the advertisement on screen has ended (closed by the stand-in itself).
    void WatchToTheEnd() { ASSERT_TRUE(RunUntil(*game.app, [this] { return !sdk->Phase(); }, 600)); }
};

}  // namespace fm::test
