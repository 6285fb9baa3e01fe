/*
 * Draws a picture, or a plain coloured rectangle when no picture is named, into a widget's box.
 * DrawUi converts the box to screen pixels, optionally shrinks it to the picture's proportions or
 * crops the picture to cover it, then draws it whole or partly according to the fill method.
 * Straight fills cut the target and source rectangles by the same share, while radial fills build
 * a triangle fan from RadialFan.
 */
#include "engine/widgets/UiImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/JsonReader.h"
#include "engine/gfx/Graphics.h"

namespace fm {

// The clamp keeps the amount a share from 0 to 1, which the rectangle arithmetic in DrawUi relies
// on; template values pass through here too.
void UiImage::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void UiImage::ReadFields(JsonReader& f) {
    UiGraphic::ReadFields(f);
    picture_ = f.String("picture", picture_);
    if (f.Has("fill")) {
        std::string m = f.String("fill");
        if (m == "none") fillMethod = FillMethod::None;
        else if (m == "horizontal") fillMethod = FillMethod::Horizontal;
        else if (m == "vertical") fillMethod = FillMethod::Vertical;
        else if (m == "radial") fillMethod = FillMethod::Radial;
        else f.Fail("fill", "expected \"none\", \"horizontal\", \"vertical\" or \"radial\"");
        // Choosing a method also resets the origin, to the top for radial and the bottom for
        // vertical, while horizontal keeps the current one. An explicit "fillOrigin" is read
        // afterwards and so overrides this.
        if (fillMethod == FillMethod::Vertical || fillMethod == FillMethod::Radial) fillOrigin = fillMethod == FillMethod::Radial ? FillOrigin::Top : FillOrigin::Bottom;
    }
    if (f.Has("fillOrigin")) {
        std::string o = f.String("fillOrigin");
        if (o == "left") fillOrigin = FillOrigin::Left;
        else if (o == "right") fillOrigin = FillOrigin::Right;
        else if (o == "top") fillOrigin = FillOrigin::Top;
        else if (o == "bottom") fillOrigin = FillOrigin::Bottom;
        else f.Fail("fillOrigin", "expected \"left\", \"right\", \"top\" or \"bottom\"");
    }
    SetFillAmount(f.Float("fillAmount", fillAmount_));
    fillClockwise = f.Bool("fillClockwise", fillClockwise);
    preserveAspect = f.Bool("preserveAspect", preserveAspect);
    cover = f.Bool("cover", cover);
}

// Returns the pie as points in a unit square with y up: the centre first, then the outline from
// the origin along the sweep. Angles run counter-clockwise from the right, so a clockwise quarter
// from the top goes from 90 to 0 degrees, through (0.5, 1), the corner (1, 1) and (1, 0.5). An
// amount of zero gives no points.
std::vector<Vec2> UiImage::RadialFan(float amount, FillOrigin origin, bool clockwise) {
    std::vector<Vec2> fan;
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return fan;
    float start = origin == FillOrigin::Top ? 90.f : origin == FillOrigin::Right ? 0.f : origin == FillOrigin::Bottom ? 270.f : 180.f;
    float sweep = 360.0f * amount * (clockwise ? -1.0f : 1.0f);
    // The box's corners must be points of the outline, or the pie would cut them off.
    std::vector<float> angles;
    const int steps = 72;
    for (int i = 0; i <= steps; ++i) angles.push_back(start + sweep * static_cast<float>(i) / steps);
    for (float corner : {45.f, 135.f, 225.f, 315.f}) {
        // Start plus sweep can lie anywhere from -360 to 630 degrees, so each corner is tried at
        // several full turns to find the one inside the sweep.
        for (float k = -720; k <= 720; k += 360) {
            float a = corner + k;
            float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
            if (a > lo && a < hi) angles.push_back(a);
        }
    }
    // The corners were appended last and must be sorted into place, or the outline would jump
    // back. Reversing for clockwise makes it begin at the origin again.
    std::sort(angles.begin(), angles.end());
    if (clockwise) std::reverse(angles.begin(), angles.end());
    fan.push_back({0.5f, 0.5f});
    for (float a : angles) {
        float rad = a * kPi / 180.0f;
        float c = std::cos(rad), s = std::sin(rad);
        // Stretches the direction until it meets the square's edge: at 45 degrees both parts are
        // about 0.707, so k is about 0.707 and the point lands on the corner (1, 1).
        float k = 0.5f / std::max(std::fabs(c), std::fabs(s));
        fan.push_back({0.5f + c * k, 0.5f + s * k});
    }
    return fan;
}

void UiImage::DrawUi(UiDrawContext& ctx, const UiBox& box) {
    if (color.a <= 0 || (fillMethod != FillMethod::None && fillAmount_ <= 0)) return;
    const Texture* t = picture_.empty() ? nullptr : ctx.graphics.Textures().Get(picture_, ctx.scale);
    // A named picture that yields no texture draws nothing; the plain rectangle is only for an
    // empty name.
    if (!picture_.empty() && !t) return;
    float x = ctx.Left(box), y = ctx.Top(box), w = box.Width() * ctx.scale, h = box.Height() * ctx.scale;
    if (w <= 0 || h <= 0) return;
    if (t && preserveAspect && t->naturalWidth > 0 && t->naturalHeight > 0) {
        // The smaller ratio makes the whole picture fit: a 100 x 100 picture in a 200 x 100 box
        // gets k = 1, stays 100 x 100 and moves 50 to the right to sit centred.
        float k = std::min(w / t->naturalWidth, h / t->naturalHeight);
        float nw = t->naturalWidth * k, nh = t->naturalHeight * k;
        x += (w - nw) / 2;
        y += (h - nh) / 2;
        w = nw;
        h = nh;
    }
    if (t && cover && fillMethod == FillMethod::None && t->naturalWidth > 0 && t->naturalHeight > 0) {
        // The part of the picture with the box's proportions, centred.
        float k = std::max(w / t->naturalWidth, h / t->naturalHeight);
        // With a 100 x 100 picture in a 200 x 100 box, k is 2, so the full width and half the
        // height are shown.
        float shownW = w / k / t->naturalWidth, shownH = h / k / t->naturalHeight;  // shares of the picture
        // The shares are applied to the texture's own pixel size, which is what the source
        // rectangle is measured in; at least one pixel is kept after rounding.
        int sw = std::max(1, static_cast<int>(std::lround(t->width * shownW)));
        int sh = std::max(1, static_cast<int>(std::lround(t->height * shownH)));
        SDL_Rect src{(t->width - sw) / 2, (t->height - sh) / 2, sw, sh};
        ctx.graphics.DrawTextureRegion(*t, src, SDL_FRect{x, y, w, h}, color);
        return;
    }
    float a = fillAmount_;
    switch (fillMethod) {
        case FillMethod::None:
            if (t) ctx.graphics.DrawTexture(*t, SDL_FRect{x, y, w, h}, 0, false, false, color);
            else ctx.graphics.FillRect(SDL_FRect{x, y, w, h}, color);
            return;
        case FillMethod::Horizontal:
        case FillMethod::Vertical: {
            bool horizontal = fillMethod == FillMethod::Horizontal;
            SDL_FRect dst{x, y, w, h};
            // Source and target shrink together, so the picture is uncovered rather than squashed.
            // At a quarter fill a 200 wide box draws 50 pixels, starting 150 further right when
            // the origin is Right.
            SDL_Rect src{0, 0, t ? t->width : 0, t ? t->height : 0};
            if (horizontal) {
                dst.w = w * a;
                src.w = static_cast<int>(std::lround(src.w * a));
                if (fillOrigin == FillOrigin::Right) {
                    dst.x = x + w - dst.w;
                    if (t) src.x = t->width - src.w;
                }
            } else {
                dst.h = h * a;
                src.h = static_cast<int>(std::lround(src.h * a));
                // Every origin except Top fills from the bottom here. Screen y points down, so
                // keeping the bottom edge fixed means moving the top edge.
                if (fillOrigin != FillOrigin::Top) {  // from the bottom up
                    dst.y = y + h - dst.h;
                    if (t) src.y = t->height - src.h;
                }
            }
            if (t) ctx.graphics.DrawTextureRegion(*t, src, dst, color);
            else ctx.graphics.FillRect(dst, color);
            return;
        }
        case FillMethod::Radial: {
            auto fan = RadialFan(a, fillOrigin, fillClockwise);
            if (fan.size() < 3) return;
            SDL_Color c = ToSdlColor(color);
            std::vector<SDL_Vertex> v;
            std::vector<int> idx;
            // The fan has y up while screen and texture coordinates have y down, hence 1 - p.y in
            // both. Using the same point for place and texture keeps the picture still as the pie
            // grows.
            for (auto p : fan) v.push_back(SDL_Vertex{SDL_FPoint{x + p.x * w, y + (1 - p.y) * h}, c, SDL_FPoint{p.x, 1 - p.y}});
            // Each triangle joins the centre, point 0, to two neighbouring outline points: (0, 1,
            // 2), (0, 2, 3) and so on.
            for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
            ctx.graphics.DrawTriangles(t ? t->texture : nullptr, v, idx);
            return;
        }
    }
}

}  // namespace fm
