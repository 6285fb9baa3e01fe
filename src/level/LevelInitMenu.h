#pragma once
// The level mode's preparation menu: the initial skills (one chosen; all of them after the video, once
// there is one), the difficulty (the number of normal levels before the boss) and the start, which spends
// one energy and starts a new run at its first level. Settings and help open on top.
//
// Layout names: SkillContainer (a stacking scroll view), DifficultyToggle (a toggle group whose toggles
// carry UiLevelDifficultyToggle), SettingBtn, StartBtn, GetAllBtn, LevelText, GuideBtn. Field:
// defaultToggle (the name of the toggle switched on at every opening).
#include <string>
#include <vector>

#include "data/PoolRefList.h"
#include "engine/Task.h"
#include "ui/UiMenuBase.h"

namespace fm {

class UiButton;
class UiInitSkillItem;
class UiText;
class UiToggle;
class UiToggleGroup;
struct InitSkillConfig;

class LevelInitMenu : public UiMenuBase {
public:
    GameObject* skillContainer = nullptr;
    UiToggleGroup* difficultyToggle = nullptr;
    UiToggle* defaultToggle = nullptr;
    UiButton* settingBtn = nullptr;
    UiButton* startBtn = nullptr;
    UiButton* getAllBtn = nullptr;
    UiText* levelText = nullptr;
    UiButton* guideBtn = nullptr;

    // The rows come from the pool: held as references to their loan.
    PoolRefList<UiInitSkillItem> skills;
    PoolRef<UiInitSkillItem> currentSelectItem;
    bool isSelectAllSkill = false;

    void ReadFields(JsonReader& fields) override;
    void Awake() override;

    Task<void> InitSkillList();
    void ClearSkills();
    Task<void> CreateSkillItem(const InitSkillConfig& skill);
    bool SelectSkill(UiInitSkillItem* row);
    bool UnSelectSkill(UiInitSkillItem* row, bool force);
    void GetAllSkill();
    void ToGetAllSkill();
    // Spends one energy and starts the run; without energy the energy offer opens and the menu stays.
    void EnterLevel();
    void OpenSetting();
    void OpenGuide();
    // The number of normal levels of the chosen difficulty (0 when no toggle is on).
    int ChosenLevelTotal() const;
    // The rows are all made (the fill is asynchronous).
    bool IsFilled() const { return !filling_; }

protected:
    void OnBindEvent() override;
    void OnShowAfter() override;

private:
    std::string defaultToggleName_;
    bool filling_ = false;
};

}  // namespace fm
