#include "engine/App.h"

#include <algorithm>

#include <cassert>

#include "engine/browser/BrowserFrameLoop.h"
#include "engine/Log.h"
#include "engine/MemoryPrefsStore.h"
#include "engine/Platform.h"

namespace fm {
namespace {
App* current = nullptr;
constexpr double kPhysicsStep = 1.0 / 60.0;
constexpr int kMaxPhysicsStepsPerFrame = 5;  // a long stall must not snowball into a spiral of steps
// Game steps one window frame may catch up (room for --game-speed 8 while a calm window draws 30 frames
// a second); a longer stall is lost time.
constexpr double kMaxStepsPerDraw = 20;
}  // namespace

App::App(Options options) : options_(std::move(options)) {
    previous_ = current;
    current = this;
    previousScheduler_ = Scheduler::CurrentOrNull();
    Scheduler::SetCurrent(&scheduler_);
    scene_ = std::make_unique<Scene>();
    prefs_ = std::make_unique<MemoryPrefsStore>();
}

App::~App() {
    ForEachModule([this](EngineModule& m) { m.Shutdown(*this); });
    scheduler_.CancelAll();
    scene_.reset();
    moduleCache_.clear();
    modules_.clear();
    moduleCache_.clear();
    Scheduler::SetCurrent(previousScheduler_);
    current = previous_;
}

App& App::Current() {
    assert(current && "no App exists: create an fm::App before using scene singletons");
    return *current;
}

bool App::HasCurrent() { return current != nullptr; }

double App::MillisecondsSinceCreation() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - created_).count();
}

void App::AddModule(std::unique_ptr<EngineModule> module) {
    modules_.push_back(std::move(module));
    moduleCache_.clear();
}

template <class F>
void App::ForEachModule(F&& stage) {
    // By index: a stage may add a module (one made on first use), which must not upset the walk.
    for (size_t i = 0; i < modules_.size(); ++i) stage(*modules_[i]);
}

void App::RunFrame(float dt, bool draw) {
    ++frame_;
    delta_ = dt;
    time_ += dt;
    scheduler_.BeginFrame(time_, frame_);

    completions_.Drain();
    ForEachModule([this](EngineModule& m) { m.PollInput(*this); });

    physicsAccumulator_ += dt;
    int steps = 0;
    while (physicsAccumulator_ >= kPhysicsStep - 1e-9 && steps < kMaxPhysicsStepsPerFrame) {
        ForEachModule([this](EngineModule& m) { m.StepPhysics(*this, static_cast<float>(kPhysicsStep)); });
        ForEachModule([this](EngineModule& m) { m.DispatchPhysicsEvents(*this); });
        physicsAccumulator_ -= kPhysicsStep;
        ++steps;
    }
    if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator_ = 0;

    scene_->UpdateBehaviours(dt);
    scheduler_.Resume();
    ForEachModule([this, dt](EngineModule& m) { m.UpdateUi(*this, dt); });
    if (draw) ForEachModule([this](EngineModule& m) { m.Draw(*this); });
    scene_->Flush();
    peakObjects_ = std::max(peakObjects_, scene_->ObjectCount());
    ForEachModule([this](EngineModule& m) { m.FrameEnded(*this); });
}

int App::Run(uint64_t maxFrames) {
    if constexpr (platform::kBrowser) {
        RunInBrowser(*this, maxFrames);
        return ExitStatus();  // only reached once the page stops the loop itself
    }
    while (RunPass(maxFrames)) {
    }
    return ExitStatus();
}

bool App::RunPass(uint64_t maxFrames) {
    // A window steps the game at the same fixed 1/60 s as a headless run, so a recorded game plays back
    // the same: the measured time (times the clock scale) only decides how many steps are due. Only the
    // last step of a burst draws; a pass with no step due draws without stepping.
    auto more = [&] { return !quitStatus_ && (maxFrames == 0 || frame_ < maxFrames); };
    if (!more()) return false;
    const double step = options_.fixedDelta;
    if (options_.headless || !deltaSource_) {
        RunFrame(static_cast<float>(step));
        return more();
    }
    windowTimeDue_ = std::min(windowTimeDue_ + deltaSource_() * options_.windowClockScale, step * kMaxStepsPerDraw);
    int steps = 0;
    while (windowTimeDue_ >= step - 1e-9 && more()) {
        windowTimeDue_ -= step;
        ++steps;
        RunFrame(static_cast<float>(step), windowTimeDue_ < step - 1e-9);
    }
    if (steps == 0) DrawOnly();
    return more();
}

void App::DrawOnly() {
    ForEachModule([this](EngineModule& m) { m.Draw(*this); });
}

void App::Quit(int status) {
    if (!quitStatus_) quitStatus_ = status;
}

}  // namespace fm
