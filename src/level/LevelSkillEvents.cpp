/*
 * Maps skill event names to functions that read the trigger's arguments and act on the level, the
 * pond or the score. Execute looks the name up in one shared table and calls the match before it
 * returns. Several handlers act only when a count or score in the arguments qualifies, so a true
 * from Execute means that a handler ran, not that something changed. The one value that must
 * survive between calls, the next healing threshold, is kept on the LevelControl.
 */
#include "level/LevelSkillEvents.h"

#include <functional>
#include <map>
#include <vector>

#include "data/GameDatabase.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/bodies/DuckBall.h"
#include "game/control/GameConfigData.h"
#include "game/control/GameControl.h"
#include "game/pond/BallControl.h"
#include "level/LevelConfig.h"
#include "level/LevelControl.h"
#include "level/LevelOverlay.h"

namespace fm {
namespace {

using Handler = std::function<void(LevelControl&, const SkillEventArgs&)>;

int Whole(float value) { return static_cast<int>(value); }  // truncated toward zero

// A duck gains life, and the gain floats up from it.
void GiveLife(DuckBall* duck, float seconds) {
    // Handlers pass LeastLifeDuck() and the event's own duck in unchecked, so a missing duck ends
    // here with neither life nor text.
    if (!duck) return;
    duck->UpdateLifeTime(seconds);
    GameControl::Instance()->CreateUiEffectText(seconds, duck->Position(), "UpdateLifeTimeText");
}

// The slow factor comes from the loaded game configuration. Without that record the default of a
// fresh GameConfigData is used, so the caller always gets a factor.
float SlowTimeScale() {
    const GameConfigData* tuning = GameDatabase::Instance()->GetData<GameConfigData>();
    return tuning ? tuning->TimeScaleSlow : GameConfigData{}.TimeScaleSlow;
}

// Up to n calm level-1 ducks, drawn at random from a copy of the pond's ducks, are rescued outright.
void RescueRandomLevel1Ducks(int n) {
    std::vector<DuckBall*> ducks = BallControl::Instance()->DuckBalls();
    // Each pass removes one duck from the copy, rescued or not, so no duck is drawn twice and the
    // loop ends even when too few qualify. With n = 2 and five ducks of which one qualifies, all
    // five are drawn and one is rescued. An n of 0 or less rescues none.
    while (n > 0 && !ducks.empty()) {
        size_t i = static_cast<size_t>(Random::Range(0, static_cast<int>(ducks.size())));
        DuckBall* duck = ducks[i];
        if (duck->IsRun() && duck->IsReady() && duck->Level() == 1 && !duck->IsBeShootTarget()) {
            GameControl::Instance()->MergeSingleDuck(duck, false);
            --n;
        }
        // Only the pointer in the local copy goes; the pond's own list is not touched by this
        // erase.
        ducks.erase(ducks.begin() + static_cast<long>(i));
    }
}

// Pays a skill's score: shown, then added as one rescued duck.
void PayScore(LevelControl& level, int value, Vec2 shownAt) {
    level.ShowScoreText(value, shownAt);
    GameControl::Instance()->GetScore(value, 1);
}

// The table is built on the first call and then shared. Names are matched exactly, including case.
const std::map<std::string, Handler>& Handlers() {
    static const std::map<std::string, Handler> handlers = {
        {"SkillEvent_MergeDuck",
         [](LevelControl&, const SkillEventArgs& a) {
             // Acts on counts 10, 20, 30 and so on. A count of 0 would pass the test too.
             if (a.count % 10 == 0) GiveLife(LevelControl::LeastLifeDuck(), a.value);
         }},
        {"SkillEvent_GetScore",
         [](LevelControl& level, const SkillEventArgs& a) {
             // A new level's score starts below 10, and its thresholds start again with it.
             if (a.score < 10) level.checkGetScoreValue = LevelControl::kHealScoreStep;
             if (a.score < level.checkGetScoreValue) return;
             // One heal per call even past several thresholds; later gains catch up.
             level.UpdateHp(Whole(a.value));
             GameControl::Instance()->CreateUiEffectText(Whole(a.value), level.Overlay()->HpTextWorldPos(), "BloodReturnText");
             // The threshold moves one step and not up to the score. If the step were 100, a jump
             // from 90 to 250 would heal once and leave the threshold at 200, and the next call at
             // 250 would heal again and set 300.
             level.checkGetScoreValue += LevelControl::kHealScoreStep;
         }},
        {"SkillEvent_Combo3",
         [](LevelControl& level, const SkillEventArgs& a) {
             if (a.count % 3 == 0) PayScore(level, Whole(a.value), a.pos + Vec2{0.5f, 1.0f});
         }},
        {"SkillEvent_Combo4",
         [](LevelControl&, const SkillEventArgs& a) {
             // The value is the number of ducks: 2.9 rescues at most two, and anything below 1
             // rescues none.
             if (a.count % 4 == 0) RescueRandomLevel1Ducks(Whole(a.value));
         }},
        {"SkillEvent_Combo5",
         [](LevelControl& level, const SkillEventArgs& a) {
             if (a.count % 5 == 0) level.AddArmor(Whole(a.value), a.pos);
         }},
        {"SkillEvent_AppearMeteorite",
         [](LevelControl&, const SkillEventArgs& a) { GiveLife(LevelControl::LeastLifeDuck(), a.value); }},
        {"SkillEvent_AppearBomb", [](LevelControl& level, const SkillEventArgs& a) { level.AddArmor(Whole(a.value), a.pos); }},
        {"SkillEvent_BombDie", [](LevelControl& level, const SkillEventArgs& a) { PayScore(level, Whole(a.value), a.pos); }},
        {"SkillEvent_AppearTentacle",
         [](LevelControl&, const SkillEventArgs& a) {
             if (DuckBall* duck = LevelControl::LeastLifeDuck()) duck->UpdateTimeScale(SlowTimeScale(), a.value);
         }},
        {"SkillEvent_TentacleDie", [](LevelControl&, const SkillEventArgs& a) { GiveLife(a.duck, a.value); }},
        {"SkillEvent_DuckDie", [](LevelControl&, const SkillEventArgs&) { Log::Info("旱鸭子溺水了"); }},
        {"SkillEvent_ManualLiftingDuckL3",
         [](LevelControl&, const SkillEventArgs& a) {
             if (a.count % 3 == 0) Log::Info("手动捞起L3旱鸭子 {}", a.count);
         }},
        {"SkillEvent_ManualLiftingDuckL4",
         [](LevelControl&, const SkillEventArgs& a) {
             if (a.count % 3 == 0) Log::Info("手动捞起L4旱鸭子 {}", a.count);
         }},
        {"SkillEvent_ManualLiftingDuck",
         [](LevelControl&, const SkillEventArgs& a) {
             if (a.count % 10 != 0) return;
             // Looping over a copy keeps the iteration valid even if the pond's list changes while
             // life is handed out.
             std::vector<DuckBall*> ducks = BallControl::Instance()->DuckBalls();
             for (DuckBall* duck : ducks) GiveLife(duck, a.value);
         }},
    };
    return handlers;
}

}  // namespace

bool LevelSkillEvents::Execute(LevelControl& level, const std::string& funcName, const SkillEventArgs& args) {
    auto it = Handlers().find(funcName);
    if (it == Handlers().end()) {
        Log::Error("skill event \"{}\" has no handler; the trigger is abandoned", funcName);
        return false;
    }
    it->second(level, args);
    return true;
}

// Uses the same table as Execute, so a caller can test a name without causing the error log of a
// failed run.
bool LevelSkillEvents::Has(const std::string& funcName) { return Handlers().count(funcName) != 0; }

}  // namespace fm
