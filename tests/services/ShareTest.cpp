/*
 * Follows a share from the request to its reward, with a desktop sheet that works on a temporary
 * folder. A share picks a configured picture, copies it from the assets into that folder, shows
 * the dialog and waits for the player to come back; only a long enough absence grants the reward
 * and raises today's count. The tests set how long the player is away, or end the share by the
 * dialog's button. The last test needs no sheet and checks how the stored daily count is read when
 * a game starts.
 */
#include <filesystem>
#include <fstream>

#include "AdsFixture.h"
#include "engine/MemoryPrefsStore.h"
#include "engine/TextTable.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiText.h"
#include "sdk/DesktopShareSheet.h"
#include "services/ShareControl.h"
#include "services/ShareDialogMenu.h"

namespace fm {
namespace {

namespace fs = std::filesystem;

struct Share : test::AdsFixture {
    test::TempDir dir;
    ShareControl* share = ShareControl::Instance();

    // A desktop sheet on the temporary folder; `away` >= 0: the player comes back after that long.
    void UseSheet(double away) {
        DesktopShareSheet::Settings settings;
        settings.autoReturnSeconds = away;
        // The callback only reports success, so nothing outside the test is started.
        share->SetShareSheet(std::make_unique<DesktopShareSheet>(dir.Path(), settings, [](const std::string&) { return true; }),
                             dir.Path());
        game.Frames(3);
    }
};

// Looks at the letters in bytes 1 to 3, since a PNG file begins with a byte that is not text. A
// missing or shorter file leaves zeros in the buffer and gives false.
bool IsPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    return std::string(magic + 1, 3) == "PNG";
}

TEST_F(Share, APictureIsWrittenIntoTheDataFolderAsPngAtItsFirstShareAndKeptAfterwards) {
    UseSheet(0);
    // Pictures are copied on demand, so setting up the sheet must leave the folder without them.
    for (const std::string& name : share->textureFileNames) EXPECT_FALSE(fs::exists(dir.Path() / name)) << "not at the start: " << name;

    // The copy is made within the call: the picture is looked for before a single frame has run.
    adv->PlayShare([] {});
    std::vector<std::string> written;
    for (const std::string& name : share->textureFileNames)
        if (fs::exists(dir.Path() / name)) written.push_back(name);
    ASSERT_EQ(written.size(), 1u) << "only the shared one";
    EXPECT_TRUE(IsPng(dir.Path() / written[0]));
    game.Frames(10);

    for (const std::string& name : share->textureFileNames) {
        ASSERT_TRUE(share->CopyFile_Android(name)) << name;
        EXPECT_TRUE(IsPng(dir.Path() / name)) << name;
    }
    // One already there is left alone.
    fs::path first = dir.Path() / share->textureFileNames[0];
    // The text replaces the picture, so a second copy would show. The temporary stream closes at
    // the end of this statement, which puts the text on disk before the next call.
    std::ofstream(first, std::ios::trunc) << "kept";
    EXPECT_TRUE(share->CopyFile_Android(share->textureFileNames[0]));
    std::ifstream in(first);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "kept");
}

// The cards carry their words in the picture: an English game shares the English card.
TEST_F(Share, AnEnglishGameSharesTheEnglishCard) {
    UseSheet(0);
    // The text table is shared by the whole process, so the default language is loaded again
    // before the checks. With a single name configured, the picture chosen is certain, and the
    // language goes in before the ending: share_level.png becomes share_level_en.png.
    TextTable::Shared().Load(test::AssetsDir() / "text", "en");
    share->textureFileNames = {"share_level.png"};
    adv->PlayShare([] {});
    game.Frames(5);
    TextTable::Shared().Load(test::AssetsDir() / "text", TextTable::kDefaultLanguage);
    EXPECT_TRUE(IsPng(dir.Path() / "share_level_en.png"));
    EXPECT_FALSE(fs::exists(dir.Path() / "share_level.png"));
}

TEST_F(Share, APictureMissingFromTheAssetsFailsTheShareAndGrantsNothing) {
    UseSheet(0);
    share->textureFileNames = {"share_nowhere.png"};
    Log::StartCapture();
    // The share ends before the player is asked to go anywhere: the missing picture is logged, the
    // player is told it failed and the day's count stays at 0.
    adv->PlayShare([] { FAIL() << "no picture to share"; });
    game.Frames(5);
    auto lines = Log::StopCapture();
    EXPECT_TRUE(test::Logged(lines, "E share picture \"Assets/Art/share/share_nowhere.png\" not found: it cannot be shared"));
    EXPECT_TRUE(test::Logged(lines, "I alert: 分享失败"));
    EXPECT_EQ(data->todayShareCount, 0);
}

