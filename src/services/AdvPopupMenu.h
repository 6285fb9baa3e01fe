#pragma once
// The offer of a reward for a video or a share: swim rings for the energy, a revive for a lost endless
// game, and the level mode's all initial skills and level revive. It offers the video while videos are left and the interval since the last one has passed,
// otherwise the share; with both used up it only says so.
// Layout names: Container (the offer), AdvTipText, ExhaustObj (the used-up note), CloseBtn2,
// RingAdvContainer, RingCountText, ReviveAdvContainer, VideoBtn, VideoCountText, ShareBtn, WaitTip.
#include <functional>
#include <string>

#include "services/AdvControl.h"
#include "ui/UiMenuBase.h"

namespace fm {

class GameObject;
class UiButton;
class UiText;

class AdvPopupMenu : public UiMenuBase {
public:
    GameObject* container = nullptr;
    UiText* advTipText = nullptr;
    GameObject* exhaustObj = nullptr;
    UiButton* closeBtn2 = nullptr;
    GameObject* ringAdvContainer = nullptr;
    UiText* ringCountText = nullptr;
    GameObject* reviveAdvContainer = nullptr;
    UiButton* videoBtn = nullptr;
    UiText* videoCountText = nullptr;
    UiButton* shareBtn = nullptr;
    GameObject* waitTip = nullptr;  // neither a video nor a share can be offered right now
    int addRingCount = 15;
    AdvControl::RewardVideoType advMode = AdvControl::RewardVideoType::Ring;

    void Awake() override;

    void ShowRingAdv();
    // `revive` runs once a watched video or a counted share has paid and the advertisement is closed.
    void ShowReviveAdv(std::function<void()> revive = {});
    // The level mode's offers: `grant` runs, as the revive's does, once the reward is paid and the
    // advertisement is closed.
    void ShowGetAllSkillAdv(std::function<void()> grant = {});
    void ShowLevelModeReviveAdv(std::function<void()> grant = {});
    void ShowVideo();
    void ShowShare();
    void ShowTipText(const std::string& t);
    void HideTipText();
    bool CheckShowExhaust() const;
    void ShowExhaust();
    void PlayVideoAdv();
    void PlayShareAdv();
    void RewardRing();
    void GameRevive();
    // The reward of the offer shown, after the advertisement is closed.
    void GrantAfterClose();

protected:
    void OnBindEvent() override;
    void OnShowAfter() override;

private:
    // Shows the popup for `mode`; false when only the used-up note shows.
    bool ShowOffer(AdvControl::RewardVideoType mode);
    void ShowTipOffer(AdvControl::RewardVideoType mode, const std::string& tip);
    void Reward();

    std::function<void()> grant_;
};

}  // namespace fm
