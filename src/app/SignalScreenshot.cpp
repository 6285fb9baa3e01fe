/*
 * Counts signals in the handler and saves the pictures later, in the frame update, where file and
 * drawing work is allowed.
 */
#include "app/SignalScreenshot.h"

#include <csignal>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/gfx/Presentation.h"

namespace fm {
namespace {

volatile std::sig_atomic_t requested = 0;
std::filesystem::path shotFolder;

void OnSignal(int) { requested = requested + 1; }

}  // namespace

void SignalScreenshot::Install(const std::filesystem::path& folder) {
    shotFolder = folder;
    std::signal(SIGUSR1, OnSignal);
    App::Current().GetScene().CreateObject("SignalScreenshot")->AddBehaviour<SignalScreenshot>();
}

void SignalScreenshot::Update(float) {
    // Catches up one by one: with 3 requested and 1 taken, it writes shot-2 and shot-3.
    while (taken_ < requested) {
        ++taken_;
        SaveScreenshot(App::Current(), shotFolder / ("shot-" + std::to_string(taken_) + ".png"));
    }
}

}  // namespace fm
