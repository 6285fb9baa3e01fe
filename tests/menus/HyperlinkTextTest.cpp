#include <gtest/gtest.h>

#include "MenuTestApp.h"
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
    EXPECT_EQ(shown, "读协议和红政策。<a href=\"x\">");  // an unclosed link stays as it stands
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].Name, "https://a.example/t");
    EXPECT_EQ(shown.substr(links[0].StartIndex, links[0].EndIndex - links[0].StartIndex), "协议");
    EXPECT_EQ(shown.substr(links[1].StartIndex, links[1].EndIndex - links[1].StartIndex), "政策");
}

TEST(HyperlinkText, ATapOnALinkOpensItsAddressAndElsewhereNothing) {
    test::MenuTestApp game(nullptr, true);
    std::vector<std::string> opened;
    auto saved = HyperlinkText::OpenUrl();
    HyperlinkText::OpenUrl() = [&](const std::string& url) { opened.push_back(url); };
    game.Menu<OtherMsgMenu>()->Show();
    game.Frames(1);
    GameObject* msg = FindDescendant(game.Menu<OtherMsgMenu>()->gameObject(), "MsgText");
    auto* link = msg->GetBehaviour<HyperlinkText>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(msg->GetBehaviour<UiText>()->text.find("<a"), std::string::npos);
    ASSERT_EQ(link->links.size(), 2u);
    link->ComputeBoxes();
    ASSERT_FALSE(link->links[1].BoxList.empty());
    Vec2 onPrivacy = link->links[1].BoxList.front().Center();
    link->PointerDown(onPrivacy);
    link->PointerUp(onPrivacy, true);
    Vec2 aboveText = msg->GetBehaviour<UiRect>()->ComputeCanvasBox().Center();
    link->PointerDown(aboveText);
    link->PointerUp(aboveText, true);
    HyperlinkText::OpenUrl() = saved;
    EXPECT_EQ(opened, (std::vector<std::string>{"https://floatmere.example/privacy"}));
}

}  // namespace
}  // namespace fm
