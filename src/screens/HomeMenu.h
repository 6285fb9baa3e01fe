#pragma once
// The home menu: energy (swim rings) with its refill offer, start, leaderboard, story, achievements,
// shop, settings, the version, and the bouncing balls behind it. Every action but the shop and the
// refill needs a logged-in player; a logged-out one is sent to the login first.
// Layout names: RingBtn, EnergyText, StartGameBtn, RankingBtn, StoryBtn, StoryBtnTip, ShowAchBtn,
// ShowShopBtn, VersionText, SettingsBtn (opens the settings menu), and BallLayer, whose pictures become
// the bouncing balls: bodies of the world at the pictures' places, made once with the menu.
#include <vector>

#include "engine/Scene.h"
#include "ui/UiMenuBase.h"

namespace fm {

class GameObject;
class UiBallRigibody;
class UiButton;
class UiText;

class HomeMenu : public UiMenuBase {
public:
    UiButton* ringBtn = nullptr;
    UiButton* startGameBtn = nullptr;
    UiButton* rankingBtn = nullptr;
    UiButton* storyBtn = nullptr;
    GameObject* storyBtnTip = nullptr;
    UiButton* showAchBtn = nullptr;
    UiButton* showShopBtn = nullptr;
    UiButton* settingsBtn = nullptr;
    // Bodies in the world, outside the menu's own tree: held as checked references.
    std::vector<Ref<UiBallRigibody>> uiBallRigibodies;
    UiText* versionText = nullptr;
    UiText* energyText = nullptr;

    void Awake() override;

    void StartGame();
    void ShowRankingMenu();
    void ShowStoryMenu();
    void ShowAchMenu();
    void ShowShopMenu();
    void ShowEnergyAdv();
    void StartGameComplete() {}

protected:
    void OnInit() override;
    void OnBindEvent() override;
    void OnShowAfter() override;
    void OnHideBefore() override;

private:
    // True when the player is logged in; otherwise starts the login and returns false.
    bool RequireLogin();
    void BuildBalls();
    void SetBallsActive(bool active);
};

}  // namespace fm
