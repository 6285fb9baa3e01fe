#pragma once
// SDL_mixer, opened when sound first starts rather than linked: with the dozen codec and synthesiser
// libraries it brings, it slowed every launch and sat in the memory of every run without sound
// (headless games, tests).
#include <SDL_mixer.h>

#include <string>

namespace fm {

struct MixerLibrary {
    int (*Init)(int flags);
    void (*Quit)();
    int (*OpenAudioDevice)(int frequency, Uint16 format, int channels, int chunksize, const char* device, int allowedChanges);
    void (*CloseAudio)();
    int (*AllocateChannels)(int count);
    void (*HookMusic)(void (*mix)(void* udata, Uint8* stream, int len), void* arg);
    int (*HaltChannel)(int channel);
    void (*Pause)(int channel);
    void (*Resume)(int channel);
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* src, int freesrc);
    Mix_Chunk* (*QuickLoad_RAW)(Uint8* mem, Uint32 len);
    void (*FreeChunk)(Mix_Chunk* chunk);
    int (*Playing)(int channel);
    int (*Volume)(int channel, int volume);
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);

    // Opens the library, once; nullptr with `problem` set when it cannot be had.
    static const MixerLibrary* Open(std::string& problem);
};

// The opened library; only after Open succeeded.
const MixerLibrary& Mixer();

}  // namespace fm
