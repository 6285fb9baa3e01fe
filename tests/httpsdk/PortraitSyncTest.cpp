// The player's portrait: drawn from the worn dress's shop art as a small PNG, and sent to a real
// floatmere-server only when the server does not have those very bytes for the account.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include "PlatformServerFixture.h"
#include "TestPaths.h"
#include "services/PlayerPortrait.h"

namespace fm::test {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(FLOATMERE_SOURCE_DIR) / "assets";

// On a failed render the expectation reports the error and an empty string is returned, so the
// calling test carries on with no bytes.
std::string Portrait(const std::string& dress) {
    std::string error;
    std::string png = PlayerPortrait::Render(kAssets, "Assets/Art/shop/" + dress + "_icon.svg", error);
    EXPECT_FALSE(png.empty()) << error;
    return png;
}

// Works only on surfaces with four bytes per pixel. The pitch is a row's length in bytes and may
// include padding, so it is divided by 4 and used in place of the width: with a pitch of 512,
// pixel (1, 1) is at index 129.
SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
    Uint32 value = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_Color c{};
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

TEST(PlayerPortrait, IsASmallSquarePngOfTheDressOnWater) {
    std::string png = Portrait("duckDressDefault");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
    EXPECT_LE(png.size(), 128u * 1024) << "above the server's portrait limit";
    // The final 1 lets SDL_image close the stream. The stream only points into `png`, which has to
    // stay alive during the load.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Converted because PixelAt() needs 32-bit pixels, whatever format the loader chose.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, PlayerPortrait::kSide);
    EXPECT_EQ(picture->h, PlayerPortrait::kSide);
    SDL_Color corner = PixelAt(picture, 1, 1), middle = PixelAt(picture, picture->w / 2, picture->h / 2);
    // Full alpha in the corner means that the background is painted and not left transparent.
    EXPECT_EQ(corner.a, 255);
    EXPECT_GT(corner.b, corner.r) << "the corner should be water";
    EXPECT_GT(middle.r, middle.b) << "the middle should be the yellow duck";
    SDL_FreeSurface(picture);

    EXPECT_NE(Portrait("duckDressSailor"), png) << "another dress must make another portrait";
}

TEST(PlayerPortrait, MissingArtIsAnErrorNamingItNotACrash) {
    // An icon that does not exist, an empty key and a key that climbs out of the assets folder
    // must all give the same kind of error.
    const std::vector<std::string> keys = {"Assets/Art/shop/duckDressGone_icon.svg", "", "Assets/../../etc/passwd"};
    for (const std::string& key : keys) {
        std::string error;
        EXPECT_TRUE(PlayerPortrait::Render(kAssets, key, error).empty()) << key;
        EXPECT_NE(error.find("portrait art"), std::string::npos) << key << ": " << error;
    }
}

class PortraitSync : public PlatformServerTest {
protected:
    // Returns whether the portrait was really sent; false means that the server already had it. An
    // error fails the test here, so a sync that should be refused has to call SyncPortrait()
    // directly.
    bool Sync(HttpPlatformSdk& sdk, std::string png) {
        std::optional<bool> uploaded;
        sdk.SyncPortrait(std::move(png), [&](bool sent, std::optional<PlatformError> error) {
            EXPECT_FALSE(error) << error->message;
            uploaded = sent;
        });
        RunUntil([&] { return uploaded.has_value(); });
        return uploaded.value_or(false);
    }
    // Reads the top row, so the player needs a submitted best and must be alone on the board;
    // at(0) throws on an empty one.
    std::string BoardAvatar(HttpPlatformSdk& sdk) { return Board(sdk, 0, 10).entries.at(0).userFields["avatar"]; }
};

TEST_F(PortraitSync, AnUnchangedPortraitIsNotSentAgainEvenAfterARestart) {
    StartServer();
    TempDir data;
    std::string plain = Portrait("duckDressDefault"), sailor = Portrait("duckDressSailor");
    auto sdk = Platform(data.Path());
    ASSERT_TRUE(Login(*sdk).user);
    // The score itself does not matter: it gives the player the board row that BoardAvatar()
    // reads.
    ASSERT_FALSE(Submit(*sdk, 10));
    EXPECT_TRUE(Sync(*sdk, plain));
    std::string first = BoardAvatar(*sdk);
    EXPECT_FALSE(first.empty());
    EXPECT_FALSE(Sync(*sdk, plain));

    auto later = Platform(data.Path());  // the next start on the same data folder
    ASSERT_TRUE(CurrentUser(*later));
    ASSERT_TRUE(Login(*later).user);
    EXPECT_FALSE(Sync(*later, plain));
    EXPECT_EQ(BoardAvatar(*later), first);

    // A new dress is a new portrait; the old address is gone.
    EXPECT_TRUE(Sync(*later, sailor));
    std::string second = BoardAvatar(*later);
    EXPECT_NE(second, first);
    server::test::ApiClient api(server->port());
    // Cuts the address down to its path but keeps the slash that ends ServerUrl(): if that is 22
    // characters long, substr(21) gives "/portraits/...".
    EXPECT_EQ(api.Get(first.substr(ServerUrl().size() - 1)).status, 404);
    EXPECT_EQ(api.Get(second.substr(ServerUrl().size() - 1)).status, 200);
}

TEST_F(PortraitSync, AServerWithAFreshStoreGetsThePortraitAgain) {
    StartServer();
    TempDir data;
    std::string plain = Portrait("duckDressDefault");
    {
        auto sdk = Platform(data.Path());
        ASSERT_TRUE(Login(*sdk).user);
        EXPECT_TRUE(Sync(*sdk, plain));
    }
    int port = server->port();
    // Ends the old process first, so that its port is free for the one started next.
    server.reset();
    StartServer({}, port, "fresh-store.sqlite3");  // same address, nothing kept: the token is void there

    auto later = Platform(data.Path());
    EXPECT_FALSE(CurrentUser(*later));
    ASSERT_TRUE(Login(*later).user);
    ASSERT_FALSE(Submit(*later, 10));
    // The data folder has already seen this picture uploaded, but for the old account. That must
    // not keep it from being sent for the new one.
    EXPECT_TRUE(Sync(*later, plain)) << "the new account has no portrait yet";
    EXPECT_FALSE(BoardAvatar(*later).empty());
}

TEST_F(PortraitSync, ASyncBeforeLoginIsRefusedAndRemembersNothing) {
    StartServer();
    TempDir data;
    auto sdk = Platform(data.Path());
    std::optional<PlatformError> refused;
    sdk->SyncPortrait(Portrait("duckDressDefault"), [&](bool sent, std::optional<PlatformError> e) {
        EXPECT_FALSE(sent);
        // Filled even if no error came, so the wait ends and the check of the code fails, not the
        // timeout.
        refused = e.value_or(PlatformError{});
    });
    RunUntil([&] { return refused.has_value(); });
    EXPECT_EQ(refused->code, PlatformErrorCode::kNotLoggedIn);
    ASSERT_TRUE(Login(*sdk).user);
    ASSERT_FALSE(Submit(*sdk, 10));
    // Had the refused attempt been noted as sent, this sync would return false.
    EXPECT_TRUE(Sync(*sdk, Portrait("duckDressDefault")));
}

}  // namespace
}  // namespace fm::test
