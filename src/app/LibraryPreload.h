#pragma once
// A window needs SDL_mixer (sound) and librsvg (the first pictures) before its first frame, and both are
// opened on first use (MixerLibrary, SvgLibrary) so that headless runs never load them. Opening them on
// a worker thread as a windowed start begins lets the loader's work overlap the reading of the game's
// data instead of adding to it; a caller that gets there first waits for the worker's open (call_once).
#include <thread>

namespace fm {

class LibraryPreload {
public:
    LibraryPreload() = default;
    LibraryPreload(const LibraryPreload&) = delete;
    LibraryPreload& operator=(const LibraryPreload&) = delete;
    ~LibraryPreload();  // waits for the worker: the libraries are never still loading at exit

    void Start();

private:
    std::thread worker_;
};

}  // namespace fm
