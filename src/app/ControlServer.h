#pragma once
// Drives the game from another program: one JSON command per line on stdin, one JSON answer per line
// on stdout. Frames advance only on "step", so a script sees exactly the frames it asks for. The
// protocol is described in docs/control.md.
#include <condition_variable>
#include <deque>
#include <memory>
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
    nlohmann::json Spawn(const nlohmann::json& command);
    nlohmann::json Screenshot(const nlohmann::json& command);
    std::optional<std::string> NextLine();
    void StartReading();

    // Lines read from stdin. Shared with the reader thread, which may outlive the server: it blocks in
    // getline until the input ends, which can be after "quit" has been served.
    struct Lines {
        std::mutex mutex;
        std::condition_variable ready;
        std::deque<std::string> queue;
        bool closed = false;
    };

    App& app_;
    std::shared_ptr<Lines> lines_ = std::make_shared<Lines>();
    std::thread reader_;
    bool quit_ = false;
};

}  // namespace fm
