#pragma once
// A picture (or, without one, a plain colour) filling its widget's box, with an optional fill amount:
//   Horizontal - shows the left (origin Left) or right (origin Right) `fillAmount` of the picture
//   Vertical   - the bottom (origin Bottom) or top (origin Top) part
//   Radial     - a pie from `fillOrigin` (Top, Right, Bottom, Left), clockwise unless `fillClockwise` is off
// UI pictures are rasterised at the screen's pixel scale, one natural unit per canvas unit.
// Template fields: picture, color, raycast, fill ("none", "horizontal", "vertical", "radial"), fillAmount,
// fillOrigin ("left", "right", "top", "bottom"), fillClockwise, preserveAspect (the whole picture fitted
// inside the box), cover (the box filled at the picture's proportions, the overflow cut off: backgrounds).
#include <string>
#include <vector>

#include "engine/gfx/PictureHolder.h"
#include "engine/widgets/UiGraphic.h"

namespace fm {

enum class FillMethod { None, Horizontal, Vertical, Radial };
enum class FillOrigin { Left, Right, Top, Bottom };

class UiImage : public UiGraphic, public PictureHolder {
public:
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool cover = false;

    void SetPicture(const std::string& key) override { picture_ = key; }
    const std::string& Picture() const override { return picture_; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    void DrawUi(UiDrawContext& context, const UiBox& box) override;
    void ReadFields(JsonReader& fields) override;

    // The outline of the filled part in box fractions (u right, v up), as a triangle fan around its
    // first point for radial fills; exposed for tests and for hit shapes.
    static std::vector<Vec2> RadialFan(float amount, FillOrigin origin, bool clockwise);

private:
    std::string picture_;
    float fillAmount_ = 1.0f;
};

}  // namespace fm
