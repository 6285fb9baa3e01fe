/*
 * Quits the app with status 0 at the first poll that finds the log output closed; told_ keeps it
 * to once.
 */
#include "app/OutputWatch.h"

#include "engine/App.h"
#include "engine/Log.h"

namespace fm {

void OutputWatch::PollInput(App& app) {
    if (told_ || !Log::OutputClosed()) return;
    told_ = true;
    Log::Info("output closed: nobody reads the game's output any more, so it ends");
    app.Quit(0);
}

}  // namespace fm
