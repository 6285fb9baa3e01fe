#pragma once
// Where the game keeps and finds its files, as a desktop program does:
//   the player's data  $XDG_DATA_HOME/floatmere (else ~/.local/share/floatmere): preferences, log, replays
//   its settings       $XDG_CONFIG_HOME/floatmere (else ~/.config/floatmere): deploy.json
//   what it ships      share/floatmere beside the program's own bin/ folder: assets/ and the rendered
//                      audio/. The build tree is laid out the same way (build/share/floatmere), so a
//                      built and an installed game find their data alike and no source path is baked in.
//                      A build may fix both instead (FLOATMERE_ASSETS_DIR, FLOATMERE_AUDIO_DIR: the
//                      browser build, whose page has them at /assets).
#include <filesystem>

namespace fm {

std::filesystem::path DefaultDataDir();
std::filesystem::path DefaultConfigDir();

// <the program's folder>/../share/floatmere; empty when the program's own path cannot be read.
std::filesystem::path ShippedDataDir();

// The shipped assets/, else ./assets (a program that was copied away from its data).
std::filesystem::path DefaultAssetsDir();
// A folder of assets named on the command line may bring its own audio/ (an installed copy); otherwise
// the shipped audio/.
std::filesystem::path DefaultAudioDir(const std::filesystem::path& assetsDir, bool assetsNamed);

}  // namespace fm
