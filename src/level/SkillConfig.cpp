/*
 * Reads the skill records and refuses, while loading, a skill whose function or target is not
 * known. The derived records run SkillConfig::Read first and then add their own fields. The
 * function check uses the same two lookups as LevelSkills::Call, so both agree on which names and
 * targets are valid.
 */
#include "level/SkillConfig.h"

#include <fmt/format.h>

#include "level/LevelConfig.h"
#include "level/SkillEventIds.h"
#include "level/SkillFunctions.h"

namespace fm {
namespace {

// The keys are parameters so that a skill and its debuff share this check, each reporting its own
// field. Fail must not return, because the next line dereferences the function.
void CheckFunction(const JsonReader& r, const char* funcKey, const std::string& funcName, const char* textKey,
                   const std::string& text) {
    auto function = FindSkillFunction(funcName);
    if (!function) r.Fail(funcKey, fmt::format("\"{}\" is not a skill function", funcName));
    if (auto problem = SkillTargetProblem(*function, text)) r.Fail(textKey, *problem);
}

void RequireText(const JsonReader& r, const char* key, const std::string& text) {
    if (text.empty()) r.Fail(key, "must not be empty");
}

}  // namespace

void SkillConfig::Read(const JsonReader& r) {
    numValue = r.Float("numValue");
    strValue = r.String("strValue");
    funcName = r.String("funcName");
    desc = r.Text("desc");
    CheckFunction(r, "funcName", funcName, "strValue", strValue);
    RequireText(r, "desc", desc);
}

void InitSkillConfig::Read(const JsonReader& r) {
    SkillConfig::Read(r);
    recommend = r.Text("recommend");
    img = r.String("img");
    RequireText(r, "img", img);
}

void UpgradeSkillConfig::Read(const JsonReader& r) {
    SkillConfig::Read(r);
    money = r.Int("money");
    img = r.String("img");
    debuffNumValue = r.Float("debuffNumValue");
    debuffStrValue = r.String("debuffStrValue");
    debuffFuncName = r.String("debuffFuncName");
    buffDesc = r.Text("buffDesc");
    rate = r.Float("rate");
    verifyField = r.String("verifyField");
    verifyValue = r.Float("verifyValue");
    if (money < 0) r.Fail("money", "must not be below 0");
    if (rate < 0) r.Fail("rate", "must not be below 0");
    RequireText(r, "img", img);
    // An empty function name means there is no debuff; its number and text are then read but not
    // checked.
    if (!debuffFuncName.empty()) CheckFunction(r, "debuffFuncName", debuffFuncName, "debuffStrValue", debuffStrValue);
    // The name may be empty, a run statistic or a skill event.
    if (!verifyField.empty() && !LevelConfig::IsField(verifyField) && !IsSkillEventId(verifyField))
        r.Fail("verifyField", fmt::format("\"{}\" is neither a run statistic nor a skill event", verifyField));
}

}  // namespace fm
