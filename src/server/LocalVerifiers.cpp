/*
 * Keeps a fixed number of worker processes running: the constructor forks one per slot and starts
 * a thread that polls for ended children and refills their slots. A slot holds a process id, or -1
 * when there is no child to wait for. The destructor joins that thread before it signals the
 * workers; otherwise one just stopped could be started again.
 */
#include "server/LocalVerifiers.h"

#include <signal.h>
#include <sys/prctl.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

namespace fm::server {

LocalVerifiers::LocalVerifiers(std::string program, std::string store, int count, std::string logLevel)
    : program_(std::move(program)), store_(std::move(store)), logLevel_(std::move(logLevel)) {
    for (int i = 0; i < count; ++i) pids_.push_back(Spawn(i));
    // Started last, so the thread finds the list at full length; it replaces entries but never
    // adds any.
    watcher_ = std::thread([this] { Watch(); });
}

LocalVerifiers::~LocalVerifiers() {
    stopping_ = true;
    watcher_.join();
    for (pid_t pid : pids_)
        if (pid > 0) kill(pid, SIGTERM);
    // One deadline shared by all workers, not five seconds for each.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (pid_t& pid : pids_) {
        while (pid > 0) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) pid = -1;
            else if (std::chrono::steady_clock::now() > deadline) kill(pid, SIGKILL), waitpid(pid, nullptr, 0), pid = -1;
            else std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
}

std::string LocalVerifiers::ProgramBeside(const std::string& name) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? name : (self.parent_path() / name).string();
}

pid_t LocalVerifiers::Spawn(int index) const {
    std::string name = "local-" + std::to_string(getpid()) + "-" + std::to_string(index);
    std::vector<std::string> args{program_, "--store", store_, "--name", name, "--log-level", logLevel_};
    // Points into args and is built before the fork, since allocating in the child could hang on a
    // heap lock another thread held.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        // Only what is safe between fork and exec in a threaded process. The worker ends with the server,
        // however the server ends (a SIGKILL too), and gets the stop signals the server blocks for itself.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        sigset_t none;
        sigemptyset(&none);
        pthread_sigmask(SIG_SETMASK, &none, nullptr);
        execv(program_.c_str(), argv.data());
        // Reached only when execv fails; Watch then logs status 32512, which is 127 * 256.
        _exit(127);
    }
    if (pid < 0) {
        spdlog::error("verifier {}: cannot start {}: {}", name, program_, std::strerror(errno));
        return -1;
    }
    spdlog::info("verifier {} started (process {})", name, pid);
    return pid;
}

void LocalVerifiers::Watch() {
    while (!stopping_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < pids_.size() && !stopping_; ++i) {
            int status = 0;
            // A slot at -1 goes straight to a new start; for a worker still running waitpid gives
            // 0.
            if (pids_[i] > 0 && waitpid(pids_[i], &status, WNOHANG) != pids_[i]) continue;
            if (pids_[i] > 0) spdlog::warn("verifier {} ended (status {}); starting another", pids_[i], status);
            // A program that cannot start is tried again at this pace, not in a tight loop.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            pids_[i] = Spawn(static_cast<int>(i));
        }
    }
}

}  // namespace fm::server
