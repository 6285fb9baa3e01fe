/*
 * Exercises the desktop form of sharing, which saves a copy of a picture to a folder, shows a
 * dialog and reports one outcome when the share ends. A share runs from AddFile through Share and
 * OpenFolder to the loss and return of window focus, and the result then arrives with a frame.
 * Headless settings replace the focus steps with a fixed time away. The fixture records every
 * opened address and every outcome, so the tests can check both what was reported and when.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <thread>

#include "SdkTestKit.h"
#include "TestSupport.h"
#include "sdk/DesktopShareSheet.h"

namespace fm {
namespace {

struct DesktopShareSheetTest : ::testing::Test, test::SdkApp {
    test::TempDir data;
    std::vector<std::string> opened;
    std::vector<ShareOutcome> outcomes;
    // Built from data, so it has to stay declared after it: members are initialised in declaration
    // order.
    std::filesystem::path picture = data.Path() / "share_1.png";

    // Writes the picture before adding it, so the sheet starts with one file that really exists.
    // The opener only records the address and claims success, so no file manager starts during a
    // test.
    std::unique_ptr<DesktopShareSheet> Make(DesktopShareSheet::Settings settings = {}) {
        std::ofstream(picture, std::ios::binary) << "picture bytes";
        auto sheet = std::make_unique<DesktopShareSheet>(data.Path(), settings, [this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        sheet->SetResultCallback([this](const ShareOutcome& o) { outcomes.push_back(o); });
        sheet->AddFile(picture, "");
        return sheet;
    }
};

TEST_F(DesktopShareSheetTest, SharingSavesACopyIntoTheSharedFolderAndSaysWhere) {
    auto sheet = Make();
    sheet->Share();
    auto dialog = sheet->CurrentDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->folder, data.Path() / "shared");
    EXPECT_EQ(dialog->savedFile.parent_path(), data.Path() / "shared");
    EXPECT_EQ(dialog->savedFile.extension(), ".png");
    std::ifstream in(dialog->savedFile, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes, "picture bytes");

    sheet->Share();  // a second share in the same second gets a name of its own
    EXPECT_NE(sheet->CurrentDialog()->savedFile, dialog->savedFile);
    // Starting the second share ends the first as cancelled, and that outcome is there without a
    // Frame in between.
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].kind, ShareOutcome::Kind::Cancelled);
}

TEST_F(DesktopShareSheetTest, OpeningTheFolderEndsTheShareWhenTheWindowHasTheFocusAgain) {
    auto sheet = Make();
    sheet->Share();
    EXPECT_TRUE(sheet->OpenFolder());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("file://", 0), 0u);
    EXPECT_NE(opened[0].find("/shared"), std::string::npos);

    sheet->NoteFocusGained();  // focus never left: not a return
    Frame();
    EXPECT_TRUE(outcomes.empty());
    sheet->NoteFocusLost();
    // A real sleep, since the time away is compared with a lower bound of 0.1 seconds; 120 ms
    // leaves a little margin above it.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    sheet->NoteFocusGained();
    EXPECT_TRUE(outcomes.empty()) << "the result waits for the frame, not the event pump";
    Frame();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].kind, ShareOutcome::Kind::Shared);
    EXPECT_EQ(outcomes[0].target, "folder");
    EXPECT_GE(outcomes[0].secondsAway, 0.1);
    EXPECT_FALSE(sheet->CurrentDialog());
}

TEST_F(DesktopShareSheetTest, TheSheetHearsTheWindowsFocusEventsItself) {
    auto sheet = Make();
    sheet->Share();
    sheet->OpenFolder();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // SDL copies the event into its queue, so the same variable can be changed and pushed again.
    // One Frame then handles both events in order and delivers the result.
    SDL_PushEvent(&e);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    Frame();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].target, "folder");
}

TEST_F(DesktopShareSheetTest, HeadlessThePlayerComesBackAfterTheConfiguredTime) {
    auto sheet = Make({3.0});
    sheet->Share();
    Seconds(2.9);
    EXPECT_TRUE(outcomes.empty());
    Seconds(0.2);
    ASSERT_EQ(outcomes.size(), 1u);
    // About 3.1 seconds have passed, but the outcome carries the configured 3.0 and not the time
    // measured by frames. OpenFolder is not needed on this path.
    EXPECT_DOUBLE_EQ(outcomes[0].secondsAway, 3.0);
}

TEST_F(DesktopShareSheetTest, NothingToShareFailsOnTheNextFrame) {
    auto sheet = Make();
    // Drops the picture that Make added, leaving an empty list. The failure still waits for a
    // frame, so a caller does not get its callback from inside Share.
    sheet->Clear();
    sheet->Share();
    EXPECT_TRUE(outcomes.empty());
    Frame();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].kind, ShareOutcome::Kind::Failed);

    // A listed file that does not exist fails in the same way as an empty list and leaves no
    // dialog behind.
    sheet->AddFile(data.Path() / "missing.png", "");
    sheet->Share();
    Frame();
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[1].kind, ShareOutcome::Kind::Failed);
    EXPECT_FALSE(sheet->CurrentDialog());
}

TEST(FileUrlTest, EscapesWhatAnAddressCannotCarry) {
    // The space becomes %20 and the Chinese character its three UTF-8 bytes, E5 88 86, while the
    // slashes stay as separators.
    EXPECT_EQ(FileUrl("/data/my shares/分"), "file:///data/my%20shares/%E5%88%86");
}

}  // namespace
}  // namespace fm
