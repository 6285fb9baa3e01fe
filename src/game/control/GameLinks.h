#pragma once
// What the game needs from the folders above it, without knowing where they live: the HUD and the
// results menus (screens) and the achievements that the endless game and the combo report (services).
// Each owning folder fills its part from its own Register…Types function; a part left empty does
// nothing, so the pond's simulation runs on its own, without any menu (tests, headless checks).
#include <functional>
#include <utility>

namespace fm {

struct GameLinks {
    // The HUD: shown for a game and hidden after it; its widgets hidden while the combo's reward plays.
    std::function<void()> showHud, hideHud;
    std::function<void()> showHudWidgets, hideHudWidgets;
    std::function<void(int)> updateScoreText;
    // The slow-motion bar: shown, hidden, and the share of its time left.
    std::function<void()> showPropEffect, hidePropEffect;
    std::function<void(float)> updatePropEffect;
    // The results of an endless game (score, ducks rescued, the duck that drowned, a new best) and of a
    // leisure game (score, ducks rescued, ducks drowned).
    std::function<void(int, int, int, bool)> showGameOver;
    std::function<void(int, int, int)> showLeisureGameOver;
    // Closes the leisure set-up menu if it is open; false when it was not.
    std::function<bool()> closeLeisureSetup;
    std::function<void(int)> updateComboCountAch, updateComboRewardScoreAch, updateScoreAch;

    // The program's one set of links.
    static GameLinks& Get() {
        static GameLinks links;
        return links;
    }
};

// Runs a link when its folder filled it in.
template <class... Params, class... Args>
void CallLink(const std::function<void(Params...)>& link, Args&&... args) {
    if (link) link(std::forward<Args>(args)...);
}

}  // namespace fm
