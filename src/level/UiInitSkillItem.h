#pragma once
// One initial skill of the preparation menu: its text, its recommendation, and whether it is chosen
// (the row's picture and mark change). A click asks the menu, which decides whether the row may change.
// Template fields: selectSprite, unSelectSprite (pictures of the row chosen and not chosen). Widgets
// found by name: Btn, Mark, DescText, RecommendText.
#include <string>

#include "engine/Ref.h"
#include "level/UiSkillItem.h"

namespace fm {

class LevelInitMenu;
class UiButton;
class UiImage;
class UiText;

class UiInitSkillItem : public UiSkillItem {
public:
    static constexpr const char* kMarkOn = "Assets/Art/levelmenus/select_on.svg";
    static constexpr const char* kMarkOff = "Assets/Art/levelmenus/select_off.svg";

    UiButton* btn = nullptr;
    UiImage* bgImg = nullptr;
    UiImage* markImg = nullptr;
    UiText* descText = nullptr;
    UiText* recommendText = nullptr;
    std::string selectSprite;
    std::string unSelectSprite;
    bool isSelect = false;
    // The menu that owns the row while it is shown (checked: an idle row sits in the pool).
    Ref<LevelInitMenu> menu;

    bool IsSelect() const { return isSelect; }
    void Click();
    void Select();
    void UnSelect(bool force);

    void ReadFields(JsonReader& fields) override;
    void Awake() override;

protected:
    void OnInit(const SkillConfig& skill) override;

private:
    void ShowSelected(bool selected);
};

}  // namespace fm
