#pragma once
// The level menus' rules that need no widget: the fish a run's end pays, the shown form of statistics,
// and the help pages' wrap-around. The menus call these; the tests check them without a scene.
#include <optional>
#include <string>

namespace fm {

struct LevelFieldValue;

// What a fish reward decides: how many fish (0: none) and whether the run's flag is set by it.
struct FishReward {
    int fish = 0;
    bool setsFlag = false;
    bool operator==(const FishReward&) const = default;
};

namespace LevelMenuRules {

// The chance draw is a uniform integer 0..99 made by the caller only when it decides something.
constexpr int kLostRunFishFromLevel = 6;

// The result menu of a won run: 5 fish when the run already had its reward, else 15 for the 15-level
// difficulty (levelIndexTotal 14) and 10 otherwise.
FishReward WonRunFish(bool hadFishReward, int levelIndexTotal);
// Whether a lost run (or a lost level before the reward menu) needs the 0..99 draw at all.
bool LostRunNeedsDraw(bool hadFishReward, bool isBossLevel, int levelIndex);
// A lost run: nothing after a reward; 5 on the boss level (flag unchanged); from levelIndex 6 on, 5 fish
// and the flag when the draw lies below levelIndex x 10.
FishReward LostRunFish(bool hadFishReward, bool isBossLevel, int levelIndex, int draw);

// A float in its shortest decimal form that reads back to the same value ("0.1", "3", "-2.5").
std::string ShortestDecimal(float value);
// A statistics value as the view shows it: "[25%]" for a percentage of 0.25, "[3]" for an integer.
std::string StatValueText(const LevelFieldValue& value, bool isPercentage);
// An owned skill event's line: `desc` with "{0}" replaced by the value's shortest decimal form.
std::string SkillEventText(const std::string& desc, float value);

// The page after / before `index` of `count` pages, wrapping at both ends.
int NextPage(int index, int count);
int PrePage(int index, int count);

}  // namespace LevelMenuRules
}  // namespace fm
