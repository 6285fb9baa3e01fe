/*
 * Shows a countdown while a leisure round runs and switches its background off otherwise. Awake
 * looks up both widgets; Update reads the mode and the time left each frame, but sets the text
 * only when the whole second changes.
 */
#include "ui/LeisureTimeView.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/TextTable.h"
#include "engine/widgets/UiText.h"
#include "game/control/GameControl.h"
#include "game/modes/LeisureControl.h"
#include "ui/MenuWidgets.h"

namespace fm {

std::string LeisureTimeView::TimeText(float secondsLeft) {
    // Rounding up keeps 0:00 for when the time is really out: 61.2 seconds gives 62, passed on as
    // 1 and 2.
    int s = std::max(0, static_cast<int>(std::ceil(secondsLeft)));
    return TextFormat("leisure.timeLeft", s / 60, s % 60);
}

void LeisureTimeView::Awake() {
    timeBg = FindWidgetObject(gameObject(), "LeisureTimeBg");
    timeText = FindWidget<UiText>(gameObject(), "LeisureTimeText");
}

void LeisureTimeView::Update(float) {
    GameControl* game = GameControl::Instance();
    LeisureControl* leisure = LeisureControl::Instance();
    bool on = game->GameMode() == ConfigData::GameMode::LeisureMode && !game->IsOver() && leisure->isInit;
    if (timeBg && timeBg->ActiveSelf() != on) timeBg->SetActive(on);
    if (!on || !timeText) return;
    int seconds = static_cast<int>(std::ceil(std::max(0.0f, leisure->GameTime())));
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    timeText->SetText(TimeText(leisure->GameTime()));
}

}  // namespace fm
