/*
 * Sends log lines to a console stream and, when asked, to a rotating file, and can keep a copy in
 * memory. One spdlog logger is shared by the whole program; Init swaps it for one with the chosen
 * sinks, and Info and Error write through whichever is current. The capture list has its own mutex
 * and is filled before the logger is called.
 */
#include "engine/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>

namespace fm {
namespace {

// Made on first use, so lines logged before Init still reach stderr; returned by reference so that
// Init can replace it.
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

void Capture(char level, std::string_view line) {
    std::lock_guard lock(captureMutex);
    if (capturing) captured.emplace_back(std::string(1, level) + " " + std::string(line));
}

}  // namespace

void Log::Init(const Options& options) {
    std::vector<spdlog::sink_ptr> sinks;
    if (options.toStdout)
        sinks.push_back(std::make_shared<spdlog::sinks::stdout_sink_mt>());
    else
        sinks.push_back(std::make_shared<spdlog::sinks::stderr_sink_mt>());
    if (!options.logFile.empty()) {
        try {
            sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
                options.logFile, options.maxFileBytes, options.keptFiles));
        } catch (const spdlog::spdlog_ex& e) {
            // A log file that cannot be opened costs only the file: the console sink is already in
            // the list.
            fmt::print(stderr, "cannot open log file {}: {}\n", options.logFile, e.what());
        }
    }
    auto logger = std::make_shared<spdlog::logger>("floatmere", sinks.begin(), sinks.end());
    logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    logger->flush_on(spdlog::level::info);
    Logger() = logger;
}

void Log::Shutdown() {
    if (Logger()) Logger()->flush();
}

void Log::Info(std::string_view line) {
    Capture('I', line);
    // The line goes in as an argument, so braces in it are not read as a format.
    Logger()->info("{}", line);
}

void Log::Error(std::string_view line) {
    Capture('E', line);
    Logger()->error("{}", line);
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