TEST_F(Share, AShareCountsOnlyAfterShareCompleteTimeAway) {
    struct Case {
        double away;
        bool counts;
    } cases[] = {{2, false}, {3, true}, {8, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        UseSheet(c.away);
        // The count carries over from case to case, so each one compares with the value it found:
        // 0, then 0, then 1.
        int shares = data->todayShareCount;
        int granted = 0;
        Log::StartCapture();
        adv->PlayShare([&granted] { ++granted; });
        EXPECT_TRUE(game.Menu<ShareDialogMenu>()->IsShow());
        // Runs past the return by five frames; for 3 seconds that is 185 frames.
        game.Frames(static_cast<int>(c.away * 60) + 5);
        auto lines = Log::StopCapture();
        EXPECT_EQ(granted, c.counts ? 1 : 0);
        EXPECT_EQ(data->todayShareCount, shares + (c.counts ? 1 : 0));
        EXPECT_TRUE(test::Logged(lines, c.counts ? "I alert: 分享成功" : "I alert: 分享失败"));
        EXPECT_FALSE(game.Menu<ShareDialogMenu>()->IsShow());
    }
}

TEST_F(Share, TheDialogSavesThePictureAndItsDoneButtonEndsTheShare) {
    // A negative time means the player does not come back by himself, which leaves the end of the
    // share to the button.
    UseSheet(-1);
    int granted = 0;
    adv->PlayShare([&granted] { ++granted; });
    auto* dialog = game.Menu<ShareDialogMenu>();
    ASSERT_TRUE(dialog->IsShow());
    game.Frames(1);
    EXPECT_NE(dialog->pathText->text.find((dir.Path() / "shared").string()), std::string::npos);
    // Exactly one file is expected in the shared folder, so one share must not save its picture
    // twice.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path() / "shared"), fs::directory_iterator()), 1);
    dialog->doneBtn->Click();  // at once: too soon to count
    game.Frames(2);
    EXPECT_EQ(granted, 0);
    EXPECT_FALSE(dialog->IsShow());
}

TEST_F(Share, WithNoPicturesConfiguredSharingGrantsNothingAndTheOfferIsTheVideoAlone) {
    UseSheet(0);
    // Without pictures the share is no way to a reward, and the popup must not offer it even when
    // the video is still in its interval.
    share->textureFileNames.clear();
    Log::StartCapture();
    adv->PlayShare([] { FAIL() << "nothing to share"; });
    game.Frames(3);
    auto lines = Log::StopCapture();
    EXPECT_TRUE(test::Logged(lines, "E 分享图片未配置,无法分享"));
    EXPECT_EQ(data->todayShareCount, 0);
    // The video is in its interval: neither button, but the note that it comes back.
    data->showVideoTime = test::kNow;
    Popup()->ShowRingAdv();
    EXPECT_FALSE(Active(Popup()->shareBtn->gameObject()));
    EXPECT_FALSE(Active(Popup()->videoBtn->gameObject()));
    EXPECT_TRUE(Active(Popup()->waitTip));
}

TEST(DailyShares, TheShareCountStartsAgainOnANewDay) {
    WallClock::SetForTest(test::kNow);
    auto prefs = std::make_unique<MemoryPrefsStore>();
    // The stored day is 86400 seconds, one day, before the pinned time. The clock and the
    // preferences have to be ready before the game is built, because it compares the days as it
    // loads.
    prefs->SetString(GameData::TODAYTIME, WallClock::DateString(test::kNow - 86400));
    prefs->SetInt(GameData::TODAYSHARECOUNT, 3);
    prefs->SetInt(GameData::SHOWVIDEOCOUNT, 4);
    test::MenuTestApp game(std::move(prefs));
    EXPECT_EQ(GameData::Instance()->todayShareCount, 0);
    // The new day clears the shares alone; the count of watched videos is kept.
    EXPECT_EQ(GameData::Instance()->showVideoCount, 4);
    EXPECT_EQ(game.app->Prefs().GetString(GameData::TODAYTIME), WallClock::DateString(test::kNow));
    WallClock::SetForTest(std::nullopt);
}

}  // namespace
}  // namespace fm
