#pragma once
// The game's achievements as the platform lists them on its page: id, name and what each asks for.
// A platform keeps its own copy; the local stand-in is given this one.
#include <vector>

#include "engine/TextTable.h"
#include "sdk/IPlatformSdk.h"

namespace fm {

inline std::vector<PlatformAchievement> GameAchievementCatalogue() {
    return {
        {"Ach_Score01", Text("achievement.score01.name"), Text("achievement.score01.desc"), false},
        {"Ach_Score02", Text("achievement.score02.name"), Text("achievement.score02.desc"), false},
        {"Ach_Score03", Text("achievement.score03.name"), Text("achievement.score03.desc"), false},
        {"Ach_Combo01", Text("achievement.combo01.name"), Text("achievement.combo01.desc"), false},
        {"Ach_ComboReward01", Text("achievement.comboReward01.name"), Text("achievement.comboReward01.desc"), false},
        {"Ach_ComboReward02", Text("achievement.comboReward02.name"), Text("achievement.comboReward02.desc"), false},
        {"Ach_Talk01", Text("achievement.talk01.name"), Text("achievement.talk01.desc"), false},
        {"Ach_VideoAdv01", Text("achievement.videoAdv01.name"), Text("achievement.videoAdv01.desc"), false},
    };
}

}  // namespace fm
