/*
 * Labels a difficulty toggle with its level count and plays a sound when it is switched on.
 * ReadFields has to run before Awake, which builds the label from levelTotal.
 */
#include "level/UiLevelDifficultyToggle.h"

#include <fmt/format.h>

#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/TextTable.h"
#include "engine/widgets/UiText.h"
#include "engine/widgets/UiToggle.h"
#include "ui/AudioControl.h"
#include "ui/MenuWidgets.h"

namespace fm {

void UiLevelDifficultyToggle::ReadFields(JsonReader& fields) { levelTotal = fields.Int("levelTotal", 1, 1, 1000); }

void UiLevelDifficultyToggle::Awake() {
    toggle = Object().GetBehaviour<UiToggle>();
    levelText = FindWidget<UiText>(gameObject(), "LevelText");
    if (levelText) levelText->SetText(TextFormat("level.difficultyToggle", levelTotal));
    if (toggle) KeepConnection(toggle->onValueChanged.Add([this](bool on) {
        // onValueChanged also reports switching off; skipping that keeps one choice from sounding
        // and logging twice.
        if (!on) return;
        AudioControl::Instance()->PlaySound_ClickBtn();
        Log::Info("difficulty chosen: {} levels", levelTotal);
    }));
}

}  // namespace fm
