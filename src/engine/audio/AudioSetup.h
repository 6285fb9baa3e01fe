#pragma once
// Picks the sound output for the run: headless runs (and windows on machines without a sound device)
// get the silent backend that records what was played; everything else plays through SDL2_mixer.
namespace fm {

class App;

// Installs the audio module; call once, before the first controller asks for a player.
void InstallAudio(App& app, bool headless);

}  // namespace fm
