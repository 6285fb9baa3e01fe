#pragma once
// Drives the game from another program: one JSON command per line on stdin, one JSON answer per line
// on stdout. Frames advance only on "step", so a script sees exactly the frames it asks for. The
// protocol is described in docs/control.md.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

namespace fm {

class App;

class ControlServer {
public:
    explicit ControlServer(App& app);
    ~ControlServer();

    // Serves commands until "quit", the end of the input, or the app quitting; returns the exit status.
    int Run();

    // One command line in, one answer out (used by Run, and by tests without stdin).
    nlohmann::json Handle(const std::string& line);

private:
    nlohmann::json Step(const nlohmann::json& command);
    nlohmann::json Touch(const nlohmann::json& command);
    nlohmann::json State() const;
    nlohmann::json Objects() const;
    nlohmann::json Screenshot(const nlohmann::json& command);
    std::optional<std::string> NextLine();
    void StartReading();

    App& app_;
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::string> lines_;
    bool inputClosed_ = false;
    bool quit_ = false;
};

}  // namespace fm
