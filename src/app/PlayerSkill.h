#pragma once
// How a modelled person plays (--player-skill): how soon they notice what changes on the screen, how many
// ducks they keep in mind, how fast and how surely their finger moves, and which moves they know. The
// scripted player of --autoplay alone is none of these: it reads every timer and acts in the frame it
// sees something, which no person does; the profiles are what the game's balance is judged by.
#include <optional>
#include <string>
#include <vector>

namespace fm {

struct PlayerSkill {
    std::string name;
    // From something new on the screen (a duck, a mark, a shadow) to acting on it.
    float reactionSeconds = 0;
    // Mean time until a duck away from the finger is looked at again, with `attention` bodies or fewer
    // in the pond; more bodies stretch it in proportion.
    float lookSeconds = 0;
    int attention = 0;
    // The finger: world units a second while dragging (the pond is 9 wide), the moment it takes to
    // settle on a body and to let go, and how far from its aim a touch lands (standard deviation).
    float fingerSpeed = 0;
    float touchSeconds = 0;
    float aimError = 0;
    // How far behind a moving target the finger follows.
    float trackLagSeconds = 0;
    // Between two moves: choosing the next one.
    float restSeconds = 0;
    // Time between the two taps of a double tap, and from a drop to the touch that breaks the ring.
    float tapGapSeconds = 0;
    // How much of a life ring or a fuse is misread (standard deviation, a share of the whole).
    float readError = 0;
    // Merges small rings toward the biggest duck's level while nothing is urgent (what a player learns).
    bool buildsAhead = false;

    // "novice", "casual", "expert"; none for another name.
    static std::optional<PlayerSkill> ByName(const std::string& name);
    static std::vector<std::string> Names();
};

}  // namespace fm
