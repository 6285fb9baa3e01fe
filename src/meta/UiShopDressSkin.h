#pragma once
// The large picture of a dress in the shop. Duck dresses show one duck per picture variant, coloured in
// the duck level colours as far as the owned level reaches (a bought dress at level 0 already colours
// two) and black beyond; ring dresses show the ring in the view's colour under the outline of the level.
// Template fields: duck view: bgList, lineList (links, equal length); ring view: bg, line (links), color.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace fm {

class UiImage;

class UiShopDressSkin : public Behaviour {
public:
    void Init(const std::string& id, int level, bool isBuy) { OnInit(id, level, isBuy); }
    virtual void OnInit(const std::string& id, int level, bool isBuy) {}
};

class UiShopDuckDressSkin : public UiShopDressSkin {
public:
    std::vector<UiImage*> bgList;
    std::vector<UiImage*> lineList;

    void ReadFields(JsonReader& fields) override;
    void Awake() override;
    void OnInit(const std::string& id, int level, bool isBuy) override;

private:
    std::vector<std::string> bgLinks_, lineLinks_;
};

class UiShopRingDressSkin : public UiShopDressSkin {
public:
    UiImage* bg = nullptr;
    UiImage* line = nullptr;
    Color color;

    void ReadFields(JsonReader& fields) override;
    void Awake() override;
    void OnInit(const std::string& id, int level, bool isBuy) override;

private:
    std::string bgLink_, lineLink_;
};

}  // namespace fm
