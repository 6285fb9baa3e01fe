#pragma once
// The freeze: at each use a frost spreads over its reach for freezeTime seconds (from otherNumValue);
// every pond body and boss part inside runs at the pond's slow-motion factor while it stays inside,
// and a body that leaves is back to normal at its next frame. The use lasts as long as the frost.
//
// Template fields: those of EquipBall, and the links effectObj (the frost, whose children are the
// effect pieces) and effectBg (its ground, scaled to the reach).
#include <vector>

#include "game/bodies/EquipBall.h"

namespace fm {

class FreezeEquip : public EquipBall {
public:
    GameObject* effectObj = nullptr;
    GameObject* effectBg = nullptr;
    std::vector<GameObject*> particles;
    float freezeTime = 3;
    float freezeTimeScale = 0.5f;
    float effectTime = 0;

    void InitEffect(float range);
    void ShowEffect();
    void HideEffect();

    void ReadFields(JsonReader& fields) override;
    void Awake() override;
    void Remove() override;

protected:
    void OnInitEquip(const EquipConfig& config) override;
    void OnUseSkill() override;
    void OnScreenUpdate(float dt) override;
    void OnAddBall(Ball* ball) override;
    void OnRemoveBall(Ball* ball) override;
    void OnAddBossObj(BossPart* bossObj) override;
    void OnRemoveBossObj(BossPart* bossObj) override;

private:
    std::string effectObjLink_, effectBgLink_;
    std::vector<float> pieceLife_;
};

}  // namespace fm
