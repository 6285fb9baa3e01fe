#pragma once
// The game binary driven through its control protocol: a pipe on its stdin and one on its stdout; its log
// goes to a file.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace fm::test {

using nlohmann::json;

class ControlProcess {
public:
    ControlProcess(const std::vector<std::string>& args, const std::filesystem::path& logFile) {
        // A game that dies must fail the test, not kill it with SIGPIPE.
        signal(SIGPIPE, SIG_IGN);
        std::vector<char*> argv{const_cast<char*>(FLOATMERE_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::string logPath = logFile.string();
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (log >= 0) dup2(log, STDERR_FILENO);
            close(in[1]);
            close(out[0]);
            execv(FLOATMERE_BINARY, argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toGame_ = in[1];
        fromGame_ = out[0];
    }
    ~ControlProcess() { Finish(); }

    bool Started() const { return pid_ > 0; }

    // Sends one line and reads the one answer line; nullopt when the game does not answer in time.
    std::optional<json> AskLine(const std::string& line) {
        std::string sent = line + "\n";
        if (write(toGame_, sent.data(), sent.size()) != static_cast<ssize_t>(sent.size())) return std::nullopt;
        std::string answer;
        while (true) {
            size_t end = buffer_.find('\n');
            if (end != std::string::npos) {
                answer = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                break;
            }
            pollfd p{fromGame_, POLLIN, 0};
            if (poll(&p, 1, 60000) <= 0) return std::nullopt;
            char chunk[65536];
            ssize_t n = read(fromGame_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<size_t>(n));
        }
        json parsed = json::parse(answer, nullptr, false);
        if (parsed.is_discarded()) return std::nullopt;
        return parsed;
    }
    std::optional<json> Ask(const json& command) { return AskLine(command.dump()); }
    // Stops reading the game's answers, as a driver that goes away does.
    void CloseOutput() {
        if (fromGame_ >= 0) close(fromGame_), fromGame_ = -1;
    }
    // Sends a line without waiting for an answer; false when the game no longer reads.
    bool Send(const std::string& line) {
        std::string sent = line + "\n";
        return write(toGame_, sent.data(), sent.size()) == static_cast<ssize_t>(sent.size());
    }

    // Closes its input and waits for it; the exit status, or -1 (-100 - n when signal n ended it).
    int Finish() {
        if (toGame_ >= 0) close(toGame_), toGame_ = -1;
        if (fromGame_ >= 0) close(fromGame_), fromGame_ = -1;
        if (pid_ <= 0) return -1;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        if (WIFSIGNALED(status)) return -100 - WTERMSIG(status);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int toGame_ = -1, fromGame_ = -1;
    std::string buffer_;
};

}  // namespace fm::test
