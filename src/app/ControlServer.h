#pragma once
// Drives the game from another program: one JSON command per line on stdin, one JSON answer per line
// on stdout. Frames advance only on "step", so a script sees exactly the frames it asks for. The
// protocol is described in docs/control.md.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <istream>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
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

    // One command line in, one answer out (used by Run, and by tests without stdin). Never throws: a
    // failing command is answered with its error.
    nlohmann::json Handle(const std::string& line);

    // Longest command line read; a longer one is skipped to its end and answered with an error, so a
    // runaway writer cannot make the game hold its whole output.
    static constexpr size_t kMaxLineBytes = 1024 * 1024;
    // Deepest nesting of lists and objects in a command (real commands nest three deep).
    static constexpr int kMaxJsonDepth = 16;
    enum class LineRead { Line, TooLong, End };
    // Reads one line (without its newline) of at most kMaxLineBytes.
    static LineRead ReadLine(std::istream& in, std::string& line);
    // The screenshot file a command may write: inside the current folder or the data folder, else
    // nullopt with `error` set.
    static std::optional<std::filesystem::path> ConfinedPath(const std::string& file, const std::filesystem::path& dataDir,
                                                             std::string& error);

private:
    nlohmann::json Step(const nlohmann::json& command);
    nlohmann::json Touch(const nlohmann::json& command);
    nlohmann::json State() const;
    nlohmann::json Objects() const;
    nlohmann::json Spawn(const nlohmann::json& command);
    nlohmann::json Screenshot(const nlohmann::json& command);
    nlohmann::json SaveReplay(const nlohmann::json& command);
    nlohmann::json Dispatch(const nlohmann::json& command);
    // Writes one answer line; false once the output is closed.
    bool Answer(const nlohmann::json& answer);

    // Lines read from stdin. Shared with the reader thread, which may outlive the server: it blocks in
    // getline until the input ends, which can be after "quit" has been served.
    struct Line {
        std::string text;
        bool tooLong = false;
    };
    struct Lines {
        std::mutex mutex;
        std::condition_variable ready;
        std::deque<Line> queue;
        bool closed = false;
    };

    std::optional<Line> NextLine();
    void StartReading();

    App& app_;
    std::shared_ptr<Lines> lines_ = std::make_shared<Lines>();
    std::thread reader_;
    bool quit_ = false;
};

}  // namespace fm
