#pragma once
// What the online services need from the shop and the story (meta, a folder above them): the number of
// story chapters, for the achievement of the last one, and the icon of the duck dress the player wears,
// for the portrait. The meta folder fills these in from RegisterMetaTypes; left empty, no story
// achievement is reached and the portrait has no dress.
#include <functional>
#include <string>

namespace fm {

struct OnlineLinks {
    std::function<int()> storyChapterCount;
    std::function<std::string()> wornDressIcon;

    // The program's one set of links.
    static OnlineLinks& Get() {
        static OnlineLinks links;
        return links;
    }
};

}  // namespace fm
