/*
 * Paints the shop's large dress pictures according to ownership and level. Awake resolves the
 * links to images, and the base class's Init forwards to OnInit, which sets every colour afresh,
 * so one view can be initialised repeatedly for different levels. A picture that cannot be
 * resolved stays null and is passed over when tinting.
 */
#include "meta/UiShopDressSkin.h"

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/widgets/UiImage.h"
#include "game/bodies/RingDress.h"
#include "game/control/GameConfigData.h"
#include "game/control/GameControl.h"
#include "game/pond/PondConfig.h"
#include "game/control/ObjectLinks.h"

namespace fm {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

// An empty link gives null silently, while an object that is found but carries no UiImage is
// logged and also gives null.
UiImage* ImageAt(GameObject& root, const std::string& link, const char* field) {
    GameObject* o = link.empty() ? nullptr : ObjectLinks::FindObject(root, link, field);
    UiImage* image = o ? o->GetBehaviour<UiImage>() : nullptr;
    if (o && !image) Log::Error("skin view \"{}\": {} \"{}\" is no image", root.Name(), field, link);
    return image;
}

void Tint(UiImage* image, Color c) {
    if (image) image->color = c;
}

}  // namespace

void UiShopDuckDressSkin::ReadFields(JsonReader& fields) {
    bgLinks_ = fields.StringArray("bgList");
    lineLinks_ = fields.StringArray("lineList");
    // Background i and outline i belong to the same duck, so the two lists are paired by index.
    if (bgLinks_.size() != lineLinks_.size()) fields.Fail("lineList", "must name as many images as bgList");
}

void UiShopDuckDressSkin::Awake() {
    bgList.clear();
    lineList.clear();
    // Nulls are pushed as well; dropping them would shift later ducks onto the wrong colour and
    // outline.
    for (const auto& link : bgLinks_) bgList.push_back(ImageAt(Object(), link, "bgList"));
    for (const auto& link : lineLinks_) lineList.push_back(ImageAt(Object(), link, "lineList"));
}

void UiShopDuckDressSkin::OnInit(const std::string&, int level, bool isBuy) {
    const auto& colours = PondConfig().duckLevelColors;
    // Unowned colours none; owned at level 1 gives 1 + 2 = 3, so of four ducks 0 to 2 are coloured
    // and duck 3 is black. The loop also stops at the number of configured colours, which keeps
    // colours[i] in range.
    size_t coloured = isBuy ? static_cast<size_t>(level + 2) : 0;
    for (size_t i = 0; i < bgList.size(); ++i) {
        bool on = i < coloured && i < colours.size();
        Tint(bgList[i], on ? colours[i] : kBlack);
        Tint(i < lineList.size() ? lineList[i] : nullptr, on ? kWhite : kBlack);
    }
}

void UiShopRingDressSkin::ReadFields(JsonReader& fields) {
    bgLink_ = fields.String("bg", "");
    lineLink_ = fields.String("line", "");
    color = fields.Colour("color", color);
}

void UiShopRingDressSkin::Awake() {
    bg = ImageAt(Object(), bgLink_, "bg");
    line = ImageAt(Object(), lineLink_, "line");
}

void UiShopRingDressSkin::OnInit(const std::string& id, int level, bool isBuy) {
    // The outline is chosen even for a ring not owned, so its black shape still matches the level
    // passed in.
    if (line) line->SetPicture(RingDress::ShopOutlineKey(id, level));
    Tint(bg, isBuy ? color : kBlack);
    Tint(line, isBuy ? kWhite : kBlack);
}

}  // namespace fm
