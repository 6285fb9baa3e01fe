/*
 * Runs a pooled pop-up number from its start to its return. Awake gathers the texts and images
 * once and records their starting look; each Init then resets position, scale and alpha through
 * Begin, and Update moves, grows and fades the object until StopRun pushes it back to the pool.
 * Since the object is reused, whatever a run changes has to be reset in Begin.
 */
#include "ui/EffectText.h"

#include <fmt/format.h>

#include "data/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/gfx/Camera.h"
#include "engine/widgets/UiCanvas.h"
#include "engine/ObjectFind.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiText.h"

namespace fm {
namespace {

void CollectTexts(GameObject* o, std::vector<UiText*>& out) {
    if (auto* t = o->GetBehaviour<UiText>()) out.push_back(t);
    for (GameObject* child : o->Children()) CollectTexts(child, out);
}

void CollectImages(GameObject* o, std::vector<UiImage*>& out) {
    if (auto* i = o->GetBehaviour<UiImage>()) out.push_back(i);
    for (GameObject* child : o->Children()) CollectImages(child, out);
}

// The canvas point (bottom-left origin, y up) under a world position.
Vec2 WorldToCanvas(Vec2 world) {
    Vec2 viewport = Camera::Main().WorldToViewport(world);
    Vec2 canvas = UiCanvas::CanvasSize();
    return {viewport.x * canvas.x, viewport.y * canvas.y};
}

}  // namespace

void EffectText::ReadFields(JsonReader& fields) {
    if (fields.Has("texts")) textNames_ = fields.StringArray("texts");
    updateSpeed = fields.Float("updateSpeed", updateSpeed);
    maxScaleSize = fields.Float("maxScaleSize", maxScaleSize);
    // At zero or below the scale would never reach its limit, and the object would never go back
    // to the pool.
    if (updateSpeed <= 0) fields.Fail("updateSpeed", "must be above 0");
}

void EffectText::Awake() {
    if (textNames_.empty()) {
        CollectTexts(gameObject(), texts);
    } else {
        for (const std::string& name : textNames_)
            if (GameObject* o = FindDescendant(gameObject(), name))
                if (auto* t = o->GetBehaviour<UiText>()) texts.push_back(t);
    }
    if (!texts.empty()) color = texts.front()->color;
    // A plate under the number (the boss's damage) fades with it.
    CollectImages(gameObject(), images);
    // Kept index for index with images. Fading multiplies these values, because the images' own
    // alpha is overwritten on every step.
    for (UiImage* i : images) imageAlphas.push_back(i->color.a);
}

void EffectText::Init(int count, Vec2 pos, bool isChange) { Begin(fmt::format("{}", count), pos, isChange); }

void EffectText::Init(float value, Vec2 pos, bool isChange) { Begin(fmt::format("{}", value), pos, isChange); }

void EffectText::Begin(const std::string& shown, Vec2 pos, bool isChange) {
    text = shown;
    worldPos = pos;
    // Anchored at the canvas' bottom-left corner, so the local position is the canvas point itself.
    if (auto* rect = gameObject()->GetBehaviour<UiRect>()) rect->SetAnchors({0, 0}, {0, 0});
    // Converted once, so a camera that moves later does not carry the number along.
    gameObject()->localPosition = WorldToCanvas(pos);
    gameObject()->localScale = {1, 1};
    updateSizeSpeed = isChange ? 2.0f : 1.0f;
    alpha_ = 1;
    ApplyAlpha();
    if (!texts.empty()) texts.front()->SetText(shown);
    isRun = true;
}

void EffectText::Update(float dt) {
    if (!isRun) return;
    gameObject()->localPosition.y += dt * updateSpeed * 2;
    Vec2& scale = gameObject()->localScale;
    scale.x += dt * updateSpeed;
    scale.y += dt * updateSpeed;
    // With the default fields a plain number ends at scale 1.5 after about 0.42 s, its alpha near
    // 0.5; a marked one ends at scale 3 after about 1.67 s, its alpha near 0.
    if (scale.x >= maxScaleSize * updateSizeSpeed) {
        StopRun();
        return;
    }
    UpdateColor(dt * updateSpeed);
}

void EffectText::UpdateColor(float v) {
    alpha_ -= v / updateSizeSpeed;
    ApplyAlpha();
}

// A plate created with alpha 0.5 shows 0.25 when alpha_ is 0.5.
void EffectText::ApplyAlpha() {
    float a = alpha_ < 0 ? 0 : alpha_;
    for (UiText* t : texts) t->color = {color.r, color.g, color.b, a};
    for (size_t i = 0; i < images.size(); ++i) images[i]->color.a = imageAlphas[i] * a;
}

void EffectText::StopRun() {
    isRun = false;
    ObjectPool::Instance()->push(gameObject());
}

}  // namespace fm
