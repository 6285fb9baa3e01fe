/*
 * Rewrites each logged line as one bounded line of text and hands it to an spdlog logger. Info and
 * Error take the same path: Tidy cleans the text, Capture keeps a copy while a capture runs, and
 * the shared logger writes it. Before Init that logger has stderr alone; Init swaps in one with
 * the chosen console stream and, if asked, a rotating file.
 */
#include "engine/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace fm {
namespace {

// Built on first use, so a line logged before Init still has a logger. It returns a reference
// because Init replaces the pointer through it.
std::shared_ptr<spdlog::logger>& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<spdlog::logger>("floatmere", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        l->set_pattern("[%H:%M:%S.%e] [%l] %v");
        return l;
    }();
    return logger;
}

std::mutex captureMutex;
bool capturing = false;
std::vector<std::string> captured;
// Set by ConsoleSink under the sink's lock but read by OutputClosed without it, hence atomic.
// Nothing here sets it back, so one failed write silences the console sink for the rest of the
// run.
std::atomic<bool> outputClosed{false};
std::string homeFolder;

void Capture(char level, std::string_view line) {
    std::lock_guard lock(captureMutex);
    if (capturing) captured.emplace_back(std::string(1, level) + " " + std::string(line));
}

// The console: stdout or stderr. A write that fails (EPIPE once the reader has gone, with SIGPIPE
// ignored) marks the output closed, and nothing more is written to it.
class ConsoleSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit ConsoleSink(FILE* file) : file_(file) {}

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (outputClosed) return;
        spdlog::memory_buf_t formatted;
        formatter_->format(msg, formatted);
        if (std::fwrite(formatted.data(), 1, formatted.size(), file_) != formatted.size() || std::fflush(file_) != 0)
            outputClosed = true;
    }
    void flush_() override {
        if (!outputClosed && std::fflush(file_) != 0) outputClosed = true;
    }

private:
    FILE* file_;
};

// Whether a path may begin at `at`: the home folder inside a longer path (/tmp/x/root/usr for a home of
// /root) is not the home folder.
bool StartsPath(std::string_view line, size_t at) {
    if (at == 0) return true;
    char before = line[at - 1];
    return !(std::isalnum(static_cast<unsigned char>(before)) || before == '/' || before == '.' || before == '_' ||
             before == '-' || before == '~');
}

// One line, bounded, without the home folder.
std::string Tidy(std::string_view line) {
    std::string out;
    out.reserve(std::min(line.size(), Log::kMaxLineBytes) + 16);
    for (size_t i = 0; i < line.size(); ++i) {
        // With a home of /root, "/root/a" becomes "~/a" but "/rootfs" stays: a slash or the end of
        // the line must follow the match.
        if (!homeFolder.empty() && StartsPath(line, i) && line.compare(i, homeFolder.size(), homeFolder) == 0 &&
            (i + homeFolder.size() == line.size() || line[i + homeFolder.size()] == '/')) {
            out += '~';
            i += homeFolder.size() - 1;
        } else if (line[i] == '\n') {
            out += "\\n";
        } else if (line[i] != '\r') {
            out += line[i];
        }
        // A line of exactly kMaxLineBytes passes whole. Of 2500 plain bytes, 2000 are kept, the
        // loop stops at i = 1999 and the note reports 500 more.
        if (out.size() >= Log::kMaxLineBytes && i + 1 < line.size()) {
            size_t cut = out.size();
            while (cut > 0 && (static_cast<unsigned char>(out[cut - 1]) & 0xC0) == 0x80) --cut;  // whole UTF-8 letters
            // The loop above stops just after a lead byte; dropping that too leaves no partial
            // letter.
            if (cut > 0 && static_cast<unsigned char>(out[cut - 1]) >= 0xC0) --cut;
            out.resize(cut);
            out += fmt::format("… ({} more bytes)", line.size() - i - 1);
            break;
        }
    }
    return out;
}

}  // namespace

void Log::Init(const Options& options) {
    const char* home = std::getenv("HOME");
    homeFolder = home && std::string_view(home).size() > 1 ? std::string(home) : std::string();
    while (homeFolder.size() > 1 && homeFolder.back() == '/') homeFolder.pop_back();
    std::vector<spdlog::sink_ptr> sinks;
    sinks.push_back(std::make_shared<ConsoleSink>(options.toStdout ? stdout : stderr));
    if (!options.logFile.empty()) {
        try {
            sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
                options.logFile, options.maxFileBytes, options.keptFiles));
        } catch (const spdlog::spdlog_ex& e) {
            // The logger is not replaced yet, so this goes straight to stderr, and Init carries on
            // with the console alone.
            fmt::print(stderr, "cannot open log file {}: {}\n", options.logFile, e.what());
        }
    }
    auto logger = std::make_shared<spdlog::logger>("floatmere", sinks.begin(), sinks.end());
    logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    // Both levels reach this threshold, so each line is flushed at once instead of waiting in a
    // buffer.
    logger->flush_on(spdlog::level::info);
    Logger() = logger;
}

void Log::Shutdown() {
    if (Logger()) Logger()->flush();
}

bool Log::OutputClosed() { return outputClosed; }

std::string Log::ShortId(std::string_view id) {
    // A four-letter prefix would show such an id whole, so "abc" gives "***", while "12345678"
    // gives "1234…".
    if (id.size() <= 4) return std::string(id.size(), '*');
    return std::string(id.substr(0, 4)) + "…";
}

void Log::Info(std::string_view line) {
    std::string tidy = Tidy(line);
    Capture('I', tidy);
    // The text is an argument, not the format, so braces in it print as they are.
    Logger()->info("{}", tidy);
}

void Log::Error(std::string_view line) {
    std::string tidy = Tidy(line);
    Capture('E', tidy);
    Logger()->error("{}", tidy);
}

void Log::StartCapture() {
    std::lock_guard lock(captureMutex);
    capturing = true;
    captured.clear();
}

std::vector<std::string> Log::StopCapture() {
    std::lock_guard lock(captureMutex);
    capturing = false;
    return std::move(captured);
}

const std::vector<std::string>& Log::Captured() { return captured; }

}  // namespace fm
