#pragma once
// The offer shown for a locked chapter: the best score that opens it, the level whose win opens it (once
// the level mode names one), and, where the chapter allows it and an advertisement can be shown, an
// advertisement that opens it at once. An unlock ahead of the reading order is refused.
// Layout names: CloseBtn2, OkBtn (both close it), TipText, LevelTipText, UnlockBtn.
#include <string>

#include "ui/UiMenuBase.h"

namespace fm {

class UiButton;
class UiText;

class UnlockStoryMenu : public UiMenuBase {
public:
    UiButton* closeBtn2 = nullptr;
    UiText* tipText = nullptr;
    UiText* levelTipText = nullptr;
    UiButton* unlockBtn = nullptr;
    int currentIndex = 0;
    std::string currentDuckId;

    void Awake() override;

    using UiMenuBase::Show;
    void Show(bool isCanUnlock, const std::string& duckId, int index, int score);
    void Unlock();
    // The advertisement was watched: the chapter opens and is read at once.
    void UnlockStory();

protected:
    void OnBindEvent() override;
};

}  // namespace fm
