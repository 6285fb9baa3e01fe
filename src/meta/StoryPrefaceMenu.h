#pragma once
// The preface: plain text whose items, joined by line breaks, write themselves out one character at a
// time (`updateTextSpeed` seconds each; a tap on the page switches to `updateTextSpeedUp`). The close
// button shows once the whole text is out, with the loading screen lifted; reading the preface changes
// no progress. The speeds are the scene's (the story's menu assembly sets them).
// Layout names: PrefaceText, SpeedUpBtn (the page; its hint "SpeedUpTip" shows while the text writes),
// CloseBtn.
#include <string>
#include <vector>

#include "meta/StoryData.h"
#include "ui/UiMenuBase.h"

namespace fm {

class GameObject;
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

    void ReadFields(JsonReader& fields) override;
    void Awake() override;
    void Update(float dt) override;

    void ShowStory(int index);
    void SetContent(int i);
    void NextChapter();
    void Wrap();
    void Over();
    void SpeedUp();

protected:
    void OnBindEvent() override;

private:
    void RevealNext();
    GameObject* speedUpTip_ = nullptr;
    bool spedUp_ = false;
    std::vector<std::string> characters_;  // the current item, one UTF-8 character each
};

}  // namespace fm
