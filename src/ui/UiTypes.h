#pragma once
// The ui folder's behaviour types: effects, widget decorations, the alert line and the menus every
// folder shares (loading, messages), so that object templates and menu layouts can name them.
// Registered once at start from app/ with every other folder's registration.
namespace fm {

void RegisterUiTypes();

}  // namespace fm
