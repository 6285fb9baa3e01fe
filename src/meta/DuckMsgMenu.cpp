/*
 * Fills a duck's card from the configuration database and closes it with its button. ShowDuckMsg
 * needs the widgets found in Awake, and it only fills the card; it does not open the menu.
 */
#include "meta/DuckMsgMenu.h"

#include "data/GameDatabase.h"
#include "engine/Log.h"
#include "engine/TextTable.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiText.h"
#include "game/control/GameConfigData.h"
#include "ui/MenuWidgets.h"

namespace fm {

void DuckMsgMenu::Awake() {
    GameObject* root = gameObject();
    closeBtn2 = FindWidget<UiButton>(root, "CloseBtn2");
    duckPhtotImg = FindWidget<UiImage>(root, "DuckPhtotImg");
    qualityImg = FindWidget<UiImage>(root, "QualityImg");
    numberText = FindWidget<UiText>(root, "NumberText");
    ageText = FindWidget<UiText>(root, "AgeText");
    weightText = FindWidget<UiText>(root, "WeightText");
    stateText = FindWidget<UiText>(root, "StateText");
}

void DuckMsgMenu::OnBindEvent() {
    if (closeBtn2) KeepConnection(closeBtn2->onClick.Add([this] { Hide(); }));
}

void DuckMsgMenu::ShowDuckMsg(const std::string& id) {
    const GameConfigData* config = GameDatabase::Instance()->GetData<GameConfigData>();
    // Missing configuration and an unknown id both end as null and take the same error path. The
    // return comes before any widget is written, so a card never mixes two ducks.
    const DuckBallData* duck = config ? config->GetDuckData(id) : nullptr;
    if (!duck) {
        Log::Error("duck card: no duck record \"{}\"", id);
        return;
    }
    // The pictures stay transparent until a card names them, so an empty card shows no white boxes.
    if (duckPhtotImg) {
        duckPhtotImg->SetPicture(duck->duckPhotoSprite);
        // Only alpha is raised, which keeps the tint set in the layout. It is never lowered again
        // here, so a later failed lookup leaves the previous duck's pictures visible.
        duckPhtotImg->color.a = 1;
    }
    if (qualityImg) {
        qualityImg->SetPicture(duck->qualitySprite);
        qualityImg->color.a = 1;
    }
    if (numberText) numberText->SetText(TextFormat("duckCard.number", duck->number));
    if (weightText) weightText->SetText(TextFormat("duckCard.weight", duck->weight));
    if (stateText) stateText->SetText(TextFormat("duckCard.state", duck->state));
}

}  // namespace fm
