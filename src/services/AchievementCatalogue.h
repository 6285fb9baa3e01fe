#pragma once
// The game's achievements as the platform lists them on its page: id, name and what each asks for.
// A platform keeps its own copy; the local stand-in is given this one.
#include <vector>

#include "sdk/IPlatformSdk.h"

namespace fm {

inline std::vector<PlatformAchievement> GameAchievementCatalogue() {
    return {
        {"Ach_Score01", "初露锋芒", "无尽模式一局得分达到500", false},
        {"Ach_Score02", "救援能手", "无尽模式一局得分达到1000", false},
        {"Ach_Score03", "漂浮湖传奇", "无尽模式一局得分达到1500", false},
        {"Ach_Combo01", "连救不停", "连击数达到12", false},
        {"Ach_ComboReward01", "奖励常客", "累计触发15次连击奖励", false},
        {"Ach_ComboReward02", "满载而归", "一次连击奖励得到40分以上", false},
        {"Ach_Talk01", "小鸭知己", "读完所有故事章节", false},
        {"Ach_VideoAdv01", "热心观众", "累计看完10次奖励视频", false},
    };
}

}  // namespace fm
