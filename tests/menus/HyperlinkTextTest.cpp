/*
 * Checks link markup from parsing to tapping. The parser is called directly first; the other tests
 * open the info menu, compute the link boxes and send pointer events at their centres. OpenUrl
 * gives a reference to a replaceable function, so these tests swap in a recorder and no browser
 * opens.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "MenuTestApp.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ObjectFind.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiText.h"
#include "ui/HyperlinkText.h"
#include "ui/OtherMsgMenu.h"

namespace fm {
namespace {

TEST(HyperlinkText, MarkupBecomesPlainTextWithLinkRanges) {
    std::vector<HyperlinkText::HyperlinkInfo> links;
    std::string shown = HyperlinkText::Parse(
        "读<a href=\"https://a.example/t\">协议</a>和<color=#ff0000>红</color><a href=\"https://a.example/p\">政策</a>。<a href=\"x\">", links);
    // The colour tags vanish without leaving a link. Indexes count bytes of the shown text and the
    // end is exclusive: in UTF-8 each of these characters takes 3 bytes, so the first link covers
    // 3 to 9 and the second 15 to 21.
    EXPECT_EQ(shown, "读协议和红政策。<a href=\"x\">");  // an unclosed link stays as it stands
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].Name, "https://a.example/t");
    EXPECT_EQ(shown.substr(links[0].StartIndex, links[0].EndIndex - links[0].StartIndex), "协议");
    EXPECT_EQ(shown.substr(links[1].StartIndex, links[1].EndIndex - links[1].StartIndex), "政策");
}

TEST(HyperlinkText, ATapOnALinkOpensItsAddressAndElsewhereNothing) {
    test::MenuTestApp game(nullptr, true);
    std::vector<std::string> opened;
    // The recorder refers to the local `opened`, so the saved function has to be back in place
    // before this test's locals are gone.
    auto saved = HyperlinkText::OpenUrl();
    HyperlinkText::OpenUrl() = [&](const std::string& url) { opened.push_back(url); };
    game.Menu<OtherMsgMenu>()->Show();
    game.Frames(1);
    GameObject* msg = FindDescendant(game.Menu<OtherMsgMenu>()->gameObject(), "MsgText");
    auto* link = msg->GetBehaviour<HyperlinkText>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(msg->GetBehaviour<UiText>()->text.find("<a"), std::string::npos);
    ASSERT_EQ(link->links.size(), 2u);
    // Boxes are filled in by this call, and a tap needs a point inside one.
    link->ComputeBoxes();
    ASSERT_FALSE(link->links[1].BoxList.empty());
    Vec2 onPrivacy = link->links[1].BoxList.front().Center();
    link->PointerDown(onPrivacy);
    link->PointerUp(onPrivacy, true);
    // Despite its name this is the centre of the whole text box, a point that must lie on neither
    // link; the exact comparison below fails if this tap opens anything.
    Vec2 aboveText = msg->GetBehaviour<UiRect>()->ComputeCanvasBox().Center();
    link->PointerDown(aboveText);
    link->PointerUp(aboveText, true);
    HyperlinkText::OpenUrl() = saved;
    EXPECT_EQ(opened, (std::vector<std::string>{"https://floatmere.example/privacy"}));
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
    // The fourth address has an accepted scheme but contains a space and is refused; the last
    // shows that the scheme is matched regardless of case and the address handed on unchanged.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "smb://host/share", "https://a.example/x y", "HTTPS://floatmere.example/ok"}) {
        // New markup replaces the links, so the boxes are computed again on every pass. Even a
        // refused address becomes a link with a box: the refusal comes at the tap, not in parsing.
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
    // Every refusal must also leave a line in the log: five addresses, one opened, four refused.
    size_t refused = std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("not opened") != std::string::npos; });
    EXPECT_EQ(refused, 4u);
}

}  // namespace
}  // namespace fm
