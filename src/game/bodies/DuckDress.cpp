/*
 * Draws the player's chosen dress on a duck and carries out the effect that comes with it. Init,
 * run for each new life of the duck, looks up the owned entry, copies its event and then has
 * SetDress choose the pictures. The event runs either inside Init or at the rescue through Merge,
 * depending on isExecuteInit. Score and slow motion act on the game at once, while life and combo
 * time are only summed here for the duck to read.
 */
#include "game/bodies/DuckDress.h"

#include <fmt/format.h>

#include "data/GameData.h"
#include "data/GameDatabase.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Random.h"
#include "engine/gfx/SpriteRenderer.h"
#include "game/control/GameConfigData.h"
#include "game/control/GameControl.h"
#include "game/pond/PondConfig.h"
#include "game/control/ObjectLinks.h"
#include "game/dress/DressData.h"
#include "game/dress/DressEffectLinks.h"
#include "game/modes/IGameMode.h"

namespace fm {

void DuckDress::ReadFields(JsonReader& fields) {
    dressObjLink_ = fields.String("dressObj", "");
    bgLink_ = fields.String("dressBgSprite", "");
    lineLink_ = fields.String("dressLineSprite", "");
    upPos = fields.Vector2("upPos", upPos);
    downPos = fields.Vector2("downPos", downPos);
}

// An empty link leaves its pointer null, and the drawing methods check for that, so a template may
// omit a part.
void DuckDress::Awake() {
    if (!dressObjLink_.empty()) dressObj = ObjectLinks::FindObject(Object(), dressObjLink_, "dressObj");
    if (GameObject* o = bgLink_.empty() ? nullptr : ObjectLinks::FindObject(Object(), bgLink_, "dressBgSprite"))
        dressBgSprite = o->GetBehaviour<SpriteRenderer>();
    if (GameObject* o = lineLink_.empty() ? nullptr : ObjectLinks::FindObject(Object(), lineLink_, "dressLineSprite"))
        dressLineSprite = o->GetBehaviour<SpriteRenderer>();
}

bool DuckDress::IsDefault() const { return dressId.empty() || dressId == GameData::Instance()->DuckDressDefault(); }

// Id "5", variant 1 and layer 0 give a file name of "5-1_0.png".
std::string DuckDress::PictureKey(const std::string& id, int variant, int layer) {
    return "Assets/Art/Images/Ducks/Dress/" + fmt::format("{0}-{1}_{2}", id, variant, layer) + ".png";
}

void DuckDress::Init(const std::string& _dressId, int duckLevel) {
    dressId = _dressId;
    // ExecuteEvent adds to these two sums, so without the reset a reused duck would carry over the
    // gains of its previous life.
    duckSurplusLife = 0;
    addComboWaitTime = 0;
    eventName.clear();
    eventArgs.clear();
    isExecuteInit = false;
    dressLevel = 0;
    if (!IsDefault()) {
        int level = 0;
        const DressConfig* entry =
            OwnedDressEntry(GameDatabase::Instance()->GetData<DuckDressData>(), dressId, "duck", level);
        if (!entry) {
            // Without an owned entry the duck falls back to the default dress, which makes
            // SetDress hide the picture and Merge do nothing.
            dressId = GameData::Instance()->DuckDressDefault();
        } else {
            dressLevel = level;
            eventName = entry->eventName;
            eventArgs = entry->eventArgs;
            isExecuteInit = entry->isExecuteInit;
            // This has to happen within Init, because DuckBall reads the surplus life straight
            // afterwards.
            if (isExecuteInit) ExecuteEvent(eventName, eventArgs);
        }
    }
    SetDress(dressId, duckLevel);
}

// ShowDress tests dressId and not the id passed here, so dressId must be set beforehand, as Init
// does. One variant is drawn for both layers, which keeps the outline matched to its background.
void DuckDress::SetDress(const std::string& id, int level) {
    if (id == GameData::Instance()->DuckDressDefault() || id.empty()) {
        HideDress();
        return;
    }
    ShowDress();
    // Higher dress levels offer more picture variants: 0 .. dressLevel + 1.
    int variant = Random::Range(0, dressLevel + 2);
    if (dressBgSprite) {
        dressBgSprite->SetPicture(PictureKey(id, variant, 0));
        // Duck levels start at 1 and the table at 0, so level 3 takes colours[2]. A level past the
        // end of the table also stays untinted.
        const auto& colours = PondConfig().duckLevelColors;
        // A duck of level 0 has no level colour and keeps the untinted picture.
        dressBgSprite->color = level >= 1 && level <= static_cast<int>(colours.size()) ? colours[static_cast<size_t>(level - 1)] : Color{};
    }
    if (dressLineSprite) dressLineSprite->SetPicture(PictureKey(id, variant, 1));
}

// DuckBall calls this on entering any stage below 3, whatever the dress, so the default dress has
// to be refused here.
void DuckDress::ShowDress() {
    if (dressObj && !dressObj->ActiveSelf() && !IsDefault()) dressObj->SetActive(true);
}

void DuckDress::HideDress() {
    if (dressObj && dressObj->ActiveSelf()) dressObj->SetActive(false);
}

void DuckDress::UpdateLayer(const std::string& sortLayer) {
    if (dressBgSprite) dressBgSprite->SetSortingLayer(sortLayer);
    if (dressLineSprite) dressLineSprite->SetSortingLayer(sortLayer);
}

// An event already run at creation is skipped, so the rescue does not grant it twice.
void DuckDress::Merge() {
    if (IsDefault() || isExecuteInit) return;
    ExecuteEvent(eventName, eventArgs);
}

void DuckDress::ExecuteEvent(const std::string& funcName, const std::vector<float>& params) {
    GameControl* game = GameControl::Instance();
    if (!game->CurrentMode().IsHasDressEffect()) return;
    // A parameter missing from the list reads as 0.
    auto arg = [&](size_t i) { return i < params.size() ? params[i] : 0.0f; };
    Vec2 pos = Object().WorldPosition();
    if (funcName == "Event_AddScore") {
        // The first parameter is the chance and the second the score; a lost draw shows no text
        // either.
        if (!DressChance(arg(0))) return;
        int score = static_cast<int>(arg(1));
        if (auto& show = DressEffectLinks::Get().showScoreText) show(score, pos);
        game->GetScore(score, 1);
    } else if (funcName == "Event_AddComboTime") {
        addComboWaitTime += arg(0);
    } else if (funcName == "Event_AddLifeTime") {
        // The cast drops the fraction: 2.9 adds 2.
        duckSurplusLife += static_cast<int32_t>(arg(0));
    } else if (funcName == "Event_Freeze") {
        // The chance comes first again; the second parameter is passed on with the slow time
        // scale.
        if (!DressChance(arg(0))) return;
        game->CreateStar(pos);
        game->ShowTimeScale(PondConfig().TimeScaleSlow, arg(1));
    }
}

}  // namespace fm
