#pragma once
// The start chain's last step: the home menu, unless the player (or the command line) has moved on
// meanwhile: a game running, or any menu of play open (a level being prepared, a game over, settings).
// The chain's answers (login, the age gate, the advertising start) can come at any moment, so this is
// the one place the chain puts up home, and it never halts or covers what was started.
namespace fm {

// True when nothing but the start's own screens (loading, privacy, update notice, login, age gate, an
// advertisement, home itself) has been put up and no game runs.
bool StartStillOwnsTheScreen();

// Hides the loading screen and shows home when the start still owns the screen; otherwise nothing.
void ShowHomeUnlessMovedOn();

}  // namespace fm
