/*
 * Swaps a ring's plain picture for the player's dress and runs the effect that comes with it. Init
 * looks the dress up for each new ring life, falls back to the default when there is no entry for
 * it, and then SetDress picks the picture. The effect runs either once in Init or after each
 * rescue in MergeDuckRing, as isExecuteInit says. Fission effects only set flags, which later
 * decide what the ring may be dropped on; the others act on the game at once.
 */
#include "game/bodies/RingDress.h"

#include <fmt/format.h>

#include "data/GameData.h"
#include "data/GameDatabase.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/gfx/SpriteRenderer.h"
#include "game/bodies/DuckBall.h"
#include "game/bodies/RingBall.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameConfigData.h"
#include "game/control/GameControl.h"
#include "game/pond/PondConfig.h"
#include "game/control/ObjectLinks.h"
#include "game/dress/DressData.h"
#include "game/dress/DressEffectLinks.h"
#include "game/modes/IGameMode.h"

namespace fm {

namespace {

// An empty link gives null, and so does an object without a sprite, so callers check the result
// before drawing.
SpriteRenderer* SpriteAt(GameObject& root, const std::string& link, const char* field) {
    GameObject* o = link.empty() ? nullptr : ObjectLinks::FindObject(root, link, field);
    return o ? o->GetBehaviour<SpriteRenderer>() : nullptr;
}

}  // namespace

void RingDress::ReadFields(JsonReader& fields) {
    ringImgLink_ = fields.String("ringImg", "");
    dressObjLink_ = fields.String("dressObj", "");
    bgLink_ = fields.String("dressBgSprite", "");
    lineLink_ = fields.String("dressLineSprite", "");
}

void RingDress::Awake() {
    if (!ringImgLink_.empty()) ringImg = ObjectLinks::FindObject(Object(), ringImgLink_, "ringImg");
    if (!dressObjLink_.empty()) dressObj = ObjectLinks::FindObject(Object(), dressObjLink_, "dressObj");
    dressBgSprite = SpriteAt(Object(), bgLink_, "dressBgSprite");
    dressLineSprite = SpriteAt(Object(), lineLink_, "dressLineSprite");
}

std::string RingDress::OutlineKey(const std::string& id, int level) {
    return "Assets/Art/Images/Rings/Dress/" + fmt::format("{0}_{1}", id, level) + ".png";
}

std::string RingDress::ShopOutlineKey(const std::string& id, int level) {
    return "Assets/Art/Images/Rings/Dress/" + fmt::format("{0}_{1}_shop", id, level) + ".png";
}

void RingDress::Init(const std::string& dressId, int _ringLevel) {
    // Flags and event data from the ring's previous life are cleared first, since ExecuteEvent
    // only ever switches flags on.
    isCanFissionDuck = false;
    isMergeHasTentacle = false;
    isMergeBombWithNotSafe = false;
    eventName.clear();
    eventArgs.clear();
    isExecuteInit = false;
    dressLevel = 0;
    dressId_ = dressId;
    if (dressId_ != GameData::Instance()->RingDressDefault()) {
        int level = 0;
        const DressConfig* entry =
            OwnedDressEntry(GameDatabase::Instance()->GetData<RingDressData>(), dressId_, "ring", level);
        if (!entry) {
            // Without an entry the ring becomes a plain one: the event name stays empty and
            // SetDress below hides the dress.
            dressId_ = GameData::Instance()->RingDressDefault();
        } else {
            dressLevel = level;
            eventName = entry->eventName;
            eventArgs = entry->eventArgs;
            isExecuteInit = entry->isExecuteInit;
            if (isExecuteInit) ExecuteEvent(eventName, eventArgs);
        }
    }
    ringLevel = _ringLevel;
    SetDress(dressId_, _ringLevel);
}

// Two levels meet here: the parameter is the ring's and picks the colour, while dressLevel is the
// dress's own and picks the outline. A level 3 ring in a level 2 dress takes colours[2] and the
// outline ending in "_2.png".
void RingDress::SetDress(const std::string& id, int level) {
    if (id == GameData::Instance()->RingDressDefault() || level == 0) {
        HideDress();
        return;
    }
    ShowDress();
    if (dressLineSprite) dressLineSprite->SetPicture(OutlineKey(id, dressLevel));
    if (dressBgSprite) {
        const auto& colours = PondConfig().duckLevelColors;
        // A level outside the colour table gets the default Color instead of reading past its end.
        dressBgSprite->color = level >= 1 && level <= static_cast<int>(colours.size()) ? colours[static_cast<size_t>(level - 1)] : Color{};
    }
}

void RingDress::ShowDress() {
    isShow = true;
    if (ringImg) ringImg->SetActive(false);
    if (dressObj) dressObj->SetActive(true);
}

void RingDress::HideDress() {
    isShow = false;
    if (ringImg) ringImg->SetActive(true);
    if (dressObj) dressObj->SetActive(false);
}

void RingDress::UpdateScaleSize(float size) {
    if (isShow && dressObj) dressObj->localScale = {size, size};
}

void RingDress::DrawOn(const std::string& sortLayer) {
    if (!isShow) return;
    if (dressBgSprite) dressBgSprite->SetSortingLayer(sortLayer);
    if (dressLineSprite) dressLineSprite->SetSortingLayer(sortLayer);
}

void RingDress::UpdateLayerToGameObj(const std::string& sortLayer) { DrawOn(sortLayer); }
void RingDress::UpdateLayerToHandObj(const std::string& sortLayer) { DrawOn(sortLayer); }

// With fission on, a level 2 ring may take ducks of level 2 or 5 but not 1. A tentacle rules the
// duck out unless isMergeHasTentacle is set.
bool RingDress::CheckDressIsCanMergeOtherDuck(DuckBall* duck) const {
    return isCanFissionDuck && duck && duck->Level() >= ringLevel && (isMergeHasTentacle || !duck->IsHasTentacle());
}

void RingDress::MergeDuckRing(RingBall* ring, DuckBall* duck) {
    GameControl* game = GameControl::Instance();
    if (isCanFissionDuck && ring->Level() < duck->Level()) {
        // The wait time and position are read before the duck is split, and the combo uses them
        // afterwards.
        float wait = duck->GetAddComboWaitTime();
        Vec2 p = duck->Position();
        // A level 2 ring on a level 5 duck passes 5 - 2 = 3 and 2. An equal level takes the
        // ordinary rescue below, even with fission on.
        game->RingFissionDuck(duck, duck->Level() - ring->Level(), ring->Level(), isMergeHasTentacle);
        ring->Merge();
        ring->Remove();
        game->GetGameCombo()->Combo(p, wait);
    } else {
        game->MergeDuckRing(ring, duck);
    }
    if (!game->CurrentMode().IsHasDressEffect()) return;
    // The rescue is counted before the event runs, so an effect for every 5th rescue sees 5 on the
    // fifth one.
    if (auto& count = DressEffectLinks::Get().addRingRescue) count();
    if (!isExecuteInit) ExecuteEvent(eventName, eventArgs);
}

// Modes without dress effects stop here, so there the fission flags stay false although the dress
// is still drawn.
void RingDress::ExecuteEvent(const std::string& funcName, const std::vector<float>& params) {
    GameControl* game = GameControl::Instance();
    if (!game->CurrentMode().IsHasDressEffect()) return;
    // Arguments missing from the config read as 0.
    auto arg = [&](size_t i) { return i < params.size() ? params[i] : 0.0f; };
    // The links are optional callbacks: an unset one is skipped, or counts as 0 when a number is
    // asked for.
    const DressEffectLinks& links = DressEffectLinks::Get();
    // The every-n-th effects count this level's ring rescues, the current one included.
    int rescues = links.ringRescueCount ? links.ringRescueCount() : 0;
    if (funcName == "Event_AddArmor") {
        if (!DressEveryNth(arg(0), rescues)) return;
        int armor = links.armor ? links.armor() : 0;
        // With arguments 3, 1, 5 the armor is updated by a call with 1 while it is at 4, and left
        // alone at 5.
        if (armor < static_cast<int>(arg(2)) && links.updateArmor) links.updateArmor(static_cast<int>(arg(1)));
    } else if (funcName == "Event_Freeze") {
        if (!DressEveryNth(arg(0), rescues)) return;
        Vec2 pos = Object().WorldPosition();
        game->CreateStar(pos);
        game->ShowTimeScale(PondConfig().TimeScaleSlow, arg(1));
    } else if (funcName == "Event_FissionDuck") {
        isCanFissionDuck = true;
    } else if (funcName == "Event_Fission_MergeTentacle") {
        // Each longer fission name also switches on the powers of the shorter ones.
        isCanFissionDuck = isMergeHasTentacle = true;
    } else if (funcName == "Event_Fission_MergeTentacle_MergeBomb") {
        isCanFissionDuck = isMergeHasTentacle = isMergeBombWithNotSafe = true;
    } else if (funcName == "Event_AddRing") {
        if (!DressEveryNth(arg(0), rescues)) return;
        // The count is cut to a whole number, so 2.9 adds two rings and 0 adds none.
        for (int i = 0; i < static_cast<int>(arg(1)); ++i) game->CreateBall("Ring_1", Ball::BallType::Ring);
    }
    // "Event_MergeToFissionNet" and "RingDressTest" do nothing.
}

}  // namespace fm
