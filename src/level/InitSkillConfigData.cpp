/*
 * Replaces the list on each read and reports an empty one through data.Fail.
 */
#include "level/InitSkillConfigData.h"

namespace fm {

void InitSkillConfigData::Read(const JsonReader& data) {
    skills.clear();
    for (auto& item : data.Array("skills")) skills.emplace_back().Read(item);
    if (skills.empty()) data.Fail("skills", "must hold at least one initial skill");
}

}  // namespace fm
