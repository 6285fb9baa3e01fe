#pragma once
// Ends the game cleanly when nobody reads its console any more (`floatmere --headless … | head`): the
// next frame quits with status 0, so the replay gets its end line and the store is closed as usual,
// instead of the process dying of SIGPIPE in the middle of a write. SIGPIPE is ignored for every mode
// (main), so the closed output shows as a failed write (Log::OutputClosed).
#include "engine/EngineModule.h"

namespace fm {

class OutputWatch : public EngineModule {
public:
    void PollInput(App& app) override;

private:
    bool told_ = false;
};

}  // namespace fm
