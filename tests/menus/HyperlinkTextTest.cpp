#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "MenuTestApp.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ObjectFind.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiText.h"
#include "ui/HyperlinkText.h"
#include "engine/TextTable.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiScrollView.h"
#include "services/PrivacyMenu.h"
#include "ui/OtherMsgMenu.h"
#include "ui/PolicyPageMenu.h"

namespace fm {
namespace {

TEST(HyperlinkText, MarkupBecomesPlainTextWithLinkRanges) {
    std::vector<HyperlinkText::HyperlinkInfo> links;
    std::string shown = HyperlinkText::Parse(
        "读<a href=\"https://a.example/t\">协议</a>和<color=#ff0000>红</color><a href=\"https://a.example/p\">政策</a>。<a href=\"x\">", links);
    EXPECT_EQ(shown, "读协议和红政策。<a href=\"x\">");  // an unclosed link stays as it stands
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].Name, "https://a.example/t");
    EXPECT_EQ(shown.substr(links[0].StartIndex, links[0].EndIndex - links[0].StartIndex), "协议");
    EXPECT_EQ(shown.substr(links[1].StartIndex, links[1].EndIndex - links[1].StartIndex), "政策");
}

// Taps a link of the text `name` under `menu`: the `index`th one.
void TapLink(GameObject* menu, const char* name, size_t index) {
    auto* link = FindDescendant(menu, name)->GetBehaviour<HyperlinkText>();
    ASSERT_NE(link, nullptr) << name;
    link->ComputeBoxes();
    ASSERT_GT(link->links.size(), index);
    ASSERT_FALSE(link->links[index].BoxList.empty());
    Vec2 on = link->links[index].BoxList.front().Center();
    link->PointerDown(on);
    link->PointerUp(on, true);
}

// The About page's and the privacy notice's links open the terms and the privacy policy in the game,
// over the page they are on; a tap beside a link opens nothing, and no address goes to the browser.
TEST(HyperlinkText, TheTermsAndPrivacyLinksOpenTheirPagesInTheGame) {
    test::MenuTestApp game(nullptr, true);
    std::vector<std::string> opened;
    auto saved = HyperlinkText::OpenUrl();
    HyperlinkText::OpenUrl() = [&](const std::string& url) { opened.push_back(url); };
    auto* about = game.Menu<OtherMsgMenu>();
    auto* page = game.Menu<PolicyPageMenu>();
    about->Show();
    game.Frames(1);
    GameObject* msg = FindDescendant(about->gameObject(), "MsgText");
    EXPECT_EQ(msg->GetBehaviour<UiText>()->text.find("<a"), std::string::npos);
    Vec2 beside = msg->GetBehaviour<UiRect>()->ComputeCanvasBox().Center();
    msg->GetBehaviour<HyperlinkText>()->PointerDown(beside);
    msg->GetBehaviour<HyperlinkText>()->PointerUp(beside, true);
    EXPECT_FALSE(page->IsShow());

    TapLink(about->gameObject(), "MsgText", 1);
    ASSERT_TRUE(page->IsShow());
    EXPECT_EQ(page->Page(), "privacy");
    EXPECT_EQ(page->title->text, "隐私政策");
    EXPECT_TRUE(about->IsShow()) << "the page lies over the About page";
    page->closeBtn2->Click();
    EXPECT_FALSE(page->IsShow());
    EXPECT_TRUE(about->IsShow());
    about->Hide();

    auto* notice = game.Menu<PrivacyMenu>();
    notice->Show();
    game.Frames(1);
    TapLink(notice->gameObject(), "PrivacyText", 0);
    ASSERT_TRUE(page->IsShow());
    EXPECT_EQ(page->Page(), "terms");
    EXPECT_EQ(page->title->text, "用户协议");
    HyperlinkText::OpenUrl() = saved;
    EXPECT_TRUE(opened.empty());
}

// The pages are long texts written for the player: they scroll, from the top at each opening, and the
// last line can be reached.
TEST(HyperlinkText, APolicyPageScrollsThroughItsWholeText) {
    test::MenuTestApp game(nullptr, true);
    auto* page = game.Menu<PolicyPageMenu>();
    for (const char* name : {"terms", "privacy"}) {
        ASSERT_TRUE(page->Open(name));
        game.Frames(2);
        UiBox view = page->pageScroll->Object().GetBehaviour<UiRect>()->ComputeCanvasBox();
        UiBox text = page->pageText->Object().GetBehaviour<UiRect>()->ComputeCanvasBox();
        EXPECT_GT(text.Height(), view.Height()) << name << ": longer than its view";
        EXPECT_NEAR(text.y1, view.y1 - 10, 1) << name << ": shown from its top";
        EXPECT_GE(text.Height() + 1, page->pageText->PreferredHeight()) << name << ": the box holds the whole text";
        page->Hide();
    }
    Log::StartCapture();
    EXPECT_FALSE(page->Open("cookies"));
    EXPECT_FALSE(page->IsShow());
    auto lines = Log::StopCapture();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("no page \"cookies\"") != std::string::npos; }));
}

// The first-start notice and the About page say what goes to the game's server and what stays, and no
// text or layout points at an address that does not exist.
TEST(HyperlinkText, TheNoticeAndAboutSayWhatGoesToTheServerAndLinkNoExampleAddress) {
    for (const char* key : {"PrivacyMenu.PrivacyText", "OtherMsgMenu.MsgText", "PolicyPage.privacyText"}) {
        std::string text = Text(key);
        for (const char* word : {"游戏服务器", "昵称", "头像", "最高分", "这台设备"})
            EXPECT_NE(text.find(word), std::string::npos) << key << " does not name " << word;
    }
    std::vector<std::filesystem::path> files{test::AssetsDir() / "text" / "zh.json"};
    for (const auto& e : std::filesystem::directory_iterator(test::AssetsDir() / "menus")) files.push_back(e.path());
    for (const auto& file : files) {
        std::ifstream in(file);
        std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(body.find(".example"), std::string::npos) << file;
    }
}

// Link addresses come from data files: a tap opens web pages only, never a local file or a program.
TEST(HyperlinkText, ATapOpensOnlyHttpAndHttpsAddresses) {
    test::MenuTestApp game(nullptr, true);
    std::vector<std::string> opened;
    auto saved = HyperlinkText::OpenUrl();
    HyperlinkText::OpenUrl() = [&](const std::string& url) { opened.push_back(url); };
    game.Menu<OtherMsgMenu>()->Show();
    game.Frames(1);
    auto* link = FindDescendant(game.Menu<OtherMsgMenu>()->gameObject(), "MsgText")->GetBehaviour<HyperlinkText>();
    ASSERT_NE(link, nullptr);
    Log::StartCapture();
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "smb://host/share", "https://a.example/x y", "HTTPS://floatmere.example/ok"}) {
        link->SetMarkup(std::string("<a href=\"") + url + "\">协议</a>");
        link->ComputeBoxes();
        ASSERT_FALSE(link->links.at(0).BoxList.empty());
        Vec2 on = link->links[0].BoxList.front().Center();
        link->PointerDown(on);
        link->PointerUp(on, true);
    }
    auto lines = Log::StopCapture();
    HyperlinkText::OpenUrl() = saved;
    EXPECT_EQ(opened, (std::vector<std::string>{"HTTPS://floatmere.example/ok"}));
    size_t refused = std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("not opened") != std::string::npos; });
    EXPECT_EQ(refused, 4u);
}

}  // namespace
}  // namespace fm
