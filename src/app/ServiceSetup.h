#pragma once
// The advertising SDK and the share sheet of this build, made once at start: the local stand-ins, set
// up from the data folder's deploy.json and standins.json (and the environment). In a window the
// stand-in's advertisement waits for the player's close button; headless it closes itself.
namespace fm {

class App;

void InstallAdvertisingAndSharing(App& app);

}  // namespace fm
