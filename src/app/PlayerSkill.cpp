#include "app/PlayerSkill.h"

namespace fm {
namespace {

// Reaction times of a person meeting a thing on a phone screen: about 0.7 s for someone new to the game,
// 0.45 s for a regular, 0.25 s for a practised player. A finger drags a ring across the 9-unit pond in
// about 1.8 s, 1.1 s and 0.75 s. Aim errors at the 540 x 960 screen (60 px a unit): about 18, 11 and 5 px.
PlayerSkill Novice() {
    PlayerSkill s;
    s.name = "novice";
    s.reactionSeconds = 0.7f;
    s.lookSeconds = 2.0f;
    s.attention = 3;
    s.fingerSpeed = 5;
    s.touchSeconds = 0.2f;
    s.aimError = 0.3f;
    s.trackLagSeconds = 0.45f;
    s.restSeconds = 0.6f;
    s.tapGapSeconds = 0.2f;
    s.readError = 0.12f;
    s.buildsAhead = false;
    return s;
}

PlayerSkill Casual() {
    PlayerSkill s;
    s.name = "casual";
    s.reactionSeconds = 0.45f;
    s.lookSeconds = 1.2f;
    s.attention = 5;
    s.fingerSpeed = 8;
    s.touchSeconds = 0.15f;
    s.aimError = 0.18f;
    s.trackLagSeconds = 0.3f;
    s.restSeconds = 0.4f;
    s.tapGapSeconds = 0.16f;
    s.readError = 0.08f;
    s.buildsAhead = true;
    return s;
}

PlayerSkill Expert() {
    PlayerSkill s;
    s.name = "expert";
    s.reactionSeconds = 0.25f;
    s.lookSeconds = 0.6f;
    s.attention = 8;
    s.fingerSpeed = 12;
    s.touchSeconds = 0.1f;
    s.aimError = 0.08f;
    s.trackLagSeconds = 0.15f;
    s.restSeconds = 0.25f;
    s.tapGapSeconds = 0.12f;
    s.readError = 0.04f;
    s.buildsAhead = true;
    return s;
}

}  // namespace

std::optional<PlayerSkill> PlayerSkill::ByName(const std::string& name) {
    for (PlayerSkill s : {Novice(), Casual(), Expert()})
        if (s.name == name) return s;
    return std::nullopt;
}

std::vector<std::string> PlayerSkill::Names() { return {"novice", "casual", "expert"}; }

}  // namespace fm
