#pragma once
// The duck dress: the player's duck dress drawn over every duck (a background tinted by the duck's level
// colour and an outline), and in the level mode the effect of its owned level: extra score or slow
// motion at the rescue, or extra life or combo time given when the duck is made.
// Template fields: dressObj (the picture group), dressBgSprite, dressLineSprite (links), upPos, downPos.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace fm {

class GameObject;
class SpriteRenderer;

class DuckDress : public Behaviour {
public:
    // Kept from the art; no operation places the picture by them.
    Vec2 upPos, downPos;
    GameObject* dressObj = nullptr;
    SpriteRenderer* dressBgSprite = nullptr;
    SpriteRenderer* dressLineSprite = nullptr;
    std::string dressId;
    int32_t dressLevel = 0;
    std::string eventName;
    std::vector<float> eventArgs;
    bool isExecuteInit = false;
    int32_t duckSurplusLife = 0;
    float addComboWaitTime = 0;

    int32_t DuckSurplusLife() const { return duckSurplusLife; }
    float AddComboWaitTime() const { return addComboWaitTime; }

    void ReadFields(JsonReader& fields) override;
    void Awake() override;

    void Init(const std::string& _dressId, int duckLevel);
    void SetDress(const std::string& id, int level);
    void ShowDress();
    void HideDress();
    void Merge();
    // The dress draws on the duck's drawing layer, so it stays on the duck when the hand lifts it.
    void UpdateLayer(const std::string& sortLayer);
    void ExecuteEvent(const std::string& funcName, const std::vector<float>& params);

    // The picture key of variant `variant`, layer 0 (background) or 1 (outline).
    static std::string PictureKey(const std::string& id, int variant, int layer);

private:
    bool IsDefault() const;
    std::string dressObjLink_, bgLink_, lineLink_;
};

}  // namespace fm
