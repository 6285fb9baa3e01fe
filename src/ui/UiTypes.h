#pragma once
// The ui folder's behaviour types: effects, widget decorations, the tutorial's tips, the HUD, the alert
// line and every menu, so that object templates and menu layouts can name them. Registered once at
// start from app/ with every other folder's registration.
namespace fm {

void RegisterUiTypes();

}  // namespace fm
