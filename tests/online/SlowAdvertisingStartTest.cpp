// An advertising SDK that is slow, or never ready, must not keep a player on the loading screen: home
// and the logged-in state come as soon as the age gate passes, for a new and a returning player alike.
#include <gtest/gtest.h>

#include <fstream>

#include "OnlineFixture.h"
#include "TestSupport.h"
#include "data/GameData.h"
#include "screens/HomeMenu.h"
#include "ui/LoadingMenu.h"

namespace fm {
namespace {

TEST(SlowAdvertisingStart, HomeAndTheLoginComeWithoutWaitingForTheAdvertisingSdk) {
    test::TempDir dir;
    std::ofstream(dir.Path() / "standins.json") << R"({"ad": {"initDelay": 1e9}})";  // never ready here
    for (const char* player : {"new", "returning"}) {
        SCOPED_TRACE(player);
        test::OnlineSetup setup;
        setup.dataDir = dir.Path();
        test::OnlineGame game(std::move(setup));
        ASSERT_TRUE(game.PumpUntil([] { return GameData::Instance()->isLogin; }, 5.0));
        game.game->Frames(2);
        EXPECT_TRUE(game.Menu<HomeMenu>()->IsShow());
        EXPECT_FALSE(game.Menu<LoadingMenu>()->IsShow());
        EXPECT_FALSE(AdSdkControl::Instance()->IsInitialised());
    }
}

}  // namespace
}  // namespace fm
