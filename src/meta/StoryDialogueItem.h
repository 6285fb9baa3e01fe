#pragma once
// One speech bubble of a story chat: the duck's on the left with its portrait, the player's on the right.
// Typed, the text appears one character per interval (quicker once the player taps) with the typing
// sound; shown at once, it completes at once. Either way the bubble tells the chat 0.1 s after its last
// character. With every character the frame follows the text's width until the text reaches
// `textMaxWidth`; from then on the frame stays at that width plus its padding and the text wraps (the
// bubble breaks the lines itself, so their height is known exactly at any screen size). The bubble's
// own box grows with the frame, and the chat lays its list out again.
// Template fields: dialogueContainer, dialogueText, dialogueImg (links; the image may be left out),
// minHeight, textMaxWidth, defaultPlaySpeed, maxPlaySpeed, paddingX, paddingY, margin.
#include <string>

#include "meta/StoryData.h"
#include "engine/Behaviour.h"
#include "engine/Task.h"

namespace fm {

class GameObject;
class UiImage;
class UiRect;
class UiText;

class StoryDialogueItem : public Behaviour {
public:
    UiRect* dialogueContainer = nullptr;  // the bubble's frame
    int minHeight = 170;
    UiText* dialogueText = nullptr;
    UiImage* dialogueImg = nullptr;
    float textMaxWidth = 640;
    float defaultPlaySpeed = 0.1f;  // seconds per character
    float maxPlaySpeed = 0.05f;     // seconds per character once sped up
    float paddingX = 50;            // frame edge to text, each side
    float paddingY = 28;
    float margin = 20;              // frame to the bubble box, top and bottom

    bool isComplete = false;
    bool isPlaying = false;
    float playTextTime = 0;
    float currentPlaySpeed = 0.1f;
    std::u32string textContent;  // the whole line, by character
    std::u32string typedText;    // what has been typed so far
    int playCount = 0;
    int playIndex = 0;
    bool isPlayText = false;

    bool IsComplete() const { return isComplete; }
    // The frame has stopped following the text and the text wraps.
    bool IsWidthFixed() const { return widthFixed_; }

    void Init(const StoryData::ChapterItem& chapterItem, const std::string& headPhoto, bool playText);
    void SetImg(const std::string& headPhoto);
    void SetText(const std::string& text);
    void PlayText();
    void SetSingleText();
    void ToPlayComplete();
    void TextPlayComplete();
    void Clear();
    // Frame width from the text; true once the width is fixed.
    bool UpdateTextWidth();
    // Frame and box height from the text; true when the box grew.
    bool UpdateTextHeight();

    void ReadFields(JsonReader& fields) override;
    void Awake() override;
    void Update(float dt) override;

private:
    // Completes the line after a short pause, unless the row was cleared (token) meanwhile.
    Task<void> CompleteLater(int token);

    void ShowTyped();
    std::string containerLink_ = "Frame", textLink_ = "Frame/Text", imgLink_;
    bool widthFixed_ = false;
    UiRect* textRect_ = nullptr;
    int completion_ = 0;  // bumps on every Init and Clear, so a late completion of an old line is dropped
};

}  // namespace fm
