/*
 * Writes the text and colour of the two row kinds in the statistics view. Awake must have found
 * the text widgets before SetText can show anything. The wording comes from LevelMenuRules, and
 * the caller picks the colour.
 */
#include "level/UiLevelConfigRows.h"

#include "engine/widgets/UiText.h"
#include "level/LevelConfig.h"
#include "level/LevelMenuRules.h"
#include "ui/MenuWidgets.h"

namespace fm {

void UiLevelConfigItem::Awake() {
    filedText = FindWidget<UiText>(gameObject(), "FiledText");
    valueText = FindWidget<UiText>(gameObject(), "ValueText");
}

// The colour applies to the value alone; the field name keeps the one from its layout.
void UiLevelConfigItem::SetText(const std::string& field, const LevelFieldValue& value, Color valueColor, bool isPercentage) {
    if (filedText) filedText->SetText(field);
    if (valueText) {
        valueText->SetText(LevelMenuRules::StatValueText(value, isPercentage));
        valueText->color = valueColor;
    }
}

void UiLevelSkillConfigItem::Awake() { skillText = FindWidget<UiText>(gameObject(), "SkillText"); }

void UiLevelSkillConfigItem::SetText(const std::string& desc, float value, Color valueColor) {
    // Without the widget the call does nothing.
    if (!skillText) return;
    skillText->SetText(LevelMenuRules::SkillEventText(desc, value));
    skillText->color = valueColor;
}

}  // namespace fm
