#pragma once
// The achievement page of the local platform stand-in: every achievement of the catalogue with its
// name, what it asks for and whether the player has reached it (or how far, "320/500", where the rule
// counts something the game keeps), and how many are reached.
// Layout names: CountText, AchItem_0 … AchItem_7 (each with Name, Desc, State and the picture
// ReachedMark), CloseBtn.
#include <vector>

#include "sdk/IPlatformSdk.h"
#include "ui/UiMenuBase.h"

namespace fm {

class GameObject;
class UiText;

class AchievementPageMenu : public UiMenuBase {
public:
    static constexpr int kRows = 8;

    UiText* countText = nullptr;
    std::vector<GameObject*> rows;

    void Awake() override;
    void ShowPage(const std::vector<PlatformAchievement>& achievements);

protected:
    void OnHideBefore() override;
};

}  // namespace fm
