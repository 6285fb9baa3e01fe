#pragma once
// Shared helpers for the game's tests: a headless App on the real assets, frame stepping, temporary
// folders and running the real binary.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/GameDatabase.h"
#include "engine/App.h"
#include "engine/Scheduler.h"
#include "engine/Task.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSetup.h"
#include "engine/physics/PhysicsWorld.h"
#include "app/TypeRegistration.h"
#include "TestPaths.h"

namespace fm::test {

inline std::filesystem::path SourceDir() { return FLOATMERE_SOURCE_DIR; }
inline std::filesystem::path AssetsDir() { return SourceDir() / "assets"; }
// The sound clips this build rendered.
inline std::filesystem::path AudioDir() { return FLOATMERE_AUDIO_DIR; }

inline std::unique_ptr<App> MakeApp(std::filesystem::path assets = AssetsDir()) {
    RegisterAllTypes();
    App::Options options;
    options.assetsDir = std::move(assets);
    options.audioDir = AudioDir();
    auto app = std::make_unique<App>(options);
    app->AddModule(std::make_unique<PhysicsWorld>());
    InstallAudio(*app, true);
    return app;
}

inline void RunFrames(App& app, int frames) {
    for (int i = 0; i < frames; ++i) app.RunFrame(1.0f / 60.0f);
}

// Runs frames until the condition holds; false when it did not within `maxFrames`.
inline bool RunUntil(App& app, const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        app.RunFrame(1.0f / 60.0f);
    }
    return done();
}

// Runs frames until `task` has ended and gives its value; a value-initialised T when it did not end
// within `maxFrames` (the task keeps its result to itself then, so nothing is written afterwards).
template <class T>
T Await(App& app, Task<T> task, int maxFrames = 600) {
    auto result = std::make_shared<std::optional<T>>();
    app.GetScheduler().Spawn([](Task<T> t, std::shared_ptr<std::optional<T>> out) -> Task<void> {
        *out = co_await std::move(t);
    }(std::move(task), result));
    RunUntil(app, [&] { return result->has_value(); }, maxFrames);
    return result->value_or(T{});
}

// Loads the configuration records without running the start sequence.
inline GameDatabase* LoadDatabase(App& app) {
    GameDatabase* db = app.GetScene().CreateObject("GameDatabase")->AddBehaviour<GameDatabase>();
    RunUntil(app, [db] { return db->isReady; });
    return db;
}

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "floatmere-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct ProcessResult {
    int status = -1;
    std::string output;  // stdout and stderr together
};

// A shell command's status and its output (stdout and stderr together). The command runs in a neutral
// locale whatever the tester's (the game's texts follow the locale); a command may set its own.
inline ProcessResult RunCommand(const std::string& shellCommand) {
    setenv("LC_ALL", "C.UTF-8", 1);
    std::string command = shellCommand + " 2>&1";
    ProcessResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
    int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

// Runs the game binary with the given arguments (a shell-quoted string) and collects its output.
// Runs the game binary with the given arguments (a shell-quoted string) and collects its output.
inline ProcessResult RunGame(const std::string& args) { return RunCommand(std::string("'") + FLOATMERE_BINARY + "' " + args); }

}  // namespace fm::test
