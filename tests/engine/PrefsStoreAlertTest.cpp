// The game's side of a store that cannot save: the player is told once, and the store gets its chance
// to retry every frame.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "data/GameData.h"
#include "engine/MemoryPrefsStore.h"
#include "ui/AlertControl.h"

namespace fm {
namespace {

class TroubledStore : public MemoryPrefsStore {
public:
    bool troubled = false;
    int retries = 0;
    bool told = false;
    SaveHealth Health() const override { return troubled ? SaveHealth::WritesFailing : SaveHealth::Ok; }
    bool TakeSaveTroubleNotice() override {
        if (!troubled || told) return false;
        told = true;
        return true;
    }
    void RetryUnsaved() override { ++retries; }
};

TEST(PrefsStoreAlert, ThePlayerIsToldOnceWhenProgressCannotBeSaved) {
    auto app = test::MakeApp();
    auto owned = std::make_unique<TroubledStore>();
    TroubledStore* store = owned.get();
    app->SetPrefs(std::move(owned));
    GameData::Instance();
    AlertControl* alert = AlertControl::Instance();
    test::RunFrames(*app, 5);
    EXPECT_EQ(alert->lastAlert, "");
    EXPECT_GE(store->retries, 4);

    store->troubled = true;
    Log::StartCapture();
    test::RunFrames(*app, 30);
    auto lines = Log::StopCapture();
    EXPECT_EQ(alert->lastAlert, std::string("暂时无法保存游戏进度"));
    int shown = 0;
    for (auto& line : lines) shown += line.find(std::string("暂时无法保存游戏进度")) != std::string::npos;
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace fm
