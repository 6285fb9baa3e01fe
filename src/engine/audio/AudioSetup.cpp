/*
 * Installs one audio module unless the app already has one: with the device backend when not
 * headless and a device opens, otherwise with the silent fallback.
 */
#include "engine/audio/AudioSetup.h"

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/MixerAudioBackend.h"

namespace fm {

void InstallAudio(App& app, bool headless) {
    if (app.GetModule<AudioModule>()) return;
    if (!headless) {
        if (auto mixer = MixerAudioBackend::Open()) {
            app.AddModule(std::make_unique<AudioModule>(std::move(mixer), app.GetOptions().assetsDir, app.GetOptions().AudioDir()));
            return;
        }
    }
    AudioModule::Of(app);  // the silent one
}

}  // namespace fm
