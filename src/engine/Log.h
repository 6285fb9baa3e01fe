#pragma once
// The game's log: two levels, information and error, plain text lines. Lines go to stderr (or stdout)
// and to floatmere.log in the data directory once Log::Init has run; before that only to stderr.
// The file is bounded: at its size limit it becomes floatmere.1.log (the older ones move up one number,
// the oldest is dropped) and a new floatmere.log starts.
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
    static void Init(const Options& options);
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
