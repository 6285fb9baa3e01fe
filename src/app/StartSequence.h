#pragma once
// The game's start. StartGame builds the UI scene and creates the configuration database; once its
// records are in, the start steps run in this order, each logged by name: GameData.Load (the player's
// saved data), UiMgr.Init (every menu takes its first state), OnlineControl.Init (the online services,
// which end on the home menu) and GameControl.Init (energy and walls).
namespace fm {

class App;
class GameObject;

// Returns the UI canvas.
GameObject* StartGame(App& app);
// The start steps themselves (tests that load the records on their own run them directly).
void RunStartSequence();
// The start steps have run in this program.
bool StartSequenceHasRun();

}  // namespace fm
