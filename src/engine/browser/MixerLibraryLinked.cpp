// The browser build links SDL_mixer into the page: the same calls as the desktop opens, straight.
#include "engine/audio/MixerLibrary.h"

namespace fm {
namespace {

const MixerLibrary library{&Mix_Init,         &Mix_Quit,      &Mix_OpenAudioDevice, &Mix_CloseAudio,
                           &Mix_AllocateChannels, &Mix_HookMusic, &Mix_HaltChannel,     &Mix_Pause,
                           &Mix_Resume,       &Mix_LoadWAV_RW, &Mix_QuickLoad_RAW,  &Mix_FreeChunk,
                           &Mix_Playing,      &Mix_Volume,    &Mix_PlayChannelTimed};

}  // namespace

const MixerLibrary* MixerLibrary::Open(std::string&) { return &library; }

const MixerLibrary& Mixer() { return library; }

}  // namespace fm
