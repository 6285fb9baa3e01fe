#pragma once
// The application: scene, scheduler, completion queue, clock, preferences store and the frame loop.
// There is one current App (App::Current()); tests make their own, which becomes current while it lives.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/CompletionQueue.h"
#include "engine/EngineModule.h"
#include "engine/PrefsStore.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace fm {

class App {
public:
    struct Options {
        bool headless = true;
        double fixedDelta = 1.0 / 60.0;   // headless frames always use it
        double windowClockScale = 1.0;    // a window's measured frame time is multiplied by it (tests)
        std::filesystem::path assetsDir = "assets";
        // The sound clips (keys "Assets/Audio/..."): made by the build, so they live in the build tree,
        // not among the assets. Empty: the assets folder's audio/.
        std::filesystem::path audioDir;
        std::filesystem::path dataDir;    // empty: nothing is written to disk
        std::filesystem::path AudioDir() const { return audioDir.empty() ? assetsDir / "audio" : audioDir; }
    };

    explicit App(Options options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App& Current();
    static bool HasCurrent();

    Scene& GetScene() { return *scene_; }
    Scheduler& GetScheduler() { return scheduler_; }
    CompletionQueue& Completions() { return completions_; }
    const Options& GetOptions() const { return options_; }
    PrefsStore& Prefs() { return *prefs_; }
    void SetPrefs(std::unique_ptr<PrefsStore> prefs) { prefs_ = std::move(prefs); }

    void AddModule(std::unique_ptr<EngineModule> module);
    // The first module that is a T. Asked many times a frame (Input::Main, Camera::Main), so the answer
    // per type is kept until the next AddModule.
    template <class T>
    T* GetModule() const {
        const size_t slot = ModuleSlot<T>();
        if (slot >= moduleCache_.size()) moduleCache_.resize(slot + 1);
        CachedModule& cached = moduleCache_[slot];
        if (!cached.known) {
            cached = {true, nullptr};
            for (auto& m : modules_)
                if (auto* t = dynamic_cast<T*>(m.get())) {
                    cached.module = t;
                    break;
                }
        }
        return static_cast<T*>(cached.module);
    }

    // One frame, in the fixed order: completions from workers, input, fixed-step physics, dispatch of
    // buffered physics events, behaviours, coroutine resumption, UI, drawing, destruction flush.
    // `draw` false: a catch-up step of a window frame, whose picture nobody would see.
    void RunFrame(float dt, bool draw = true);
    // Runs frames until Quit or `maxFrames` frames (0: no limit); returns the exit status. Every frame
    // steps the game by the fixed delta, windowed too; a window paces them by its delta source.
    // In the browser the page calls each pass of the loop (engine/browser/BrowserFrameLoop.h): Run hands
    // the loop over and never returns to its caller, whose locals stay alive.
    int Run(uint64_t maxFrames);
    // One pass of Run's loop: the frames now due (or one, headless), drawn once. False when the loop is
    // over (Quit, or `maxFrames` run).
    bool RunPass(uint64_t maxFrames);

    // Asks the loop to stop after the current frame.
    void Quit(int status = 0);
    bool QuitRequested() const { return quitStatus_.has_value(); }
    int ExitStatus() const { return quitStatus_.value_or(0); }

    // Wall-clock milliseconds since this App was made (start-up measurements).
    double MillisecondsSinceCreation() const;

    // Frame clock: seconds of frame time since start, the last delta, frames run.
    double Time() const { return time_; }
    float DeltaTime() const { return delta_; }
    uint64_t FrameCount() const { return frame_; }
    // The most scene objects alive at the end of any frame so far.
    size_t PeakObjectCount() const { return peakObjects_; }

    // Windowed loops measure real time; this supplies the real time since the last loop, which decides
    // how many fixed steps are due.
    void SetFrameDeltaSource(std::function<float()> source) { deltaSource_ = std::move(source); }

private:
    void DrawOnly();
    template <class F>
    void ForEachModule(F&& stage);
    struct CachedModule {
        bool known = false;
        void* module = nullptr;  // a T*, for the T of the slot
    };
    static inline size_t nextModuleSlot_ = 0;
    template <class T>
    static size_t ModuleSlot() {
        static const size_t slot = nextModuleSlot_++;
        return slot;
    }

    Options options_;
    std::unique_ptr<Scene> scene_;
    Scheduler scheduler_;
    CompletionQueue completions_;
    std::unique_ptr<PrefsStore> prefs_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    mutable std::vector<CachedModule> moduleCache_;
    std::function<float()> deltaSource_;
    std::optional<int> quitStatus_;
    double time_ = 0;
    float delta_ = 0;
    uint64_t frame_ = 0;
    size_t peakObjects_ = 0;
    double physicsAccumulator_ = 0;
    double windowTimeDue_ = 0;  // measured window time not yet stepped
    std::chrono::steady_clock::time_point created_ = std::chrono::steady_clock::now();
    App* previous_ = nullptr;
    Scheduler* previousScheduler_ = nullptr;
};

}  // namespace fm
