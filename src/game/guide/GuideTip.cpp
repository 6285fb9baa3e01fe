/*
 * Ties a pooled card's buttons to the tutorial. Awake finds the buttons by their template links,
 * GuideInit sets the step for each showing, and a click reports that step to GuideControl, then
 * gives the card back to the pool.
 */
#include "game/guide/GuideTip.h"

#include "data/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/ObjectFind.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiRect.h"
#include "game/control/ObjectLinks.h"
#include "game/guide/GuideControl.h"
#include "ui/ScreenBands.h"

namespace fm {

void GuideTip::ReadFields(JsonReader& fields) {
    btnLink_ = fields.String("btn", btnLink_);
    skipBtnLink_ = fields.String("skipBtn", skipBtnLink_);
}

UiButton* GuideTip::FindButton(const std::string& link, const char* field) {
    GameObject* o = ObjectLinks::FindObject(*gameObject(), link, field);
    if (!o) return nullptr;
    auto* button = o->GetBehaviour<UiButton>();
    if (!button) Log::Error("tip card \"{}\": {} \"{}\" has no button", gameObject()->Name(), field, link);
    return button;
}

// A negative height delta marks a shade shorter than its parent: -300 with a safe top of 40
// becomes -340.
void GuideTip::Awake() {
    // A shade that leaves the top of the screen clear (the card pointing at the combo row) leaves it
    // clear down from the safe top margin, where the display begins on a tall phone.
    if (GameObject* shade = FindDescendant(gameObject(), "Shade"))
        if (auto* rect = shade->GetBehaviour<UiRect>(); rect && rect->sizeDelta.y < 0) rect->sizeDelta.y -= ScreenBands::Current().safeTop;
    btn = FindButton(btnLink_, "btn");
    if (btn) KeepConnection(btn->onClick.Add([this] { TipOver(); }));
    // An empty link would resolve to the card's own object, and FindButton would then log a
    // missing button.
    if (!skipBtnLink_.empty()) {
        skipBtn = FindButton(skipBtnLink_, "skipBtn");
        if (skipBtn) KeepConnection(skipBtn->onClick.Add([this] { TipSkip(); }));
    }
}

void GuideTip::GuideInit(int index, bool skip) {
    guideIndex = index;
    // Set both ways, because a reused card keeps the state of its last showing.
    if (skipBtn) skipBtn->gameObject()->SetActive(skip);
}

bool GuideTip::IsOut() const { return !gameObject()->ActiveInHierarchy(); }

void GuideTip::TipOver() {
    if (IsOut()) return;
    // The report comes first, so the controller has let go of the card before the pool takes it.
    GuideControl::Instance()->GuideOver(guideIndex);
    ObjectPool::Instance()->push(gameObject());
}

void GuideTip::TipSkip() {
    if (IsOut()) return;
    GuideControl::Instance()->GuideSkip(guideIndex);
    ObjectPool::Instance()->push(gameObject());
}

}  // namespace fm
