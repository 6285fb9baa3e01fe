#pragma once
// A headless game with the real UI on a fresh save, entering an endless game (which starts the
// tutorial), with helpers that read the card and rescue the tutorial's ducks as a player would.
#include <algorithm>
#include <string>
#include <vector>

#include "../menus/MenuTestApp.h"
#include "data/EnergyControl.h"
#include "game/pond/BallControl.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameControl.h"
#include "game/bodies/GuideDuckBall.h"
#include "screens/GameModeMenu.h"
#include "screens/HomeMenu.h"
#include "game/guide/GuideControl.h"
#include "engine/widgets/UiButton.h"
#include "game/bodies/RingBall.h"
#include "game/guide/GuideTip.h"

namespace fm::test {

struct GuideFixture {
    MenuTestApp game;
    GuideControl* guide = GuideControl::Instance();
    GameControl* control = GameControl::Instance();
    GameCombo* combo = GameControl::Instance()->GetGameCombo();

    explicit GuideFixture(std::unique_ptr<PrefsStore> prefs = nullptr, bool draw = false)
        : game(std::move(prefs), draw) {}

    // The way a player goes: home, start, endless.
    void EnterEndless() {
        game.Menu<HomeMenu>()->StartGame();
        game.Menu<GameModeMenu>()->EnterEndless();
    }

    // Runs until the card of `step` is on screen.
    bool WaitTip(int step) {
        return RunUntil(*game.app, [&] { return guide->CurrentStep() == step && guide->IsTipShown(); });
    }
    bool TapTipOf(int step) { return WaitTip(step) && guide->TapTip(); }

    std::vector<GuideDuckBall*> DucksOf(int step) {
        std::vector<GuideDuckBall*> out;
        for (DuckBall* d : BallControl::Instance()->DuckBalls())
            if (auto* g = dynamic_cast<GuideDuckBall*>(d); g && g->guideIndex == step) out.push_back(g);
        return out;
    }
    // Runs until `count` ducks of `step` are in the pond.
    std::vector<GuideDuckBall*> WaitDucks(int step, size_t count) {
        RunUntil(*game.app, [&] { return DucksOf(step).size() >= count; });
        return DucksOf(step);
    }
    // A rescue by a ring: the combo counts it, then the duck leaves the pond.
    void Rescue(DuckBall* duck) {
        combo->Combo(duck->Position(), 0);
        control->MergeSingleDuck(duck, true);
    }
    // Steps 0 to 8 played through, leaving the tutorial at step 9.
    void PlayToStep9() {
        for (int step : {0, 1, 2}) TapTipOf(step);
        for (int step : {3, 4}) Rescue(WaitDucks(step, 1).at(0));
        TapTipOf(5);
        for (int step : {6, 7}) Rescue(WaitDucks(step, 1).at(0));
        TapTipOf(8);
    }
    void RescueAllOf9() {
        for (GuideDuckBall* d : WaitDucks(9, GuideControl::kGuide9DuckCount)) Rescue(d);
    }
};

}  // namespace fm::test
