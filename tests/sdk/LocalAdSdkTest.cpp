/*
 * Drives the local advertising SDK through simulated time and checks which callbacks arrive, and
 * in which order. An advertisement passes through start-up, Load, a load delay and Show; while it
 * runs, Phase describes it, until ClosePhase or automatic closing ends it. One recorder listens to
 * loading and showing alike, so its event list gives the order across both. Time moves through
 * Seconds, so the delays in the settings decide how far each test must advance before the next
 * step can work.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdkTestKit.h"
#include "sdk/LocalAdSdk.h"

namespace fm {
namespace {

// Implements all three listener interfaces in one object. OnShown and OnClosed serve videos and
// interstitials alike, so the event names do not tell which kind was shown.
struct Recorder : IAdLoadListener, IRewardVideoListener, IInterstitialListener {
    std::vector<std::string> events;
    std::vector<RewardVerification> verifications;
    void OnError(const AdError& e) override { events.push_back("error " + std::to_string(e.code) + " " + e.message); }
    void OnLoaded() override { events.push_back("loaded"); }
    void OnCached() override { events.push_back("cached"); }
    void OnShown() override { events.push_back("shown"); }
    void OnVideoComplete() override { events.push_back("complete"); }
    void OnRewardVerify(const RewardVerification& v) override {
        events.push_back("verify");
        verifications.push_back(v);
    }
    void OnVideoError() override { events.push_back("video error"); }
    void OnClosed() override { events.push_back("closed"); }
};

struct LocalAdSdkTest : ::testing::Test, test::SdkApp {
    // Short but distinct times, so that each stage can be stepped through alone. With autoClose
    // off an advertisement stays until ClosePhase; tests that want other values must change them
    // before Start, which hands the settings to the SDK.
    LocalAdSettings settings = [] {
        LocalAdSettings s;
        s.initDelay = 0.5;
        s.loadDelay = 0.25;
        s.rewardSeconds = 2;
        s.interstitialSeconds = 1;
        s.autoClose = false;
        return s;
    }();
    std::unique_ptr<LocalAdSdk> sdk;
    std::shared_ptr<Recorder> listener = std::make_shared<Recorder>();

    // Only begins the start-up. Callers still have to advance 0.5 seconds before a load can
    // succeed.
    void Start() {
        sdk = std::make_unique<LocalAdSdk>(settings);
        sdk->Init(AdSdkConfig{}, AdDeviceData{});
    }
    // Expects the start-up delay to be over already. It advances by exactly the load delay, so the
    // load has been answered on return, though the video is not ready if the settings refuse to
    // fill.
    std::shared_ptr<IRewardVideoAd> LoadedVideo(const std::string& name = "Revive") {
        auto video = sdk->CreateRewardVideoAd(AdRequest{1001, name, 1, "player-1"});
        video->SetLoadListener(listener);
        video->Load();
        Seconds(settings.loadDelay);
        video->SetInteractionListener(std::static_pointer_cast<IRewardVideoListener>(listener));
        return video;
    }
};

TEST_F(LocalAdSdkTest, TheInitialisedFlagTurnsTrueOnlyAfterTheDelay) {
    Start();
    EXPECT_FALSE(sdk->IsInitialised());
    Seconds(0.4);
    EXPECT_FALSE(sdk->IsInitialised());
    Seconds(0.1);
    EXPECT_TRUE(sdk->IsInitialised());
}

TEST_F(LocalAdSdkTest, LoadsBeforeStartUpFailAndWithoutFillReportTheCodeAndMessage) {
    settings.fill = false;
    settings.failCode = 40020;
    settings.failMessage = "no fill";
    Start();
    auto early = sdk->CreateRewardVideoAd(AdRequest{1001, "Ring", 1, ""});
    early->SetLoadListener(listener);
    // Loaded before the start-up delay has run, so it fails with code -1, not with the configured
    // 40020. The later video meets the missing fill instead, which is why the two errors differ.
    early->Load();
    Seconds(0.5);
    auto video = LoadedVideo();
    EXPECT_FALSE(video->IsReady());
    EXPECT_EQ(listener->events, (std::vector<std::string>{"error -1 the advertising SDK is not initialised", "error 40020 no fill"}));
}

TEST_F(LocalAdSdkTest, AVideoWatchedToItsEndIsVerifiedWithItsNameAndAmountAndClosesOnlyThen) {
    Start();
    Seconds(0.5);
    auto video = LoadedVideo("Ring");
    ASSERT_TRUE(video->IsReady());
    video->Show();
    ASSERT_TRUE(sdk->Phase());
    EXPECT_FALSE(video->IsReady()) << "a shown video is used up";
    EXPECT_EQ(sdk->Phase()->rewardName, "Ring");
    Seconds(1);
    // One of the two reward seconds has passed, so about one is left. Until the end is reached the
    // video is not closable and ClosePhase returns false without ending it.
    EXPECT_NEAR(sdk->Phase()->SecondsLeft(), 1.0, 0.02);
    EXPECT_FALSE(sdk->Phase()->Closable());
    EXPECT_FALSE(sdk->ClosePhase());
    Seconds(1);
    // Reaching the end does not remove the phase while autoClose is off; it only makes closing
    // possible.
    ASSERT_TRUE(sdk->Phase());
    EXPECT_TRUE(sdk->Phase()->WatchedToEnd());
    EXPECT_TRUE(sdk->ClosePhase());
    EXPECT_FALSE(sdk->Phase());
    // The verification comes before the close, so a game that acts on the close already knows
    // whether the reward was earned.
    EXPECT_EQ(listener->events, (std::vector<std::string>{"loaded", "cached", "shown", "complete", "verify", "closed"}));
    ASSERT_EQ(listener->verifications.size(), 1u);
    EXPECT_TRUE(listener->verifications[0].verified);
    EXPECT_EQ(listener->verifications[0].rewardName, "Ring");
    EXPECT_EQ(listener->verifications[0].amount, 1);
}

TEST_F(LocalAdSdkTest, UnverifiedVideosAndHeadlessRunsCloseThemselvesAtTheEnd) {
    settings.verified = false;
    settings.autoClose = true;
    Start();
    Seconds(0.5);
    auto video = LoadedVideo();
    video->Show();
    Seconds(settings.rewardSeconds);
    EXPECT_FALSE(sdk->Phase());
    ASSERT_EQ(listener->verifications.size(), 1u);
    // The verification callback arrives even when the answer is no. Receiving it is therefore not
    // enough to grant a reward; the flag inside must be read.
    EXPECT_FALSE(listener->verifications[0].verified);
    EXPECT_EQ(listener->events.back(), "closed");
}

TEST_F(LocalAdSdkTest, ShowingWhatIsNotLoadedShowsNothing) {
    Start();
    Seconds(0.5);
    auto video = sdk->CreateRewardVideoAd(AdRequest{1001, "Revive", 1, ""});
    video->SetInteractionListener(std::static_pointer_cast<IRewardVideoListener>(listener));
    // No Load came first, so Show reports an error to the interaction listener and starts no
    // phase.
    video->Show();
    EXPECT_FALSE(sdk->Phase());
    EXPECT_EQ(listener->events, (std::vector<std::string>{"video error"}));
}

TEST_F(LocalAdSdkTest, AnInterstitialMayBeClosedAtOnceAndItsCloseIsReported) {
    Start();
    Seconds(0.5);
    auto inter = sdk->CreateInterstitialAd(AdRequest{2001, "", 0, ""});
    inter->SetLoadListener(listener);
    inter->Load();
    Seconds(settings.loadDelay);
    inter->SetInteractionListener(std::static_pointer_cast<IInterstitialListener>(listener));
    std::vector<bool> observed;
    // The observer gets a phase when one starts and a null pointer when it ends, hence true then
    // false. Registering it while nothing runs adds no entry.
    sdk->SetPhaseObserver([&](const AdPhase* p) { observed.push_back(p != nullptr); });
    inter->Show();
    ASSERT_TRUE(sdk->Phase());
    EXPECT_EQ(sdk->Phase()->kind, AdPhase::Kind::Interstitial);
    // Closing works at once although the interstitial is set to last one second; no "complete" or
    // "verify" event belongs to this kind.
    EXPECT_TRUE(sdk->ClosePhase());
    EXPECT_EQ(listener->events, (std::vector<std::string>{"loaded", "cached", "shown", "closed"}));
    EXPECT_EQ(observed, (std::vector<bool>{true, false}));
    // Loading again after the show fetches a fresh one.
    inter->Load();
    Seconds(settings.loadDelay);
    EXPECT_TRUE(inter->IsReady());
}

TEST_F(LocalAdSdkTest, ListenersAndTheSdkMayGoAwayWhileAnAdvertisementRuns) {
    settings.autoClose = true;
    Start();
    Seconds(0.5);
    auto video = LoadedVideo();
    video->Show();
    // Gives up the reference of the test while the video is still running. The remaining callbacks
    // must cope with that, and the phase must still close by itself.
    listener.reset();  // the game dropped its listener
    Seconds(settings.rewardSeconds);
    EXPECT_FALSE(sdk->Phase());
    sdk.reset();  // ads outliving their SDK do nothing
    // The advertisement object is still held here after its SDK is gone, so both calls and the
    // second that follows must pass without touching the destroyed SDK.
    video->Load();
    video->Show();
    Seconds(1);
}

TEST(LocalAdSettingsTest, ReadsItsFieldsAndReportsWrongOnes) {
    std::vector<std::string> problems;
    auto s = LocalAdSettings::FromJson(nlohmann::json::parse(R"({"fill": false, "failCode": 3, "verified": "yes", "delay": 1})"),
                                       "standins.json ad", problems);
    EXPECT_FALSE(s.fill);
    EXPECT_EQ(s.failCode, 3);
    // "yes" is a text and not a boolean, so the default of true stays. The two valid fields are
    // still taken.
    EXPECT_TRUE(s.verified);
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "standins.json ad: field \"verified\": expected true or false; the default is kept",
                            "standins.json ad: unknown field \"delay\" ignored"}));
}

}  // namespace
}  // namespace fm
