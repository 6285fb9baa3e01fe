#pragma once
// The services folder's types (the leaderboard, the update notice, the platform's screens, the
// advertisement and share menus) and its links: the online services take the player data's achievement and
// leaderboard calls. Registered once at start from app/ with every other folder's registration.
namespace fm {

void RegisterServicesTypes();

}  // namespace fm
