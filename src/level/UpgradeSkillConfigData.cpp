/*
 * Reads the skill list in file order, which fixes the skill indexes, and reports an empty list as
 * an error.
 */
#include "level/UpgradeSkillConfigData.h"

namespace fm {

void UpgradeSkillConfigData::Read(const JsonReader& data) {
    // Cleared first so that a second Read replaces the list instead of appending and shifting
    // indexes.
    skills.clear();
    for (auto& item : data.Array("skills")) skills.emplace_back().Read(item);
    if (skills.empty()) data.Fail("skills", "must hold at least one upgrade skill");
}

}  // namespace fm
