/*
 * Turns marked-up text into plain text with tappable, underlined links. SetMarkup has Parse strip
 * the tags and note each link's byte range in the shown text; ComputeBoxes repeats the text layout
 * to turn those ranges into canvas boxes, and PlaceUnderlines draws a line in each box. Update
 * repeats the layout when the text's box or the screen scale changes. A released tap goes through
 * LinkAt to either the page handler or the address handler.
 */
#include "ui/HyperlinkText.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/TextLayout.h"
#include "engine/widgets/UiCanvas.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiText.h"

namespace fm {
namespace {

// Screen pixels per canvas unit now, so links are laid out exactly as the text is drawn.
float CanvasScale() {
    // Falls back to 1 while the canvas has no height, since callers divide by the result.
    float canvasHeight = UiCanvas::CanvasSize().y;
    return canvasHeight > 0 ? static_cast<float>(Camera::Main().ScreenHeight()) / canvasHeight : 1.0f;
}

}  // namespace

// Returns a reference to one handler shared by all link texts, so assigning to the result installs
// a new one. The default opens nothing and returns false, which OnPointerUp logs as a missing
// page.
std::function<bool(const std::string&)>& HyperlinkText::OpenPage() {
    static std::function<bool(const std::string&)> open = [](const std::string&) { return false; };
    return open;
}

std::function<void(const std::string&)>& HyperlinkText::OpenUrl() {
    static std::function<void(const std::string&)> open = [](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) Log::Error("link \"{}\" could not be opened: {}", url, SDL_GetError());
    };
    return open;
}

void HyperlinkText::ReadFields(JsonReader& fields) {
    UiSelectable::ReadFields(fields);
    linkColor = fields.Colour("linkColor", linkColor);
}

void HyperlinkText::Awake() {
    text_ = gameObject()->GetBehaviour<UiText>();
    if (!text_) {
        Log::Error("link text \"{}\" has no text widget", gameObject()->Name());
        return;
    }
    text_->raycastTarget = true;  // taps on the text come here
    SetMarkup(text_->text);
}

// Works in bytes, with EndIndex one past the label: for see <a href="x">this</a> it returns "see
// this" and a link x from 4 to 8. A tag that is not completed stays in the text as ordinary
// characters.
std::string HyperlinkText::Parse(const std::string& markup, std::vector<HyperlinkInfo>& out) {
    std::string shown;
    size_t i = 0;
    while (i < markup.size()) {
        if (markup.compare(i, 9, "<a href=\"") == 0) {
            size_t hrefEnd = markup.find("\">", i + 9);
            // Both searches must succeed; a missing end of the address is passed on as npos, so
            // one test below covers both.
            size_t close = hrefEnd == std::string::npos ? hrefEnd : markup.find("</a>", hrefEnd + 2);
            if (close != std::string::npos) {
                HyperlinkInfo link;
                link.Name = markup.substr(i + 9, hrefEnd - (i + 9));
                // The inner list is thrown away because its positions count from the start of the
                // label, not of the whole text.
                std::vector<HyperlinkInfo> inner;  // colour tags inside a link are dropped too
                std::string label = Parse(markup.substr(hrefEnd + 2, close - (hrefEnd + 2)), inner);
                link.StartIndex = static_cast<int>(shown.size());
                shown += label;
                link.EndIndex = static_cast<int>(shown.size());
                out.push_back(std::move(link));
                i = close + 4;
                continue;
            }
        }
        if (markup.compare(i, 7, "<color=") == 0) {
            size_t end = markup.find('>', i);
            if (end != std::string::npos) {
                i = end + 1;
                continue;
            }
        }
        if (markup.compare(i, 8, "</color>") == 0) {
            i += 8;
            continue;
        }
        shown += markup[i++];
    }
    return shown;
}

void HyperlinkText::SetMarkup(const std::string& markup) {
    links.clear();
    std::string shown = Parse(markup, links);
    if (text_) text_->SetText(shown);
    // A real scale is above 0, so this value makes the next Update or LinkAt compute the boxes
    // anew.
    laidOutScale_ = 0;  // lay out again
}

