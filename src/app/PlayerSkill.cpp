#include "app/PlayerSkill.h"

namespace fm {
namespace {

// Reaction times of a person meeting a thing on a phone screen: about 0.7 s for someone new to the game,
// 0.45 s for a regular, 0.25 s for a practised player. A finger drags a ring across the 9-unit pond in
// about 1.8 s, 1.1 s and 0.75 s. Aim errors at the 540 x 960 screen (60 px a unit): about 18, 11 and 5 px.
const PlayerSkill kProfiles[] = {
    {.name = "novice", .reactionSeconds = 0.7f, .lookSeconds = 2.0f, .attention = 3, .fingerSpeed = 5,
     .touchSeconds = 0.2f, .aimError = 0.3f, .trackLagSeconds = 0.45f, .restSeconds = 0.6f,
     .tapGapSeconds = 0.2f, .readError = 0.12f, .buildsAhead = false},
    {.name = "casual", .reactionSeconds = 0.45f, .lookSeconds = 1.2f, .attention = 5, .fingerSpeed = 8,
     .touchSeconds = 0.15f, .aimError = 0.18f, .trackLagSeconds = 0.3f, .restSeconds = 0.4f,
     .tapGapSeconds = 0.16f, .readError = 0.08f, .buildsAhead = true},
    {.name = "expert", .reactionSeconds = 0.25f, .lookSeconds = 0.6f, .attention = 8, .fingerSpeed = 12,
     .touchSeconds = 0.1f, .aimError = 0.08f, .trackLagSeconds = 0.15f, .restSeconds = 0.25f,
     .tapGapSeconds = 0.12f, .readError = 0.04f, .buildsAhead = true},
};

}  // namespace

std::optional<PlayerSkill> PlayerSkill::ByName(const std::string& name) {
    for (const PlayerSkill& s : kProfiles)
        if (s.name == name) return s;
    return std::nullopt;
}

std::vector<std::string> PlayerSkill::Names() {
    std::vector<std::string> names;
    for (const PlayerSkill& s : kProfiles) names.push_back(s.name);
    return names;
}

}  // namespace fm
