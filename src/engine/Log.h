#pragma once
// The game's log: two levels, information and error, plain text lines. Lines go to stderr (or stdout)
// and to floatmere.log in the data directory once Log::Init has run; before that only to stderr.
// The file is bounded: at its size limit it becomes floatmere.1.log (the older ones move up one number,
// the oldest is dropped) and a new floatmere.log starts.
//
// Every call is one line of bounded length: line breaks inside it are written as "\n", a line longer
// than kMaxLineBytes is cut (saying how much was left out), and the player's home folder is written as
// "~". A console that closes (the reader of a pipe went away) is noticed, not fatal: OutputClosed().
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

class Log {
public:
    struct Options {
        std::string logFile;      // empty: no file
        bool toStdout = false;    // console lines on stdout instead of stderr
        size_t maxFileBytes = 2 * 1024 * 1024;  // a file this big is rotated
        size_t keptFiles = 3;                   // rotated files kept beside the current one
    };
    static constexpr size_t kMaxLineBytes = 2000;

    static void Init(const Options& options);
    // True once writing to the console failed because nobody reads it any more.
    static bool OutputClosed();
    // A platform user id as logged: enough to tell two apart, not the id itself.
    static std::string ShortId(std::string_view id);
    static void Shutdown();

    static void Info(std::string_view line);
    static void Error(std::string_view line);

    template <class... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) { Info(std::string_view(fmt::format(f, std::forward<Args>(args)...))); }
    template <class... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) { Error(std::string_view(fmt::format(f, std::forward<Args>(args)...))); }

    // Tests read back what was logged: every line since the capture started, prefixed "I " or "E ".
    static void StartCapture();
    static std::vector<std::string> StopCapture();
    static const std::vector<std::string>& Captured();
};

}  // namespace fm
