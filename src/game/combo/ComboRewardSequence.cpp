/*
 * Plays the combo reward as coroutines that work directly on GameCombo's state. Run starts one
 * CreateRewardDuck task per grid place and meets them again through two shared values: the list
 * rewardDucks, which grows as ducks arrive, and rewardDucksAwaited_, which shrinks when one can't
 * be made. Once the list has emptied, Run calls ComboRewardOver, which starts Settlement as a
 * separate task to pay out the points.
 */
#include "game/combo/ComboRewardSequence.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/GameData.h"
#include "data/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "game/bodies/RewardDuck.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameControl.h"
#include "game/modes/IGameMode.h"
#include "game/pond/BallControl.h"
#include "game/pond/WallControl.h"
#include "ui/AudioControl.h"

namespace fm {

Task<void> ComboRewardSequence::Run(GameCombo& combo) {
    ComboHudView& hud = combo.hud;
    AudioControl::Instance()->PlaySound_ComboReach();
    hud.AnchorRow(combo.Vector2Middle, hud.comboRewardProgressTipPos);
    hud.SetRowScale(1);
    hud.ShowAchieveTip(true);
    GameData::Instance()->UpdateTotalComboRewardCount();

    // The row swells toward the middle of the screen while the tip is shown, to nearly the screen's width:
    // 300 units wide at its full size, so it stays well inside the screen.
    constexpr float kFullRowScale = 2.6f;
    float scale = 1.2f;
    hud.SetRowScale(scale);
    co_await WaitSeconds{combo.waitComboProgressScale};
    while (scale < kFullRowScale) {
        scale += 0.2f;
        hud.SetRowScale(scale);
        co_await WaitSeconds{combo.waitComboProgressScale};
    }
    co_await WaitSeconds{combo.waitComboProgressTip};

    GameControl::Instance()->CurrentMode().ComboReward();
    // Waited for, so that the ducks are created only after this clearing task has finished.
    co_await BallControl::Instance()->ComboReward();

    hud.HideProgress();
    hud.ShowWaitEffect(true);
    WallControl* walls = WallControl::Instance();
    // A grid centred across the pond: a column every interval across the width, the spare width split.
    float width = walls->RightWallPos().x - walls->LeftWallPos().x;
    // A width of 9 and an interval of 2 give 5 columns, the first 0.5 from the left wall and the
    // last 0.5 from the right.
    int columns = std::max(1, static_cast<int>(std::ceil(width / combo.rewardDuckInterval)));
    float left = walls->LeftWallPos().x + (width - static_cast<float>(columns - 1) * combo.rewardDuckInterval) / 2;
    // Half an interval past the last column, so rounding in the repeated additions to p.x does not
    // wrap a row early or late.
    float right = left + static_cast<float>(columns) * combo.rewardDuckInterval - combo.rewardDuckInterval / 2;
    Vec2 p{left, walls->TopWallPos().y + combo.rewardDuckInterval};
    // Set before the tasks start, or a failed duck's deduction would be overwritten.
    combo.rewardDucksAwaited_ = combo.rewardDuckCount;
    for (int i = 0; i < combo.rewardDuckCount; ++i) {
        combo.StartTask(CreateRewardDuck(combo, p));
        p.x += combo.rewardDuckInterval;
        if (p.x >= right) {
            p.x = left;
            p.y += combo.rewardDuckInterval;
        }
    }
    AudioControl::Instance()->PlayMusic_Reward();
    co_await WaitSeconds{combo.waitToCreateRewarDuck};

    hud.ShowWaitEffect(false);
    while (static_cast<int>(combo.rewardDucks.size()) < combo.rewardDucksAwaited_) co_await NextFrame{};
    // The ducks wait for one another and start together. RewardDucks returns a copy, so the loop
    // holds even if a duck leaves the list meanwhile.
    for (RewardDuck* duck : combo.RewardDucks()) duck->StartRun();
    while (combo.HasRewardDucks()) co_await NextFrame{};
    combo.ComboRewardOver();
}

Task<void> ComboRewardSequence::CreateRewardDuck(GameCombo& combo, Vec2 pos) {
    GameObject* go = co_await ObjectPool::Instance()->Pop(combo.rewardDuckTemplate, GameControl::Instance()->BallContainer());
    RewardDuck* duck = go ? go->GetBehaviour<RewardDuck>() : nullptr;
    if (!duck) {
        if (go) {
            Log::Error("template \"{}\" has no RewardDuck; given back", combo.rewardDuckTemplate);
            ObjectPool::Instance()->push(go);
        }
        // Without it the reward would wait for ever for its last duck; count it as gone at once.
        combo.rewardDucksAwaited_ = std::max(0, combo.rewardDucksAwaited_ - 1);
        co_return;
    }
    go->SetWorldPosition(pos);
    duck->Init();
    combo.rewardDucks.emplace_back(duck);
}

Task<void> ComboRewardSequence::Settlement(GameCombo& combo) {
    combo.isComboSettlement = true;
    co_await WaitSeconds{combo.waitSettlement};
    while (combo.comboRewardScore > 0) {
        // Pays 2 at a time while 3 or more are left, then 1: 5 points go as 2, 2, 1 and 4 as 2, 1,
        // 1.
        int taken = combo.comboRewardScore >= 3 ? 2 : 1;
        combo.UpdateRewardScore(-taken);
        GameControl::Instance()->GetScore(taken, 1);
        co_await WaitSeconds{combo.waitCalcRewardScore};
    }
    combo.hud.HideRewardScore();
    co_await WaitSeconds{combo.waitPlayGameBgm};
    // The game may have ended during the waits; then the game music is not started, but the flag
    // below is still cleared.
    if (!GameControl::Instance()->IsOver()) {
        AudioControl::Instance()->PlayMusic_GameBgm();
        GameControl::Instance()->CurrentMode().ComboRewardSettlement_PlayMusic_GameBgm();
    }
    combo.isComboSettlement = false;
}

}  // namespace fm
