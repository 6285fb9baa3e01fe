#pragma once
// The level list: 24 rows made once, each showing its number; a row starts a game for one energy (the
// level chosen is not passed on). No control of the game opens this menu.
// Layout names: Container (a stacking scroll view), BackBtn.
#include <vector>

#include "data/PoolRefList.h"
#include "engine/Task.h"
#include "ui/UiMenuBase.h"

namespace fm {

class UiButton;
class UiText;

class UiLevelItem : public Behaviour {
public:
    UiText* levelText = nullptr;
    UiButton* btn = nullptr;
    int levelIndex = 0;
    void Awake() override;
    void Init(int index);
    void Click();
};

class LevelMenu : public UiMenuBase {
public:
    static constexpr int kLevelCount = 24;
    GameObject* container = nullptr;
    UiButton* backBtn = nullptr;
    bool isInit = false;
    PoolRefList<UiLevelItem> items;  // pooled rows

    void Awake() override;
    Task<void> InitLevelList();
    void ChooseLevel(int levelIndex);
    void BackHome();

protected:
    void OnBindEvent() override;
    void OnShowAfter() override;
};

// The rule panel: a title "第 {0} 关" and a rule text; its start button closes it. No control of the
// game opens it. Layout names: StartBtn, TitleText, RuleText.
class LevelRuleMenu : public UiMenuBase {
public:
    UiButton* startBtn = nullptr;
    UiText* titleText = nullptr;
    UiText* ruleText = nullptr;
    void Awake() override;
    void StartGame() { Hide(); }
    void SetTile(int index);
    void SetRule(const std::string& text);

protected:
    void OnBindEvent() override;
};

}  // namespace fm
