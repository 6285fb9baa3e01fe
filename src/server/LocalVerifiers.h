#pragma once
// The replay verifiers a server starts itself (--verifiers N): floatmere-verify processes on the same
// store, restarted when one ends, stopped with the server. The server links no game code; the workers
// are programs of their own.
#include <sys/types.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fm::server {

class LocalVerifiers {
public:
    LocalVerifiers(std::string program, std::string store, int count, std::string logLevel);
    // SIGTERM to each, then SIGKILL to those still there after a few seconds.
    ~LocalVerifiers();

    // The program beside the running one.
    static std::string ProgramBeside(const std::string& name);

private:
    pid_t Spawn(int index) const;
    void Watch();

    std::string program_, store_, logLevel_;
    std::vector<pid_t> pids_;
    std::mutex mutex_;
    std::atomic<bool> stopping_{false};
    std::thread watcher_;
};

}  // namespace fm::server
