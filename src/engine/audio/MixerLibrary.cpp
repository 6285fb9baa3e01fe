/*
 * Fills a table of SDL_mixer function pointers at run time, which other code then calls through
 * Mixer(). The first MixerLibrary::Open does the loading and later calls only report its outcome.
 * Success is published in `opened`, failure as text in `openProblem`.
 */
#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace fm {
namespace {

MixerLibrary library;
const MixerLibrary* opened = nullptr;
std::string openProblem;

// F is deduced from the slot, so the cast follows the member's declared type; the compiler cannot
// check that type against the library's real signature.
template <class F>
bool Find(void* handle, F& slot, const char* name) {
    slot = reinterpret_cast<F>(dlsym(handle, name));
    if (!slot) openProblem = std::string("SDL_mixer has no ") + name;
    return slot != nullptr;
}

void OpenOnce() {
    void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        openProblem = std::string("SDL_mixer could not be loaded: ") + (why ? why : "unknown reason");
        return;
    }
    MixerLibrary& l = library;
    // The chain stops at the first missing name, so `openProblem` names that one and the slots
    // after it stay null.
    bool found = Find(handle, l.Init, "Mix_Init") && Find(handle, l.Quit, "Mix_Quit") &&
                 Find(handle, l.OpenAudioDevice, "Mix_OpenAudioDevice") && Find(handle, l.CloseAudio, "Mix_CloseAudio") &&
                 Find(handle, l.AllocateChannels, "Mix_AllocateChannels") && Find(handle, l.HookMusic, "Mix_HookMusic") &&
                 Find(handle, l.HaltChannel, "Mix_HaltChannel") && Find(handle, l.Pause, "Mix_Pause") &&
                 Find(handle, l.Resume, "Mix_Resume") && Find(handle, l.LoadWAV_RW, "Mix_LoadWAV_RW") &&
                 Find(handle, l.QuickLoad_RAW, "Mix_QuickLoad_RAW") && Find(handle, l.FreeChunk, "Mix_FreeChunk") &&
                 Find(handle, l.Playing, "Mix_Playing") && Find(handle, l.Volume, "Mix_Volume") &&
                 Find(handle, l.PlayChannelTimed, "Mix_PlayChannelTimed");
    if (found) opened = &library;  // else the library stays open: unloading what may have run is not worth the risk
}

}  // namespace

const MixerLibrary* MixerLibrary::Open(std::string& problem) {
    static std::once_flag once;
    std::call_once(once, OpenOnce);
    // A failed load is final: OpenOnce does not run again, and each later caller gets the same
    // text.
    if (!opened) problem = openProblem;
    return opened;
}

const MixerLibrary& Mixer() { return library; }

}  // namespace fm
