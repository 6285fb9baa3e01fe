/*
 * Keeps the leisure clock in step with the current game mode by asking it for the time left on
 * every update. A mode that reports no time, or a game that is over, hides the clock.
 */
#include "screens/LeisureTimeView.h"

#include <cmath>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/TextTable.h"
#include "engine/widgets/UiText.h"
#include "game/control/GameControl.h"
#include "game/modes/IGameMode.h"
#include "ui/MenuWidgets.h"

namespace fm {

std::string LeisureTimeView::TimeText(float secondsLeft) {
    // Rounding up turns 178.4 into 179, shown as 2 and 59; negative time counts as 0.
    int s = std::max(0, static_cast<int>(std::ceil(secondsLeft)));
    return TextFormat("leisure.timeLeft", s / 60, s % 60);
}

void LeisureTimeView::Awake() {
    timeBg = FindWidgetObject(gameObject(), "LeisureTimeBg");
    timeText = FindWidget<UiText>(gameObject(), "LeisureTimeText");
}

void LeisureTimeView::Update(float) {
    GameControl* game = GameControl::Instance();
    // Only a game played against a clock has one to show.
    std::optional<float> left = game->IsOver() ? std::nullopt : game->CurrentMode().TimeLeft();
    bool on = left.has_value();
    if (timeBg && timeBg->ActiveSelf() != on) timeBg->SetActive(on);
    if (!on || !timeText) return;
    int seconds = static_cast<int>(std::ceil(std::max(0.0f, *left)));
    // The text is rebuilt only when the whole second changes. The initial -1 matches no clamped
    // value, so the first reading is always written.
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    timeText->SetText(TimeText(*left));
}

}  // namespace fm
