/*
 * Starts the programs the server tests need, talks to them and builds the pictures they upload.
 * ChildProcess forks and reaps; RedisProcess and ServerProcess sit on top of it and return from
 * their constructors only once the program answers or has announced its port. InProcessServer runs
 * the API on a thread of this process instead, with a clock the test owns. ApiClient turns HTTP
 * exchanges into Answer values, while ConnectFrom and RawExchange work on plain sockets for
 * requests an HTTP client would not send. Folders handed to a process must outlive it, because its
 * output files are read from there.
 */
#include "ServerTestSupport.h"
#include "TestPaths.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include <hiredis/hiredis.h>
#include <zlib.h>
#include <spdlog/spdlog.h>

namespace fm::server::test {
namespace fs = std::filesystem;

namespace {
// A server or Redis that closes a connection while the test still writes to it is a failed write the test
// looks at (the Redis client writes without MSG_NOSIGNAL), never a signal that ends the test program.
const bool kBrokenPipesAreErrors = [] {
    // Runs before main, as the initialiser of a constant. An ignored signal stays ignored across
    // execv, so the child processes start with SIGPIPE ignored too.
    signal(SIGPIPE, SIG_IGN);
    return true;
}();
}  // namespace

TempDir::TempDir() {
    // mkdtemp replaces the six X in place, so it needs this string's own writable buffer, and the
    // pattern then holds the real name.
    std::string pattern = (fs::temp_directory_path() / "fm-server-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The overload with an error code does not throw on a failed removal, which in a destructor
    // would end the test program.
    fs::remove_all(path_, ignored);
}

int FreeLoopbackPort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 makes the kernel choose a free port, and getsockname reads the choice back.
    address.sin_port = 0;
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    // From here on another process can take the port, so a caller must be ready for its start to
    // fail, as the RedisProcess constructor is.
    close(s);
    return ntohs(address.sin_port);
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const fs::path& logDir, const std::string& name)
    : out_(logDir / (name + ".out")), err_(logDir / (name + ".err")) {
    // Both processes go on from here: the child gets 0 and turns into the program, the parent
    // keeps the child's pid.
    pid_ = fork();
    if (pid_ == 0) {
        // Opened for appending, so a process started again under the same name and folder adds to
        // the earlier output instead of erasing it.
        int out = open(out_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        int err = open(err_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> args;
        // The pointers lead into argv's strings, which stay alive until execv replaces the
        // process. The list must end with a null pointer.
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied
        // from the test program; Wait then reports 127.
        _exit(127);
    }
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) Kill();
}

void ChildProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    // Reaps the child, so that no zombie stays behind. Setting pid_ to -1 afterwards keeps a later
    // call from signalling a process that was given the same number.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

int ChildProcess::Stop() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    return Wait();
}

// Asks without blocking: waitpid gives 0 while the child runs and its pid once it has ended. That
// reaps the child and drops its exit status, so a caller who needs the status uses Wait instead.
bool ChildProcess::Exited() {
    if (pid_ <= 0) return true;
    if (waitpid(pid_, nullptr, WNOHANG) != pid_) return false;
    pid_ = -1;
    return true;
}

// Needs a child that has not been reaped yet: with pid_ at -1, waitpid would wait for any child of
// the test program. A death by signal comes back as 128 plus its number, so SIGKILL (9) gives 137.
int ChildProcess::Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A file that does not exist yet reads as empty, so output can be polled before the child has
// opened its files.
static std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ChildProcess::Stdout() const { return ReadFile(out_); }
std::string ChildProcess::Stderr() const { return ReadFile(err_); }

RedisProcess::RedisProcess(fs::path dir, std::vector<std::string> extra)
    : dir_(std::move(dir)), extra_(std::move(extra)), port_(FreeLoopbackPort()) {
    // Each failed start picks another port, for three attempts at most. After a failure Exited has
    // cleared the pid, which is why Running tells success from failure below.
    for (int attempt = 0; attempt < 3 && !Start(); ++attempt) port_ = FreeLoopbackPort();
    if (!process_->Running()) throw std::runtime_error("redis-server did not start: see " + dir_.string());
}

bool RedisProcess::Start() {
    // The empty --save turns snapshots off, which leaves the append-only file as the one thing a
    // restart can load.
    std::vector<std::string> args{"/usr/bin/redis-server", "--port", std::to_string(port_), "--bind", "127.0.0.1",
                                  "--dir", dir_.string(), "--save", "", "--appendonly", "yes", "--appendfsync",
                                  "always", "--daemonize", "no", "--protected-mode", "yes"};
    args.insert(args.end(), extra_.begin(), extra_.end());
    // The new process starts before the old ChildProcess is destroyed, so on a restart the old one
    // must already be stopped or it still holds the port.
    process_ = std::make_unique<ChildProcess>(args, dir_, "redis");
    // Up to 200 tries with 25 ms between them, about 5 seconds. A process that ended gives false,
    // one that runs without answering throws.
    for (int i = 0; i < 200; ++i) {
        redisContext* c = redisConnect("127.0.0.1", port_);
        bool up = false;
        if (c && !c->err) {
            auto* reply = static_cast<redisReply*>(redisCommand(c, "PING"));
            // A ready server answers PING with a status reply. While it still loads its data it
            // answers with an error, so Start waits until the data is back.
            up = reply && reply->type == REDIS_REPLY_STATUS;
            if (reply) freeReplyObject(reply);
        }
        redisFree(c);
        if (up) return true;
        if (process_->Exited()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    throw std::runtime_error("redis-server did not answer on port " + std::to_string(port_));
}

namespace {

// Nested arrays are flattened by recursion. An error reply comes back as its text, and a nil reply
// as an empty string.
std::string ReplyAsText(const redisReply* r) {
    if (!r) return "";
    if (r->type == REDIS_REPLY_ARRAY) {
        std::string all;
        for (std::size_t i = 0; i < r->elements; ++i) all += (i ? " " : "") + ReplyAsText(r->element[i]);
        return all;
    }
    if (r->type == REDIS_REPLY_INTEGER) return std::to_string(r->integer);
    if (r->str) return std::string(r->str, r->len);
    return "";
}

}  // namespace

std::string RedisQuery(int port, const std::vector<std::string>& command) {
    // One second to connect and two for the reply, so that a server that hangs does not hang the
    // test.
    redisContext* c = redisConnectWithTimeout("127.0.0.1", port, timeval{1, 0});
    std::string text;
    if (c && !c->err) {
        redisSetTimeout(c, timeval{2, 0});
        std::vector<const char*> argv;
        std::vector<size_t> lengths;
        for (const auto& a : command) {
            // Pointer and length go together, so an argument may contain spaces or zero bytes,
            // such as a picture's.
            argv.push_back(a.data());
            lengths.push_back(a.size());
        }
        auto* reply = static_cast<redisReply*>(redisCommandArgv(c, static_cast<int>(argv.size()), argv.data(), lengths.data()));
        text = ReplyAsText(reply);
        if (reply) freeReplyObject(reply);
    }
    redisFree(c);
    return text;
}

StoreAddress RedisProcess::Address() const {
    StoreAddress address;
    address.kind = StoreAddress::Kind::Redis;
    address.redis = {"127.0.0.1", port_};
    return address;
}

void RedisProcess::FlushAll() {
    redisContext* c = redisConnect("127.0.0.1", port_);
    auto* reply = static_cast<redisReply*>(redisCommand(c, "FLUSHALL"));
    if (reply) freeReplyObject(reply);
    redisFree(c);
}

ServerProcess::ServerProcess(std::vector<std::string> args, const fs::path& logDir) {
    args.insert(args.begin(), FLOATMERE_SERVER_BINARY);
    static int started = 0;  // a log of its own per start, so a restart's port is not read from the last one's
    process_ = std::make_unique<ChildProcess>(args, logDir, "server-" + std::to_string(++started));
    // Polls the output file for about 4 seconds, 400 times 10 ms. The port has to come from there,
    // because with "--port 0" it is not known beforehand.
    for (int i = 0; i < 400 && port_ == 0; ++i) {
        std::string out = process_->Stdout();
        auto at = out.find("listening on 127.0.0.1:");
        if (at != std::string::npos) {
            auto newline = out.find('\n', at);
            // The newline must be there, or a half-written line could yield the first digits of
            // the port only. The searched text is 23 characters long, so the number begins at at +
            // 23.
            if (newline != std::string::npos) port_ = std::stoi(out.substr(at + 23, newline - at - 23));
        }
        if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (port_ == 0) throw std::runtime_error("floatmere-server did not start: " + process_->Stderr());
}

InProcessServer::InProcessServer(ServerConfig config, IStore& store) {
    spdlog::set_level(spdlog::level::warn);  // the access log of every test request is noise here
    config.host = "127.0.0.1";
    config.port = 0;
    // The clock reads nowMs_ through this object. That member is declared before server_, so it
    // exists before the server and outlives it. The store is held by the caller and must live as
    // long as this object.
    server_ = std::make_unique<ApiServer>(std::move(config), store, [this] { return nowMs_.load(); });
    std::string error;
    // Binding happens before the thread exists, so the port is known here and a failure can throw
    // without leaving a running thread behind.
    port_ = server_->Bind(error);
    if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port: " + error);
    thread_ = std::thread([this] { server_->Run(); });
    // Stop before the loop runs would be lost, so the server is running before anyone may stop it.
    while (!server_->Running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

InProcessServer::~InProcessServer() {
    // Stop lets Run return, and the join must come before the members go: a thread still joinable
    // at its destruction ends the program.
    server_->Stop();
    thread_.join();
}

ApiClient::ApiClient(int port) : http_("127.0.0.1", port) {
    http_.set_connection_timeout(5);
    http_.set_read_timeout(10);
}

ApiClient::ApiClient(const std::string& baseUrl, const std::string& caFile) : http_(baseUrl) {
    http_.set_connection_timeout(5);
    http_.set_read_timeout(10);
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    // Verification stays on and trusts the given file, so a front with another certificate gets no
    // answer.
    http_.set_ca_cert_path(caFile.c_str());
    http_.enable_server_certificate_verification(true);
#else
    (void)caFile;
#endif
}

Answer ApiClient::Send(const std::string& method, const std::string& path, const std::string& body,
                       const std::string& token, const std::string& contentType, const httplib::Headers& extra) {
    httplib::Request request;
    request.method = method;
    request.path = path;
    request.headers = extra;
    if (!token.empty()) request.headers.emplace("Authorization", "Bearer " + token);
    request.body = body;
    // Every request carries its length, also an empty POST, as libcurl's do.
    if (method != "GET") request.headers.emplace("Content-Type", contentType);
    auto result = http_.send(request);
    Answer answer;
    // No connection or a timeout: the status stays 0, which no real HTTP answer has.
    if (!result) return answer;
    answer.status = result->status;
    answer.raw = result->body;
    answer.headers = result->headers;
    // Parsing without exceptions: a body that is not JSON, such as a picture, gives a discarded
    // value, and raw still holds the bytes.
    answer.body = nlohmann::json::parse(result->body, nullptr, false);
    return answer;
}

ApiClient::NewAccount ApiClient::CreateAccount(const std::string& nickname) {
    Answer made = Send("POST", "/accounts");
    EXPECT_EQ(made.status, 201) << made.raw;
    NewAccount account{made.body.value("objectId", ""), ""};
    // The token comes in a response header and not in the body. Without the header it stays empty.
    auto token = made.headers.find("X-Account-Token");
    if (token != made.headers.end()) account.token = token->second;
    if (!nickname.empty()) {
        Answer named = Put("/me/nickname", {{"nickname", nickname}}, account.token);
        EXPECT_EQ(named.status, 200) << named.raw;
    }
    return account;
}

namespace {

void PutBig32(std::string& out, std::uint32_t v) {
    // Highest byte first, as PNG wants it: 120 becomes 00 00 00 78.
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

// The length counts the data alone, while the checksum covers type and data together. An empty
// chunk such as IEND has length 0 and still a checksum.
void PutChunk(std::string& png, const std::string& type, const std::string& data) {
    PutBig32(png, static_cast<std::uint32_t>(data.size()));
    std::string body = type + data;
    png += body;
    PutBig32(png, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

}  // namespace

std::string PngPicture(std::uint32_t width, std::uint32_t height, char tag, std::uint32_t headerWidth,
                       std::uint32_t headerHeight) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    // A claimed side of 0 means the real one. Only the header can lie; the rows below always
    // follow width and height.
    PutBig32(header, headerWidth ? headerWidth : width);
    PutBig32(header, headerHeight ? headerHeight : height);
    header += std::string("\x08\x02\0\0\0", 5);  // 8-bit RGB, not interlaced
    PutChunk(png, "IHDR", header);
    std::string rows;
    // Each row is a filter byte of 0, then three bytes per pixel. A 120 x 120 picture has 120 rows
    // of 361 bytes, 43320 before packing.
    for (std::uint32_t y = 0; y < height; ++y) rows += '\0' + std::string(width * 3, tag);
    // compressBound gives the largest size the result can have. compress then writes the real size
    // into packedSize, and the buffer is cut to it.
    std::string packed(compressBound(static_cast<uLong>(rows.size())), '\0');
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
             static_cast<uLong>(rows.size()));
    packed.resize(packedSize);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", "");
    return png;
}

std::string TinyPng(char tag) { return PngPicture(120, 120, tag); }

std::string JpegPicture(std::uint32_t width, std::uint32_t height) {
    std::string jpeg("\xff\xd8", 2);
    jpeg += std::string("\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    std::string frame("\xff\xc0\x00\x0b\x08", 5);
    // Height comes before width here, the other way round than in the parameters. Each has two
    // bytes, high one first, so 300 is written as 01 2c and sides up to 65535 fit.
    frame += static_cast<char>(height >> 8);
    frame += static_cast<char>(height & 0xff);
    frame += static_cast<char>(width >> 8);
    frame += static_cast<char>(width & 0xff);
    frame += std::string("\x01\x01\x11\x00", 4);
    jpeg += frame;
    jpeg += std::string("\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00", 10);
    jpeg += std::string("\x12\x34\xff\x00\x56", 5);  // coded data with a stuffed byte
    jpeg += std::string("\xff\xd9", 2);
    return jpeg;
}

int ConnectFrom(int port, const std::string& sourceAddress, bool& connected, int receiveBuffer) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    if (receiveBuffer > 0) setsockopt(s, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, sourceAddress.c_str(), &local.sin_addr);
    // Binding before connecting sets the address the server sees. The local port is left 0, so the
    // kernel picks one.
    bind(s, reinterpret_cast<sockaddr*>(&local), sizeof local);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    connected = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    // The socket is returned even when the connection failed, so the caller closes it in both
    // cases.
    return s;
}

std::string RawExchange(int port, const std::string& request, const std::string& sourceAddress, int readSeconds) {
    bool connected = false;
    int s = ConnectFrom(port, sourceAddress, connected);
    std::string answer;
    if (connected) {
        timeval timeout{readSeconds, 0};
        // The limit holds for each recv and not for the whole exchange, so a server that keeps
        // sending can take longer.
        setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        if (!request.empty()) send(s, request.data(), request.size(), MSG_NOSIGNAL);
        char buffer[4096];
        // Ends on 0, when the server closed, and on -1, after a timeout or an error. The caller
        // gets the bytes read so far and cannot tell these apart.
        for (ssize_t n; (n = recv(s, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
    }
    close(s);
    return answer;
}

}  // namespace fm::server::test
