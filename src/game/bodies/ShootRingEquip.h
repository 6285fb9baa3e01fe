#pragma once
// The ring gun: loads itself with plain level-1 rings that drift into its ring circle (up to bulletTotal,
// from otherNumValue) and spends them on rescues: a duck of level L costs L rings, a tentacle or a boss
// hit one. It aims at the listed duck with the least life whose level is at most min(rings, 4).
//
// Template fields: those of EquipBall, and the links ringRange (a BallRangeTigger collecting rings) and
// bulletCountText (an object whose children are one pip per ring it can hold; the first bulletCount
// are shown, so the load reads at a glance in the pond).
#include "game/bodies/FiringEquip.h"

namespace fm {

class BallRangeTigger;

class ShootRingEquip : public FiringEquip {
public:
    BallRangeTigger* ringRange = nullptr;
    GameObject* bulletCountText = nullptr;
    int32_t bulletCount = 0;
    int32_t bulletTotal = 0;
    bool isShowRingRange = false;
    bool isBulletEnough = false;

    void AddRing(Ball* ball);
    void AddBullet(int count);
    void RemoveBullet(int count);
    void UpdateBulletCountText(int v);
    void ShowRingRange();
    void HideRingRange();

    void ReadFields(JsonReader& fields) override;
    void Awake() override;
    void Remove() override;

protected:
    void OnInitEquip(const EquipConfig& config) override;
    void OnUseSkill() override;
    void OnSelect() override;
    void OnUnSelect() override;
    std::string BulletTemplate(bool atBoss) const override { return "ShootRingEquipBullet"; }
    void OnBulletMade(BulletBase& bullet, Ball* duck) override;

private:
    std::string ringRangeLink_, bulletCountTextLink_;
};

}  // namespace fm
