/*
 * Shows the first-boss card until the player has closed it once; Close records it as seen, so a
 * card that was opened but never closed still counts as unseen.
 */
#include "level/BossCardMenu.h"

#include "data/GameData.h"
#include "engine/Log.h"
#include "engine/widgets/UiButton.h"
#include "ui/MenuWidgets.h"
#include "ui/UiMgr.h"

namespace fm {

void BossCardMenu::Awake() { okBtn = FindWidget<UiButton>(gameObject(), "OkBtn"); }

void BossCardMenu::OnBindEvent() {
    if (okBtn) KeepConnection(okBtn->onClick.Add([this] { Close(); }));
}

bool BossCardMenu::ShowIfFirstBoss() {
    GameData* data = GameData::Instance();
    // Also false when already seen, so the caller knows no card is holding the fight.
    if (data->IsBossGuide()) return false;
    if (!UiMgr::Instance()->ShowMenu<BossCardMenu>()) return false;
    Log::Info("boss: the first-boss card is shown");
    return true;
}

void BossCardMenu::Close() {
    GameData::Instance()->UpdateBossGuideState(true);
    Hide();
}

}  // namespace fm
