/*
 * Shows one story line as a bubble, either at once or typed character by character, and fits the
 * frame to the text. Init resets the row and hands over the text; Update then drives the typing,
 * and each step lays the text out again and tells the menu when the row has grown. Both ways of
 * showing end in the same delayed completion, which calls the menu back. Rows return to the pool
 * in Clear, so a counter raised by Init and Clear cancels completions left from an earlier use.
 */
#include "meta/StoryDialogueItem.h"

#include <algorithm>
#include <cmath>

#include "data/ObjectPool.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/TextLayout.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiText.h"
#include "game/control/ObjectLinks.h"
#include "meta/StoryDialogueMenu.h"
#include "ui/AudioControl.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

constexpr float kCompleteDelay = 0.1f;  // seconds between the last character and the chat going on
// The text's box is a little wider than the lines laid out for it, so a screen whose font draws a
// hair wider than the reference still fits every line.
constexpr float kTextSlack = 8;

// Typing adds one element at a time, so the UTF-8 text is split into whole characters first. The
// bytes E4 BD A0 have a lead byte for three and become the single code 4F60. An unknown lead byte
// or a sequence cut off by the end counts as one byte.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        if (i + len > s.size()) len = 1;
        char32_t code = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
        for (size_t k = 1; k < len; ++k) code = (code << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        out.push_back(code);
        i += len;
    }
    return out;
}

// Turns the codes back into UTF-8 for layout and display, using one to four bytes by size: 4F60
// becomes E4 BD A0 again.
std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Fonts are fetched by whole size, so 27.6 asks for 28.
TTF_Font* FontOf(const UiText& text) { return FontCache::Shared().Get(static_cast<int>(std::lround(text.fontSize))); }

}  // namespace

void StoryDialogueItem::ReadFields(JsonReader& f) {
    // The current value serves as the default in each read, so a field left out of the data keeps
    // what it had.
    containerLink_ = f.String("dialogueContainer", containerLink_);
    textLink_ = f.String("dialogueText", textLink_);
    imgLink_ = f.String("dialogueImg", imgLink_);
    minHeight = f.Int("minHeight", minHeight);
    textMaxWidth = f.Float("textMaxWidth", textMaxWidth);
    defaultPlaySpeed = f.Float("defaultPlaySpeed", defaultPlaySpeed);
    maxPlaySpeed = f.Float("maxPlaySpeed", maxPlaySpeed);
    paddingX = f.Float("paddingX", paddingX);
    paddingY = f.Float("paddingY", paddingY);
    margin = f.Float("margin", margin);
    if (textMaxWidth <= 0) f.Fail("textMaxWidth", "must be above 0");
    if (defaultPlaySpeed <= 0 || maxPlaySpeed <= 0) f.Fail("defaultPlaySpeed", "typing speeds must be above 0");
}

void StoryDialogueItem::Awake() {
    GameObject& root = Object();
    if (GameObject* o = ObjectLinks::FindObject(root, containerLink_, "dialogueContainer")) dialogueContainer = o->GetBehaviour<UiRect>();
    if (GameObject* o = ObjectLinks::FindObject(root, textLink_, "dialogueText")) dialogueText = o->GetBehaviour<UiText>();
    if (!imgLink_.empty())
        if (GameObject* o = ObjectLinks::FindObject(root, imgLink_, "dialogueImg")) dialogueImg = o->GetBehaviour<UiImage>();
    if (dialogueText) textRect_ = dialogueText->Object().GetBehaviour<UiRect>();
    if (!dialogueContainer || !dialogueText || !textRect_) {
        Log::Error("story bubble \"{}\": no frame or no text", root.Name());
        // Both pointers are cleared even if just one part is missing. Later checks of these two
        // therefore also cover textRect_.
        dialogueContainer = nullptr;
        dialogueText = nullptr;
    }
    if (dialogueText) dialogueText->wrap = false;  // the bubble breaks the lines itself, so it knows their height
}

void StoryDialogueItem::Init(const StoryData::ChapterItem& item, const std::string& headPhoto, bool playText) {
    // Makes a completion still waiting from the row's former line do nothing.
    ++completion_;
    typedText.clear();
    if (dialogueText) dialogueText->SetText("");
    isPlayText = playText;
    isComplete = isPlaying = false;
    widthFixed_ = false;
    // UpdateTextHeight only ever grows the row, so a reused one must start again from its minimum.
    if (auto* rect = Object().GetBehaviour<UiRect>()) rect->sizeDelta.y = static_cast<float>(minHeight);
    SetImg(headPhoto);
    // Comes last because it starts the typing or shows the line at once, and both need the state
    // reset above.
    SetText(item.text);
}

void StoryDialogueItem::SetImg(const std::string& headPhoto) {
    // Without a photo the picture stays as it was.
    if (headPhoto.empty() || !dialogueImg) return;
    dialogueImg->SetPicture(headPhoto);
}

void StoryDialogueItem::SetText(const std::string& text) {
    textContent = Decode(StoryData::ShownText(text));
    if (isPlayText) {
        PlayText();
        return;
    }
    // The whole line appears at once but still completes through the delay, so the menu gets its
    // callback in either mode.
    typedText = textContent;
    ShowTyped();
    ToPlayComplete();
}

