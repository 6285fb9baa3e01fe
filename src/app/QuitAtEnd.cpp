#include "app/QuitAtEnd.h"

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "game/control/GameControl.h"
#include "screens/GameOverMenu.h"
#include "screens/LeisureGameOverMenu.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

bool GameOverShown() {
    UiMgr* ui = UiMgr::Instance();
    if (auto* endless = ui->GetMenu<GameOverMenu>(); endless && endless->IsShow()) return true;
    // The leisure menu draws its fish once its buttons are in.
    auto* leisure = ui->GetMenu<LeisureGameOverMenu>();
    return leisure && leisure->IsShow() && leisure->btnContainer && leisure->btnContainer->ActiveSelf();
}

}  // namespace

Task<void> QuitAtEndOfGame(App& app, uint64_t frameLimit) {
    GameControl* game = GameControl::Instance();
    co_await WaitUntil([game] { return game->IsRun(); });
    // Frames of play: pauses (a card, a menu) do not count, the combo reward does.
    uint64_t frames = 0;
    while (!GameOverShown()) {
        if (game->IsRun()) ++frames;
        if (frameLimit > 0 && app.FrameCount() + 1 >= frameLimit) {
            Log::Info("game cut off at {:.1f} s: score {}", static_cast<double>(frames) / 60.0, game->Score());
            co_return;
        }
        co_await NextFrame{};
    }
    co_await NextFrame{};
    Log::Info("game played {:.1f} s", static_cast<double>(frames) / 60.0);
    app.Quit(0);
}

}  // namespace fm
