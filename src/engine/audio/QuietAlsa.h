#pragma once
// ALSA prints its own error lines to stderr while SDL looks for a sound device, nine of them on a
// machine with no sound card. They read like a crash, and the game already says in one log line that
// sound is off, so they are silenced before audio starts.

namespace fm {

// Installs a silent error handler in the ALSA library when the process can load it; does nothing
// otherwise (another sound system, or no ALSA at all).
void QuietAlsaErrors();

}  // namespace fm
