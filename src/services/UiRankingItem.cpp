/*
 * Fills one leaderboard row from a name, a picture path, a score and a rank. ReadFields stores the
 * paths of the parts and Awake finds the widgets by them, so a template's paths count only if they
 * are read first. The row can be filled again for another player: portrait requests are numbered,
 * and only the answer to the latest one is shown.
 */
#include "services/UiRankingItem.h"

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Scene.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiText.h"
#include "game/control/ObjectLinks.h"
#include "services/PortraitCache.h"
#include "services/RankingMenu.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

// Byte length of the first `count` UTF-8 characters, and the number of characters in all.
size_t CharactersIn(const std::string& s, size_t count, size_t& total) {
    // Stays the full length when the string has no more than `count` characters.
    size_t cut = s.size();
    total = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character. Skipping them means a cut falls
        // on a character's first byte and never splits one: for nine three-byte characters and a
        // count of 7, the cut is 21 and the total 9.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
        if (total == count) cut = i;
        ++total;
    }
    return cut;
}

}  // namespace

void UiRankingItem::ReadFields(JsonReader& f) {
    headImgLink_ = f.String("headImg", headImgLink_);
    usernameLink_ = f.String("username", usernameLink_);
    scoreTextLink_ = f.String("scoreText", scoreTextLink_);
    noTextLink_ = f.String("noText", noTextLink_);
    rankingTextLink_ = f.String("rankingText", rankingTextLink_);
    placeholder = f.String("placeholder", placeholder);
    cardLink_ = f.String("card", "");
    ownPicture_ = f.String("ownPicture", "");
}

void UiRankingItem::Awake() {
    GameObject& root = Object();
    headImg = ObjectLinks::FindPart<UiImage>(root, headImgLink_, "headImg");
    username = ObjectLinks::FindPart<UiText>(root, usernameLink_, "username");
    scoreText = ObjectLinks::FindPart<UiText>(root, scoreTextLink_, "scoreText");
    noText = ObjectLinks::FindPart<UiText>(root, noTextLink_, "noText");
    rankingText = ObjectLinks::FindPart<UiText>(root, rankingTextLink_, "rankingText");
    if (!cardLink_.empty()) card = ObjectLinks::FindPart<UiImage>(root, cardLink_, "card");
    // Kept so that SetOwn(false) can give a reused row its ordinary face back.
    if (card) cardPicture_ = card->Picture();
}

void UiRankingItem::SetOwn(bool own) {
    isOwn = own;
    if (card && !ownPicture_.empty()) card->SetPicture(own ? ownPicture_ : cardPicture_);
}

std::string UiRankingItem::ShortName(const std::string& name) {
    size_t total = 0;
    size_t seven = CharactersIn(name, 7, total);
    // Eight characters still show whole: "abcdefgh" stays, while "abcdefghi" becomes "abcdefg...".
    return total >= 9 ? name.substr(0, seven) + "..." : name;
}

void UiRankingItem::Init(const std::string& name, const std::string& imgPath, int score, int ranking) {
    SetUsername(name);
    LoadHeadImg(imgPath);
    if (scoreText) scoreText->SetText(std::to_string(score));
    UpdateRanking(ranking);
}

void UiRankingItem::SetUsername(const std::string& name) {
    if (username) username->SetText(ShortName(name));
}

void UiRankingItem::LoadHeadImg(const std::string& path) {
    // A reused row must not keep the last player's face while this one's is on its way.
    if (headImg) headImg->SetPicture(placeholder);
    uint64_t request = ++portraitRequest_;
    Ref<UiRankingItem> self(this);
    PortraitCache::Instance()->Fetch(path, [self, request](std::optional<std::string> key) {
        UiRankingItem* row = self.Get();
        // Dropped when the row is gone, when a later LoadHeadImg has raised the number, or when no
        // picture could be had.
        if (!row || row->portraitRequest_ != request || !key || !row->headImg) return;
        row->headImg->SetPicture(*key);
    });
}

void UiRankingItem::UpdateRanking(int ranking) {
    if (rankingText) rankingText->SetText(std::to_string(ranking));
    RankingMenu* menu = UiMgr::Instance()->GetMenu<RankingMenu>();
    // Without the menu the rank is still written, and the colours stay as they were.
    if (!menu) return;
    Color colour = menu->GetRankingTextColor(ranking);
    if (noText) noText->color = colour;
    if (rankingText) rankingText->color = colour;
}

}  // namespace fm
