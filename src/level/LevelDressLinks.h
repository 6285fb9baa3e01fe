#pragma once
// Gives the dress effects the level's rescue count, armor and floating score (game/dress/DressEffectLinks.h).
namespace fm {

void InstallLevelDressLinks();

}  // namespace fm
