#pragma once
// Builds the game's whole UI once at start, before the start sequence runs: one canvas holding the
// in-game display, the floating-number layer, every menu made from its layout in assets/menus with its
// behaviour attached, and the alert line on top; the home menu's bouncing balls; the click sound on
// every button; and UiMgr's menu list, in the order the menus are initialised.
// A layout that is missing is logged and its menu left out; the game goes on without it.
namespace fm {

class App;
class GameObject;

// Returns the canvas object.
GameObject* BuildUiScene(App& app);

}  // namespace fm
