#pragma once
// Builds the game's whole UI once at start, before the start sequence runs: one canvas holding the
// layouts listed in assets/menus/UiScene.json, in that order (later ones are drawn over earlier ones).
// Each layout names the behaviour that runs it and its fields (the HUD, a menu, the alert line); every
// menu found is given its first shown or hidden state and joins UiMgr's list in layout order, which is
// the order the menus are initialised. Every button gets the click sound and every text with link
// markup becomes tappable. A layout that is missing is logged and left out; the game goes on without it.
// A scene list that is missing, empty or names a layout twice stops the game (status 3).
//
// Adding a menu: a class derived from UiMenuBase registered in its folder's Register…Types, a layout
// naming it in "behaviours", and the layout's name in UiScene.json.
namespace fm {

class App;
class GameObject;

// Returns the canvas object.
GameObject* BuildUiScene(App& app);

}  // namespace fm