// Measures in screen pixels, as the font is sized in them, and divides by the scale to get canvas
// units. An early return leaves the recorded box and scale alone, so a later Update tries again.
void HyperlinkText::ComputeBoxes() {
    auto* rect = gameObject()->GetBehaviour<UiRect>();
    if (!text_ || !rect) return;
    UiBox box = rect->ComputeCanvasBox();
    float scale = CanvasScale();
    TTF_Font* font = FontCache::Shared().Get(static_cast<int>(std::lround(text_->fontSize * scale)));
    if (!font) return;
    int maxWidth = text_->wrap ? static_cast<int>(std::floor(box.Width() * scale)) : 0;
    TextBlock block = TextLayout::Layout(font, text_->text, maxWidth, text_->lineSpacing);
    const std::string& shown = text_->text;

    float blockTop;  // canvas y of the block's top
    float h = static_cast<float>(block.height) / scale;
    // Canvas y points up, so the top edge is y1. Centred, a block 40 high in a box from 0 to 100
    // has its top at 100 - 30 = 70.
    if (text_->valign == TextVAlign::Top) blockTop = box.y1;
    else if (text_->valign == TextVAlign::Bottom) blockTop = box.y0 + h;
    else blockTop = box.y1 - (box.Height() - h) / 2;
    float lineHeight = static_cast<float>(block.lineHeight) / scale;

    for (HyperlinkInfo& link : links) link.BoxList.clear();
    size_t offset = 0;
    for (size_t lineIndex = 0; lineIndex < block.lines.size(); ++lineIndex) {
        const TextLine& line = block.lines[lineIndex];
        // Searching on from the end of the previous line skips the characters dropped at a wrap
        // and tells repeated words apart: "go go" split over two lines is found at 0 and then at
        // 3.
        size_t start = shown.find(line.text, offset);
        if (start == std::string::npos) break;
        size_t end = start + line.text.size();
        offset = end;
        float lineWidth = static_cast<float>(line.width) / scale;
        float left = text_->align == TextAlign::Left ? box.x0
                     : text_->align == TextAlign::Center ? box.x0 + (box.Width() - lineWidth) / 2
                                                         : box.x1 - lineWidth;
        float top = blockTop - lineHeight * static_cast<float>(lineIndex);
        for (HyperlinkInfo& link : links) {
            // The part of the link on this line. For a line of bytes 10 to 20 and a link of 15 to
            // 25 it is 15 to 20; the rest gets a second box from the next line.
            size_t a = std::max(start, static_cast<size_t>(link.StartIndex));
            size_t b = std::min(end, static_cast<size_t>(link.EndIndex));
            if (a >= b) continue;
            float x0 = left + static_cast<float>(TextLayout::Measure(font, shown.substr(start, a - start))) / scale;
            float x1 = left + static_cast<float>(TextLayout::Measure(font, shown.substr(start, b - start))) / scale;
            link.BoxList.push_back({x0, top - lineHeight, x1, top});
        }
    }
    // Recorded before PlaceUnderlines, which places its lines relative to laidOutFor_.
    laidOutFor_ = box;
    laidOutScale_ = scale;
    PlaceUnderlines();
}

// Reuses the underline objects of earlier layouts, adds more when the boxes outnumber them and
// hides the surplus.
void HyperlinkText::PlaceUnderlines() {
    size_t used = 0;
    const UiBox& box = laidOutFor_;
    for (const HyperlinkInfo& link : links) {
        for (const UiBox& b : link.BoxList) {
            if (used == underlines_.size()) {
                GameObject* line = gameObject()->GetScene().CreateObject("LinkUnderline", gameObject());
                auto* rect = line->AddBehaviour<UiRect>();
                // Anchor and pivot at the bottom left make the local position a plain offset from
                // the text's corner: a link box at x 130 in a text box at x 100 gets 30.
                rect->SetAnchors({0, 0}, {0, 0});
                rect->pivot = {0, 0};
                // An underline must not take the tap meant for the text beneath it.
                line->AddBehaviour<UiImage>()->raycastTarget = false;
                underlines_.push_back(line);
            }
            GameObject* line = underlines_[used++];
            line->SetActive(true);
            auto* rect = line->GetBehaviour<UiRect>();
            rect->sizeDelta = {b.Width(), 3};
            line->localPosition = {b.x0 - box.x0, b.y0 - box.y0 + 4};
            line->GetBehaviour<UiImage>()->color = linkColor;
        }
    }
    for (size_t i = used; i < underlines_.size(); ++i) underlines_[i]->SetActive(false);
}

void HyperlinkText::Update(float dt) {
    auto* rect = gameObject()->GetBehaviour<UiRect>();
    if (!rect || links.empty()) return;
    UiBox box = rect->ComputeCanvasBox();
    bool moved = box.x0 != laidOutFor_.x0 || box.y0 != laidOutFor_.y0 || box.x1 != laidOutFor_.x1 || box.y1 != laidOutFor_.y1;
    if (moved || CanvasScale() != laidOutScale_) ComputeBoxes();
}

std::string HyperlinkText::LinkAt(Vec2 canvasPoint) {
    // A tap can arrive after SetMarkup but before the next Update, when the boxes are still
    // missing.
    if (laidOutScale_ == 0) ComputeBoxes();
    for (const HyperlinkInfo& link : links)
        for (const UiBox& b : link.BoxList)
            if (b.Contains(canvasPoint)) return link.Name;
    return "";
}

bool HyperlinkText::IsWebAddress(const std::string& url) {
    auto startsWith = [&](const char* scheme) {
        size_t n = std::strlen(scheme);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    // No spaces or control characters: the whole text is the address handed to the browser.
    return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

void HyperlinkText::OnPointerUp(Vec2 position, bool inside) {
    if (!inside) return;
    std::string url = LinkAt(position);
    // Empty means that no link was hit; a link with an empty address looks the same and does
    // nothing.
    if (url.empty()) return;
    // Page links are handled before the web check, which accepts only the two web schemes.
    if (url.rfind(kPagePrefix, 0) == 0) {
        std::string page = url.substr(std::char_traits<char>::length(kPagePrefix));
        Log::Info("open page {}", page);
        if (!OpenPage()(page)) Log::Error("link \"{}\": no such page in the game", url);
        return;
    }
    // Texts come from data files; only web pages open, never local files or other programs.
    if (!IsWebAddress(url)) {
        Log::Error("link \"{}\" not opened: only http and https addresses open", url);
        return;
    }
    Log::Info("open link {}", url);
    OpenUrl()(url);
}

}  // namespace fm
