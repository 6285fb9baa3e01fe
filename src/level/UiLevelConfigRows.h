#pragma once
// The rows of the statistics view: a statistic with its value in brackets, and an owned skill event's
// line. Widgets found by name: FiledText, ValueText / SkillText.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace fm {

class UiText;
struct LevelFieldValue;

class UiLevelConfigItem : public Behaviour {
public:
    UiText* filedText = nullptr;
    UiText* valueText = nullptr;
    void Awake() override;
    void SetText(const std::string& field, const LevelFieldValue& value, Color valueColor, bool isPercentage);
};

class UiLevelSkillConfigItem : public Behaviour {
public:
    UiText* skillText = nullptr;
    void Awake() override;
    void SetText(const std::string& desc, float value, Color valueColor);
};

}  // namespace fm
