/*
 * Checks that image downloads arrive decoded, and that wrong, oversized or late ones are refused
 * with the matching error kind. The fixture serves a generated PNG and three bad variants from a
 * loopback server, and the tests run frames until each result is in. The last test feeds bytes
 * straight to the decoder, without a client or server.
 */
#include <gtest/gtest.h>

#include "HttpTestKit.h"
#include "LoopbackServer.h"

namespace fm {
namespace {

using Kind = HttpError::Kind;

struct ImageDownloadTest : ::testing::Test {
    std::string png = test::PngBytes(120, 96);  // first, so that it outlives the server's handlers
    App app{App::Options{}};
    test::LoopbackServer server;
    HttpClient& http = HttpClient::Of(app);

    void SetUp() override {
        auto& r = server.Routes();
        r.Get("/avatar.png", [this](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
        // The header claims a PNG, so only a look at the bytes themselves can refuse this one.
        r.Get("/page.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>not a picture</html>", "image/png");
        });
        r.Get("/big.png", [this](const httplib::Request&, httplib::Response& res) {
            // The PNG at the front is valid and the zeros are mere padding, so the refusal has to
            // come from the size, a little over 1100 KiB.
            res.set_content(png + std::string(1100 * 1024, '\0'), "image/png");
        });
        r.Get("/slow.png", [this](const httplib::Request&, httplib::Response& res) {
            server.Nap(8000);
            res.set_content(png, "image/png");
        });
        server.Start();
    }
};

TEST_F(ImageDownloadTest, APortraitArrivesDecoded) {
    auto r = test::Wait(app, http.GetImage(server.Url("/avatar.png")));
    ASSERT_TRUE(r.Ok()) << r.Error().message;
    EXPECT_EQ(r.Value().image->w, 120);
    EXPECT_EQ(r.Value().image->h, 96);
    EXPECT_EQ(*r.Value().bytes, png) << "the bytes as received, for the cache on disk";
}

TEST_F(ImageDownloadTest, WhatIsNotASmallPictureInTimeIsRefused) {
    struct Case {
        const char* path;
        Kind kind;
    } cases[] = {{"/page.png", Kind::BadBody}, {"/big.png", Kind::TooLarge}, {"/slow.png", Kind::Timeout}};
    for (const Case& c : cases) {
        // Wait gives up after 10 seconds with a Transport error, so the Timeout expected for
        // /slow.png must come from the client's own limit.
        auto r = test::Wait(app, http.GetImage(server.Url(c.path)));
        ASSERT_FALSE(r.Ok()) << c.path;
        EXPECT_EQ(r.Error().kind, c.kind) << c.path << ": " << r.Error().message;
    }
}

TEST(ImageDecoderTest, RefusesWhatIsNotAPictureOrClaimsTooMuch) {
    InitImageDecoding();
    std::string png = test::PngBytes(8, 8);
    // The unaltered PNG must decode, so that the refusals below can be put down to the changes.
    EXPECT_TRUE(DecodeImage(png).Ok());

    std::string claimsHuge = png;  // IHDR says 40000 x 40000: refused before anything is allocated
    // Width and height are big-endian at offsets 16 and 20, after the 8-byte signature and the
    // chunk's length and type. The bytes 00 00 9C 40 make 40000.
    for (int at : {16, 20}) {
        claimsHuge[at] = 0; claimsHuge[at + 1] = 0; claimsHuge[at + 2] = char(0x9c); claimsHuge[at + 3] = 0x40;
    }
    // Forty bytes hold the signature and the whole 25-byte IHDR chunk, 33 in all, then break off
    // inside the next chunk.
    std::string truncated = png.substr(0, 40);
    // The last entry gives its length, because it contains a zero byte at which a plain C string
    // would end.
    const std::string notPictures[] = {"", "GIF89a....", "{\"avatar\":1}", claimsHuge, truncated,
                                       std::string("\xFF\xD8\xFF\xE0\x00\x02", 6)};
    for (const std::string& bytes : notPictures) {
        auto r = DecodeImage(bytes);
        ASSERT_FALSE(r.Ok());
        EXPECT_EQ(r.Error().kind, Kind::BadBody);
    }
}

}  // namespace
}  // namespace fm
