#include "AdsFixture.h"
#include "data/GameDatabase.h"
#include "engine/GameObject.h"
#include "engine/widgets/UiButton.h"
#include "meta/StoryData.h"
#include "meta/StoryMenu.h"
#include "meta/UnlockStoryMenu.h"

namespace fm {
namespace {

struct Interstitial : test::AdsFixture {};

TEST_F(Interstitial, ItsCallbackRunsOnceAtTheCloseAndIsCleared) {
    LocalAdSettings settings = test::FastAds();
    settings.autoClose = false;
    StartAds(settings);
    int first = 0, second = 0;
    adv->PlayUnlockStoryAd([&first] { ++first; });
    ASSERT_TRUE(sdk->Phase());
    // A second request before the first closes replaces its reward.
    adv->PlayUnlockStoryAd([&second] { ++second; });
    // Closed at once: the reward follows the close however long it was watched.
    ASSERT_TRUE(sdk->ClosePhase());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(adv->interAdCallback);
    EXPECT_TRUE(ads->isUnlockStoryIntAdOver);
    // A later close (a new interstitial) pays nothing that was not asked for again.
    adv->LoadUnlockStoryAd();
    game.Frames(10);
    adv->PlayUnlockStoryAd(nullptr);
    ASSERT_TRUE(sdk->Phase());
    sdk->ClosePhase();
    EXPECT_EQ(second, 1);
}

TEST_F(Interstitial, NothingLoadedLogsTheErrorAndTheCallbackNeverRuns) {
    LocalAdSettings settings = test::FastAds();
    settings.fill = false;
    StartAds(settings);
    Log::StartCapture();
    adv->PlayUnlockStoryAd([] { FAIL() << "nothing was shown"; });
    auto lines = Log::StopCapture();
    EXPECT_TRUE(test::Logged(lines, "E [AdSdk] 未加载好视频,无法播放!"));
    EXPECT_FALSE(sdk->Phase());
    // It was asked for again, and failed again: the offers that need it stay hidden.
    game.Frames(10);
    EXPECT_FALSE(adv->IsCanPlayUnlockStoryAd());
}

TEST_F(Interstitial, TheStoryUnlockOfferShowsItsButtonAndTheAdvertisementOpensTheChapter) {
    StartAds();
    data->UpdateStoryProgress(3);
    const auto& chapter = GameDatabase::Instance()->GetData<StoryData>()->storyChapters[4];
    auto* offer = game.Menu<UnlockStoryMenu>();
    offer->Show(true, chapter.duckId, 4, chapter.unLockScore);
    ASSERT_TRUE(offer->unlockBtn->gameObject()->ActiveSelf());
    offer->unlockBtn->Click();
    ASSERT_TRUE(sdk->Phase());
    WatchToTheEnd();
    EXPECT_EQ(data->unlockStoryIndex, 4);
    EXPECT_FALSE(offer->IsShow());
    // Where no advertisement can be had, the button is not offered.
    sdk->Settings().fill = false;
    ads->SetSdk(std::make_unique<LocalAdSdk>(sdk->Settings()));
    offer->Show(true, chapter.duckId, 4, chapter.unLockScore);
    EXPECT_FALSE(offer->unlockBtn->gameObject()->ActiveSelf());
}

}  // namespace
}  // namespace fm
