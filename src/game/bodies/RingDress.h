#pragma once
// The ring dress: the player's ring dress drawn in place of the ring's own picture (the template's
// ring body tinted by the ring's level colour, under the dress's outline for its owned level), and in the
// level mode the effect of that level: fission rescues of bigger ducks, armor, slow motion or extra
// rings every n-th rescue. A ring of level 0 never shows its dress.
// Template fields: ringImg, dressObj, dressBgSprite, dressLineSprite (links).
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace fm {

class DuckBall;
class GameObject;
class RingBall;
class SpriteRenderer;

class RingDress : public Behaviour {
public:
    GameObject* ringImg = nullptr;
    GameObject* dressObj = nullptr;
    SpriteRenderer* dressBgSprite = nullptr;
    SpriteRenderer* dressLineSprite = nullptr;
    bool isShow = false;
    std::string eventName;
    std::vector<float> eventArgs;
    bool isExecuteInit = false;
    bool isCanFissionDuck = false;
    bool isMergeHasTentacle = false;
    bool isMergeBombWithNotSafe = false;
    int32_t ringLevel = 0;
    int32_t dressLevel = 0;

    bool IsShow() const { return isShow; }
    bool IsMergeBombWithNotSafe() const { return isMergeBombWithNotSafe; }

    void ReadFields(JsonReader& fields) override;
    void Awake() override;

    void Init(const std::string& dressId, int _ringLevel);
    void SetDress(const std::string& id, int level);
    void ShowDress();
    void HideDress();
    void MergeDuckRing(RingBall* ring, DuckBall* duck);
    bool CheckDressIsCanMergeOtherDuck(DuckBall* duck) const;
    void UpdateScaleSize(float size);
    void UpdateLayerToGameObj(const std::string& sortLayer);
    void UpdateLayerToHandObj(const std::string& sortLayer);
    void ExecuteEvent(const std::string& funcName, const std::vector<float>& params);

    static std::string OutlineKey(const std::string& id, int level);
    // The same outline drawn at the shop's large view size, so its edges stay smooth there.
    static std::string ShopOutlineKey(const std::string& id, int level);

private:
    void DrawOn(const std::string& sortLayer);
    std::string ringImgLink_, dressObjLink_, bgLink_, lineLink_;
    std::string dressId_;
};

}  // namespace fm
