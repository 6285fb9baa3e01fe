#pragma once
// One row of a shop list: the dress's icon (white when owned, black when not), its name and owned level,
// the in-use mark, and the highlight of the row whose dress the shop shows. A tap shows the dress in the shop.
// Template fields (links): btn, icon, selectObj, viewedObj, nameText, levelText.
#include <string>

#include "engine/Behaviour.h"
#include "meta/ShopDressType.h"

namespace fm {

class GameObject;
class UiButton;
class UiImage;
class UiText;
struct ShopDressData;

class UiShopDressItem : public Behaviour {
public:
    UiButton* btn = nullptr;
    UiImage* icon = nullptr;
    GameObject* selectObj = nullptr;
    GameObject* viewedObj = nullptr;
    UiText* nameText = nullptr;
    UiText* levelText = nullptr;
    std::string id;
    ShopDressType dressType = ShopDressType::Duck;
    bool isSelect = false;
    bool isViewed = false;
    bool isBuy = false;
    int level = 0;

    const std::string& ID() const { return id; }
    bool IsBuy() const { return isBuy; }
    int Level() const { return level; }

    void ReadFields(JsonReader& fields) override;
    void Awake() override;

    void Init(const ShopDressData& config, ShopDressType type);
    void UpdateState();
    void Click();
    void Select();
    void UnSelect();
    void SetViewed(bool on);
    void SetIcon(const std::string& sprite);

private:
    std::string btnLink_, iconLink_, selectObjLink_, viewedObjLink_, nameTextLink_, levelTextLink_;
    int levelCount_ = 1;
};

}  // namespace fm
