#include "ui/EffectText.h"

#include <fmt/format.h>

#include "engine/GameObject.h"

namespace fm {

void EffectText::Init(int value, Vec2 pos, bool isChange) {
    text = fmt::format("{}", value);
    worldPos = pos;
    gameObject()->SetWorldPosition(pos);
    StartPlaying();
}

void EffectText::Init(float value, Vec2 pos, bool isChange) {
    text = fmt::format("{:.1f}", value);
    worldPos = pos;
    gameObject()->SetWorldPosition(pos);
    StartPlaying();
}

}  // namespace fm
