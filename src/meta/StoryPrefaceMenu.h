#pragma once
// The preface: plain text, its lines joined by line breaks and shown whole at once. The close button
// shows when the text is complete; reading the preface changes no progress.
// The reveal settings (updateTextSpeed, updateTextSpeedUp and the counters) are kept for a
// character-by-character reveal, but nothing drives them: the preface is short enough to read whole, so
// the layout has no speed-up button (it would change nothing the player could see).
// Layout names: PrefaceText, CloseBtn.
#include <string>
#include <vector>

#include "meta/StoryData.h"
#include "ui/UiMenuBase.h"

namespace fm {

class UiButton;
class UiText;

class StoryPrefaceMenu : public UiMenuBase {
public:
    UiText* prefaceText = nullptr;
    float updateTextSpeed = 0.5f;
    float updateTextSpeedUp = 0.1f;
    UiButton* speedUpBtn = nullptr;
    std::vector<StoryData::ChapterItem> chapterItems;
    int chapterIndex = 0;
    int textIndex = -1;
    int textCount = 0;
    std::string chapterText;
    float currentUpdateSpeed = 0.5f;
    float updateTextTime = 0;
    bool isOver = false;

    void Awake() override;

    void ShowStory(int index);
    void SetContent(int i);
    void NextChapter();
    void Wrap();
    void Over();
    void SpeedUp();

protected:
    void OnBindEvent() override;
};

}  // namespace fm
