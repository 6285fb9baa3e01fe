/*
 * Steps through page objects taken from the layout, with one active at a time. Both buttons and
 * each opening keep the same order: switch off the page at currentIndex, change the index, then
 * switch on the new page and rewrite the counter. The hiding must come first because it finds the
 * old page through that index.
 */
#include "level/LevelGuideMenu.h"

#include "engine/GameObject.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiText.h"
#include "level/LevelMenuRules.h"
#include "ui/MenuWidgets.h"

namespace fm {

void LevelGuideMenu::Awake() {
    GameObject* root = gameObject();
    pageList.clear();
    if (GameObject* pages = FindWidgetObject(root, "PageList"))
        for (GameObject* page : pages->Children()) pageList.push_back(page);
    preBtn = FindWidget<UiButton>(root, "PreBtn");
    nextBtn = FindWidget<UiButton>(root, "NextBtn");
    pageText = FindWidget<UiText>(root, "PageText");
}

void LevelGuideMenu::OnInit() {
    pageCount = static_cast<int>(pageList.size());
    for (GameObject* page : pageList) page->SetActive(false);
}

void LevelGuideMenu::OnBindEvent() {
    if (preBtn) KeepConnection(preBtn->onClick.Add([this] { PrePage(); }));
    if (nextBtn) KeepConnection(nextBtn->onClick.Add([this] { NextPage(); }));
}

void LevelGuideMenu::OnShowAfter() {
    pageCount = static_cast<int>(pageList.size());
    // The index still points at the page left from the last opening, so that page is switched off
    // before the reset to 0.
    HideCurrentPage();
    currentIndex = 0;
    ShowCurrentPage();
}

void LevelGuideMenu::HideCurrentPage() {
    // The range check also covers an empty list, where index 0 is not below a count of 0.
    if (currentIndex >= 0 && currentIndex < pageCount) pageList[static_cast<size_t>(currentIndex)]->SetActive(false);
}

void LevelGuideMenu::ShowCurrentPage() {
    if (currentIndex >= 0 && currentIndex < pageCount) pageList[static_cast<size_t>(currentIndex)]->SetActive(true);
    UpdatePageText();
}

void LevelGuideMenu::UpdatePageText() {
    // Index 0 of 4 pages shows as "1/4".
    if (pageText) pageText->SetText(std::to_string(currentIndex + 1) + "/" + std::to_string(pageCount));
}

void LevelGuideMenu::NextPage() {
    HideCurrentPage();
    currentIndex = LevelMenuRules::NextPage(currentIndex, pageCount);
    ShowCurrentPage();
}

void LevelGuideMenu::PrePage() {
    HideCurrentPage();
    currentIndex = LevelMenuRules::PrePage(currentIndex, pageCount);
    ShowCurrentPage();
}

}  // namespace fm
