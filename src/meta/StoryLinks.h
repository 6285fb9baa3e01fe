#pragma once
// What the story menus need from the level mode (a folder above them): the level whose win also unlocks
// a story chapter (0: none). The level folder fills it in from RegisterLevelTypes.
#include <functional>

namespace fm {

struct StoryLinks {
    std::function<int(int chapter)> levelUnlockingStory;

    // The program's one set of links.
    static StoryLinks& Get() {
        static StoryLinks links;
        return links;
    }
};

}  // namespace fm
