/*
 * Works out fish rewards, display texts and page numbers from the arguments, with the text table
 * as the one outside source. For a lost run the caller asks LostRunNeedsDraw first and then passes
 * the draw to LostRunFish; both use the same level threshold and must stay in step.
 */
#include "level/LevelMenuRules.h"

#include <fmt/format.h>

#include "engine/TextTable.h"
#include "level/LevelConfig.h"

namespace fm::LevelMenuRules {

FishReward WonRunFish(bool hadFishReward, int levelIndexTotal) {
    if (hadFishReward) return {5, false};
    return {levelIndexTotal == 14 ? 15 : 10, true};
}

bool LostRunNeedsDraw(bool hadFishReward, bool isBossLevel, int levelIndex) {
    return !hadFishReward && !isBossLevel && levelIndex >= kLostRunFishFromLevel;
}

FishReward LostRunFish(bool hadFishReward, bool isBossLevel, int levelIndex, int draw) {
    if (hadFishReward) return {};
    if (isBossLevel) return {5, false};
    // At levelIndex 6 the draws 0 to 59 pay, at 9 the draws 0 to 89, and from 10 on every draw of
    // 0..99 does.
    if (levelIndex >= kLostRunFishFromLevel && draw < levelIndex * 10) return {5, true};
    return {};
}

// fmt's shortest form, the same as std::to_chars gives (which the browser build's library lacks for floats).
std::string ShortestDecimal(float value) { return fmt::format("{}", value); }

std::string StatValueText(const LevelFieldValue& value, bool isPercentage) {
    float number = 0;
    switch (value.kind) {
        case LevelFieldKind::Int: number = static_cast<float>(value.intValue); break;
        case LevelFieldKind::Float: number = value.floatValue; break;
        case LevelFieldKind::Flag: number = value.flagValue ? 1.0f : 0.0f; break;
        case LevelFieldKind::Other: return "[]";
    }
    // Tested before the kind, so an integer 2 marked as a percentage gives "[200%]" and a set flag
    // "[100%]".
    if (isPercentage) return "[" + ShortestDecimal(number * 100) + "%]";
    if (value.kind == LevelFieldKind::Int) return "[" + std::to_string(value.intValue) + "]";
    if (value.kind == LevelFieldKind::Flag) return value.flagValue ? Text("level.flagOn") : Text("level.flagOff");
    return "[" + ShortestDecimal(number) + "]";
}

std::string SkillEventText(const std::string& desc, float value) {
    std::string text = desc;
    const std::string shown = ShortestDecimal(value);
    // Every "{0}" is replaced, and the search resumes behind the inserted number: "{0}/{0}" with
    // 2.5 becomes "2.5/2.5".
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + shown.size()))
        text.replace(at, 3, shown);
    return text;
}

int NextPage(int index, int count) { return count <= 0 ? 0 : (index + 1) % count; }

// Adding count keeps the remainder from going negative: page 0 of 5 gives (0 - 1 + 5) % 5 = 4.
int PrePage(int index, int count) { return count <= 0 ? 0 : (index - 1 + count) % count; }

}  // namespace fm::LevelMenuRules
