#pragma once
// Helpers for the server's tests: temporary folders, free loopback ports, a redis-server of the
// test's own, the floatmere-server binary as a child process, an in-process API on a fake clock, and
// a small JSON client.
#include <httplib.h>
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/ApiServer.h"
#include "server/Store.h"
#include "server/StoreAddress.h"

namespace fm::server::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A port on 127.0.0.1 that nothing listened on a moment ago.
int FreeLoopbackPort();

// A child process with its stdout and stderr going to files in `logDir`.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& logDir, const std::string& name);
    ~ChildProcess();
    void Kill();      // SIGKILL: nothing is flushed or closed
    int Stop();       // SIGTERM and wait; the exit status
    int Wait();       // waits for a process that ends by itself
    bool Running() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    bool Exited();    // true once the process has ended by itself
    std::string Stdout() const;
    std::string Stderr() const;

private:
    pid_t pid_ = -1;
    std::filesystem::path out_, err_;
};

// redis-server on a free loopback port with its own folder, append-only file on, every write synced
// (unless `extra` arguments say otherwise: they come last and win).
class RedisProcess {
public:
    // Starts on a free port (another one if a parallel test took it first).
    explicit RedisProcess(std::filesystem::path dir, std::vector<std::string> extra = {});
    int port() const { return port_; }
    StoreAddress Address() const;
    std::string Url() const { return "redis://127.0.0.1:" + std::to_string(port_); }
    // (Re)starts on the same port and folder, waiting until it answers; false when it ended instead.
    bool Start();
    // The arguments the next Start adds.
    void SetExtra(std::vector<std::string> extra) { extra_ = std::move(extra); }
    void Kill() { process_->Kill(); }
    void Stop() { if (process_ && process_->Running()) process_->Stop(); }
    void FlushAll();

private:
    std::filesystem::path dir_;
    std::vector<std::string> extra_;
    int port_;
    std::unique_ptr<ChildProcess> process_;
};

// One command to a Redis or Sentinel on loopback, its reply as text (arrays joined by spaces);
// "" when nothing answered.
std::string RedisQuery(int port, const std::vector<std::string>& command);

// floatmere-server started from its binary; waits for its "listening" line.
class ServerProcess {
public:
    ServerProcess(std::vector<std::string> args, const std::filesystem::path& logDir);
    int port() const { return port_; }
    ChildProcess& process() { return *process_; }

private:
    std::unique_ptr<ChildProcess> process_;
    int port_ = 0;
};

// The API in this process on a free port, with a clock the test moves.
class InProcessServer {
public:
    InProcessServer(ServerConfig config, IStore& store);
    ~InProcessServer();
    int port() const { return port_; }
    void Advance(std::int64_t ms) { nowMs_ += ms; }

private:
    std::atomic<std::int64_t> nowMs_{1'800'000'000'000};
    std::unique_ptr<ApiServer> server_;
    std::thread thread_;
    int port_ = 0;
};

struct Answer {
    int status = 0;  // 0: no answer
    nlohmann::json body;
    std::string raw;
    httplib::Headers headers;
};

class ApiClient {
public:
    explicit ApiClient(int port);
    // Through a front: `baseUrl` as "https://127.0.0.1:PORT", trusting the certificate in `caFile`.
    ApiClient(const std::string& baseUrl, const std::string& caFile);

    Answer Send(const std::string& method, const std::string& path, const std::string& body = "",
                const std::string& token = "", const std::string& contentType = "application/json",
                const httplib::Headers& extra = {});
    Answer Get(const std::string& path, const std::string& token = "") { return Send("GET", path, "", token); }
    Answer Post(const std::string& path, const nlohmann::json& body, const std::string& token = "") {
        return Send("POST", path, body.dump(), token);
    }
    Answer Put(const std::string& path, const nlohmann::json& body, const std::string& token = "") {
        return Send("PUT", path, body.dump(), token);
    }

    struct NewAccount {
        std::string objectId;
        std::string token;
    };
    // Makes an account and, when given, names it; fails the test when the server refuses.
    NewAccount CreateAccount(const std::string& nickname = "");

    httplib::Client& http() { return http_; }

private:
    httplib::Client http_;
};

// A whole PNG of one colour (`tag`'s byte in every channel); its header may claim other sides.
std::string PngPicture(std::uint32_t width, std::uint32_t height, char tag = 'a', std::uint32_t headerWidth = 0,
                       std::uint32_t headerHeight = 0);
// A 120 x 120 PNG, told apart by `tag`.
std::string TinyPng(char tag);
// A JPEG whose segments are whole (its coded data is not a real picture's; the server does not decode it).
std::string JpegPicture(std::uint32_t width, std::uint32_t height);

// A socket connected to 127.0.0.1:port from `sourceAddress` (any of 127.0.0.0/8); `connected` says
// whether that worked; a `receiveBuffer` above 0 caps the socket's receive buffer (set before
// connecting, so the window offered never exceeds it). The caller closes it.
int ConnectFrom(int port, const std::string& sourceAddress, bool& connected, int receiveBuffer = 0);
// Sends `request` as it is on a fresh connection from `sourceAddress` (any of 127.0.0.0/8) and reads
// until the server closes or `readSeconds` pass without a byte; what came back.
std::string RawExchange(int port, const std::string& request, const std::string& sourceAddress = "127.0.0.1",
                        int readSeconds = 5);

}  // namespace fm::server::test
