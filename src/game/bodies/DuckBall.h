#pragma once
// The duck: a pond body that cannot swim. From the moment it is in the pond its life runs down; as it
// runs low the duck shows three growing danger stages and then drowns, which the game controller turns
// into the rule of the mode. A ring of its level rescues it. A tentacle makes it drown faster and
// blocks ordinary rescue until the player double-taps it away.
//
// Each life draws one of 12 looks; its number is reported when the duck drowns.
//
// Template fields: those of Ball, LifeTime, tentacleScaleTime, and the links duckImg, duckDangerImg,
// danger0, danger1, danger2, tentacle. The two pictures carry a SwapAnimator each.
#include <string>

#include "game/pond/Ball.h"

namespace fm {

class DuckDress;
class SwapAnimator;

class DuckBall : public Ball {
public:
    void Remove() override;
    static constexpr int kLookCount = 12;

    // Template fields.
    GameObject* duckImg = nullptr;
    GameObject* duckDangerImg = nullptr;
    float LifeTime = 30;
    GameObject* danger0 = nullptr;
    GameObject* danger1 = nullptr;
    GameObject* danger2 = nullptr;
    GameObject* tentacle = nullptr;
    DuckDress* dress = nullptr;
    float tentacleScaleTime = 2;

    // Run-time fields.
    float currentLifeTime = -1;
    SwapAnimator* duckAnim = nullptr;
    SwapAnimator* duckDangerAnim = nullptr;
    int32_t index = 1;
    int32_t dangerLevel = -1;
    bool isHasTentacle = false;
    float currentTentacleScaleTime = 1;
    int32_t clickCount = 0;
    float clickTime = 0;

    float CurrentLife() const { return currentLifeTime; }
    int32_t Index() const { return index; }
    int32_t DangerLevel() const { return dangerLevel; }
    bool IsHasTentacle() const { return isHasTentacle; }

    void SetLifeTime(float v);
    void UpdateLifeTime(float v);
    void Revive(float reviveTime);
    void UpdateDangerState(float time);
    void SetDangerLevel(int32_t v);
    void InitTentacle(bool v);
    void ShowTentacle();
    void HideTentacle();
    void ToHideTentacle();
    void Click();
    float GetAddComboWaitTime() const;

    // The asset keys of a look's two animations.
    static std::string DuckAnimKey(int look);
    static std::string DuckDangerAnimKey(int look);

    void ReadFields(JsonReader& fields) override;
    void Awake() override;

protected:
    void OnInit() override;
    void CheckIsReady(float dt) override;
    void OnReady() override {}
    void OnScreenUpdate(float dt) override;
    void OnDie() override;
    void OnSelect() override {}
    void OnUnSelect() override {}
    bool OnCheckIsCanSelect() override { return false; }
    bool OnCheckIsCanMerge(Ball* held) override;
    void OnMerge() override;
    void OnUpdateLayerToGameObj(const std::string& sortLayer) override;
    void OnUpdateLayerToHandObj(const std::string& sortLayer) override;
    void OnUpdateAnimTimeScale() override;

    // A fresh look and its animations.
    void SetAnim();

private:
    void ToDangerLevel(int32_t v);
    void SetPictureLayer(const std::string& sortLayer);

    std::string duckImgLink, duckDangerImgLink, danger0Link, danger1Link, danger2Link, tentacleLink;
};

}  // namespace fm
