#pragma once
// What a pausing menu does to the game beneath it: pause the game while the menu is open and let it go
// on once the menu closes. The game fills these in from RegisterGameTypes; left empty (menus on their
// own, in tests) a pausing menu pauses nothing.
#include <functional>

namespace fm {

struct MenuPauseLinks {
    std::function<void()> pauseGame;   // a pausing menu was shown
    std::function<void()> resumeGame;  // a pausing menu was hidden

    // The program's one set of links.
    static MenuPauseLinks& Get() {
        static MenuPauseLinks links;
        return links;
    }
};

}  // namespace fm
