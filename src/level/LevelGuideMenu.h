#pragma once
// The level mode's help: written pages shown one at a time, previous and next wrapping around at both
// ends; every opening starts at the first page.
// Layout names: PageList (its children are the pages, in order), PreBtn, NextBtn, PageText.
#include <vector>

#include "ui/UiMenuBase.h"

namespace fm {

class UiButton;
class UiText;

class LevelGuideMenu : public UiMenuBase {
public:
    std::vector<GameObject*> pageList;
    UiButton* preBtn = nullptr;
    UiButton* nextBtn = nullptr;
    UiText* pageText = nullptr;
    int pageCount = 0;
    int currentIndex = 0;

    void Awake() override;
    void HideCurrentPage();
    void ShowCurrentPage();
    void UpdatePageText();
    void NextPage();
    void PrePage();

protected:
    void OnInit() override;
    void OnBindEvent() override;
    void OnShowAfter() override;
};

}  // namespace fm
