#pragma once
// The screens folder's behaviour types: the HUD, the home menu and the menus of the endless and leisure
// games, so that menu layouts can name them; and the game's links to them (GameLinks). Registered once
// at start from app/ with every other folder's registration.
namespace fm {

void RegisterScreensTypes();

}  // namespace fm