void StoryDialogueItem::PlayText() {
    playIndex = 0;
    playCount = static_cast<int>(textContent.size());
    playTextTime = 0;
    // This is the number of seconds per character, so a smaller value types faster.
    currentPlaySpeed = defaultPlaySpeed;
    isPlaying = true;
    AudioControl::Instance()->PlaySound_InputMsg();
}

void StoryDialogueItem::Update(float dt) {
    if (isPlaying) {
        playTextTime += dt;
        // One character at most per frame; time beyond the interval is dropped.
        if (playTextTime > currentPlaySpeed) {
            // With an interval of 0.05 s and frames of 0.016 s, the sum passes it on the fourth
            // frame at 0.064, and counting restarts from 0.
            playTextTime = 0;
            SetSingleText();
        }
    }
}

void StoryDialogueItem::SetSingleText() {
    // The check covers an empty line: nothing is added, and the index then passes the count of 0,
    // so typing ends.
    if (playIndex < playCount) typedText.push_back(textContent[playIndex]);
    playIndex += 1;
    ShowTyped();
    if (playIndex >= playCount) {
        isPlaying = false;
        ToPlayComplete();
    }
}

// Lays the typed text out in the frame and grows the bubble to hold it.
void StoryDialogueItem::ShowTyped() {
    if (!dialogueText || !dialogueContainer) return;
    UpdateTextWidth();
    // The chat is asked to lay itself out again only when the row really grew, not for every
    // character.
    if (UpdateTextHeight())
        if (auto* chat = UiMgr::Instance()->GetMenu<StoryDialogueMenu>()) chat->UpdateHeight();
}

bool StoryDialogueItem::UpdateTextWidth() {
    if (!dialogueText || !dialogueContainer) return widthFixed_;
    TTF_Font* font = FontOf(*dialogueText);
    std::string typed = Encode(typedText);
    float width = static_cast<float>(TextLayout::Layout(font, typed, 0, dialogueText->lineSpacing).width);
    // Once the text reaches the limit the width stays fixed until the row is reset, so the bubble
    // does not shrink again while typing goes on.
    if (!widthFixed_ && width >= textMaxWidth) widthFixed_ = true;
    float textWidth = widthFixed_ ? textMaxWidth : std::ceil(width);
    // With a limit of 400 and padding of 20, text 150 wide gives a frame of 190 and a text box of
    // 158; at 412 they stay at 440 and 408.
    dialogueContainer->sizeDelta.x = textWidth + 2 * paddingX;
    textRect_->sizeDelta.x = textWidth + kTextSlack;
    if (!widthFixed_) {
        dialogueText->SetText(typed);
        return false;
    }
    std::string shown;
    // The widget's own wrapping is off, so the breaks found here are written into the text as line
    // ends.
    for (const TextLine& line : TextLayout::Layout(font, typed, static_cast<int>(textMaxWidth), dialogueText->lineSpacing).lines) {
        if (!shown.empty()) shown += '\n';
        shown += line.text;
    }
    dialogueText->SetText(shown);
    return true;
}

bool StoryDialogueItem::UpdateTextHeight() {
    if (!dialogueText || !dialogueContainer) return false;
    TTF_Font* font = FontOf(*dialogueText);
    // Empty text is measured as a space, so the bubble keeps the height of one line.
    TextBlock block = TextLayout::Layout(font, dialogueText->text.empty() ? " " : dialogueText->text, 0, dialogueText->lineSpacing);
    float textHeight = static_cast<float>(block.height);
    textRect_->sizeDelta.y = textHeight;
    dialogueContainer->sizeDelta.y = textHeight + 2 * paddingY;
    auto* box = Object().GetBehaviour<UiRect>();
    float needed = dialogueContainer->sizeDelta.y + 2 * margin;
    // Text 60 high with padding 15 and margin 10 needs 110: a row of 100 grows and reports true,
    // one of 120 stays as it is.
    if (!box || box->sizeDelta.y >= needed) return false;
    box->sizeDelta.y = needed;
    return true;
}

// The present count travels with the task, tying the completion to the line shown now.
void StoryDialogueItem::ToPlayComplete() { StartTask(CompleteLater(completion_)); }

Task<void> StoryDialogueItem::CompleteLater(int token) {
    co_await WaitSeconds{kCompleteDelay};
    // A row cleared meanwhile (given back to the pool, perhaps handed out again) completes nothing.
    if (completion_ == token && !isComplete) TextPlayComplete();
}

void StoryDialogueItem::TextPlayComplete() {
    if (isPlayText) AudioControl::Instance()->StopSound_InputMsg();
    // Set before the callback, so the menu already finds the line complete when it is called.
    isComplete = true;
    isPlaying = false;
    if (auto* chat = UiMgr::Instance()->GetMenu<StoryDialogueMenu>()) chat->TextPlayCompleteCallback(this);
}

void StoryDialogueItem::Clear() {
    // A completion started with count 4 finds 5 after this and ends without calling the menu.
    ++completion_;
    if (isPlaying && isPlayText) AudioControl::Instance()->StopSound_InputMsg();
    isPlaying = false;
    typedText.clear();
    if (dialogueText) dialogueText->SetText("");
    if (widthFixed_) {
        widthFixed_ = false;
        if (auto* box = Object().GetBehaviour<UiRect>()) box->sizeDelta.y = static_cast<float>(minHeight);
    }
    // Last, because the pool may hand the row out again once it has it back.
    ObjectPool::Instance()->push(gameObject());
}

}  // namespace fm
