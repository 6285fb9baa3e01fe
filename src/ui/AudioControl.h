#pragma once
#include "data/SingleBehaviour.h"
namespace fm {
class AudioControl : public SingleBehaviour<AudioControl> {
public:
    void PlayMusic_GameBgm() {}
    void StopMusic() {}
    void PlaySound_GameOver() {}
    void PlaySound_GetProp() {}
};
}  // namespace fm
