#include "server/HttpServer.h"

#include <spdlog/spdlog.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/FormData.h"

namespace fm::server {
namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

struct HttpServer::State {
    State(HttpLimits l, Handler h, Refusal r)
        : limits(l), handler(std::move(h)), refusal(std::move(r)), pool(static_cast<std::size_t>(l.workers)) {}

    // One more connection from `address`, unless that is over a cap.
    bool Admit(const std::string& address) {
        std::lock_guard lock(mutex);
        bool exempt = exemptPeer && exemptPeer(address);
        if (open >= limits.maxConnections || (!exempt && perAddress[address] >= limits.connectionsPerAddress)) {
            ++refused;
            if (perAddress[address] == 0) perAddress.erase(address);
            return false;
        }
        ++open;
        ++perAddress[address];
        return true;
    }
    void Release(const std::string& address) {
        std::lock_guard lock(mutex);
        --open;
        if (--perAddress[address] <= 0) perAddress.erase(address);
    }

    HttpLimits limits;
    Handler handler;
    Refusal refusal;
    std::function<bool(const std::string&)> exemptPeer;

    std::mutex mutex;
    int open = 0;
    long long refused = 0;
    std::unordered_map<std::string, int> perAddress;

    net::io_context io;
    std::optional<tcp::acceptor> acceptor;
    net::thread_pool pool;  // after `io`: joined first, so its work never outlives the sockets
};

namespace {

class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, std::string peer, HttpServer::State& state)
        : stream_(std::move(socket)), peer_(std::move(peer)), state_(state) {}
    ~Session() { state_.Release(peer_); }

    void Start() { ReadHeader(); }

private:
    using Parser = http::request_parser<http::string_body>;

    void ReadHeader() {
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(state_.limits.headerBytes));
        // The header parse already holds a Content-Length to this; OnHeader applies the route's own limit.
        parser_->body_limit(std::max(state_.limits.bodyBytes, state_.limits.largeBodyBytes));
        stream_.expires_after(state_.limits.headerDeadline);
        http::async_read_header(stream_, buffer_, *parser_,
                                [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnHeader(ec); });
    }

    void OnHeader(beast::error_code ec) {
        if (ec == http::error::header_limit) return Refuse(431);
        if (ec == http::error::body_limit) return Refuse(413);
        if (ec == http::error::bad_content_length || ec == http::error::bad_transfer_encoding) return Refuse(400);
        if (ec) {
            // A clean close, a timeout or a reset before a request arrived: nothing to answer; a
            // malformed request line or header gets a 400.
            if (IsMalformed(ec)) return Refuse(400);
            return Close();
        }
        const auto& header = parser_->get();
        std::size_t lines = 0, lengths = 0, encodings = 0;
        for (const auto& field : header) {
            ++lines;
            // A list ("2, 2") counts as two lengths, as it does for a proxy that reads the first.
            if (field.name() == http::field::content_length) lengths += 1 + (field.value().find(',') != beast::string_view::npos);
            if (field.name() == http::field::transfer_encoding) ++encodings;
        }
        if (lines > state_.limits.headerLines) return Refuse(431);
        // One way to know where the body ends, or the request is refused: a proxy in front that
        // reads it otherwise would see another request than this server.
        if (lengths > 1 || (encodings > 0 && (encodings > 1 || !parser_->chunked()))) return Refuse(400);
        // A route that takes larger bodies (a best with its replay) is named before the body is read.
        std::size_t bodyBytes = state_.limits.bodyBytes;
        if (state_.limits.allowsLargeBody &&
            state_.limits.allowsLargeBody(std::string_view(header.method_string().data(), header.method_string().size()),
                                          std::string_view(header.target().data(), header.target().size())))
            bodyBytes = std::max(bodyBytes, state_.limits.largeBodyBytes);
        parser_->body_limit(bodyBytes);
        if (parser_->content_length() && *parser_->content_length() > bodyBytes) return Refuse(413);

        stream_.expires_after(state_.limits.bodyDeadline);
        auto expect = header.find(http::field::expect);
        if (expect != header.end() && beast::iequals(expect->value(), "100-continue") && !parser_->is_done()) {
            auto going = std::make_shared<http::response<http::empty_body>>(http::status::continue_, header.version());
            http::async_write(stream_, *going, [self = shared_from_this(), going](beast::error_code e, std::size_t) {
                if (e) return self->Close();
                self->ReadBody();
            });
            return;
        }
        ReadBody();
    }

    // The request's text broke HTTP's rules (rather than the connection ending or timing out).
    static bool IsMalformed(beast::error_code ec) {
        return ec.category() == http::make_error_code(http::error::bad_method).category() &&
               ec != http::error::end_of_stream && ec != http::error::partial_message;
    }

    void ReadBody() {
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnBody(ec); });
    }

    void OnBody(beast::error_code ec) {
        if (ec == http::error::body_limit) return Refuse(413);
        if (ec) {
            if (IsMalformed(ec)) return Refuse(400);
            return Close();
        }
        stream_.expires_never();  // the worker's time is the server's, not the client's
        auto request = std::make_shared<HttpRequest>(ToRequest(parser_->release()));
        keepAlive_ = request->keepAlive && ++served_ < state_.limits.requestsPerConnection;
        version_ = request->version;
        net::post(state_.pool, [self = shared_from_this(), request] {
            HttpResponse response;
            try {
                self->state_.handler(*request, response);
            } catch (const std::exception& e) {
                spdlog::error("request {} {} failed: {}", request->method, request->path, e.what());
                self->state_.refusal(500, self->peer_, response);
            }
            self->Answer(response);
        });
    }

    // On the worker. No operation of this session is pending while its request runs, so the worker
    // may write on its socket: when the socket takes the answer whole at once (the usual case, an
    // answer being far smaller than the send buffer) it leaves from here, without waiting for an I/O
    // thread to wake. What the socket does not take at once is written on the I/O threads under the
    // write deadline, so a client that stops reading never holds a worker. The wait for the next
    // request starts on the I/O side too (the stream's timers are the strand's).
    void Answer(const HttpResponse& answer) {
        auto bytes = std::make_shared<std::string>(Serialize(answer));
        std::size_t sent = 0;
        while (sent < bytes->size()) {
            ssize_t n = ::send(stream_.socket().native_handle(), bytes->data() + sent, bytes->size() - sent,
                               MSG_DONTWAIT | MSG_NOSIGNAL);
            if (n > 0) sent += static_cast<std::size_t>(n);
            else if (n < 0 && errno == EINTR) continue;
            else break;  // full (EAGAIN) or broken: the I/O side finds out which
        }
        net::post(stream_.get_executor(), [self = shared_from_this(), bytes, sent] {
            if (sent == bytes->size()) return self->AfterWrite({});
            self->Send(bytes, sent);
        });
    }

    HttpRequest ToRequest(http::request<http::string_body>&& message) {
        HttpRequest request;
        request.method = std::string(message.method_string());
        request.rawTarget = std::string(message.target());
        std::string_view target = request.rawTarget;
        std::size_t question = target.find('?');
        request.path = PercentDecode(target.substr(0, question), false).value_or("\x01");  // matches no route
        if (question != std::string_view::npos) {
            auto query = ParseUrlEncoded(target.substr(question + 1));
            request.query = query ? std::move(*query) : FormFields{};
            request.queryMalformed = !query;
        }
        for (const auto& field : message)
            request.headers.emplace(std::string(field.name_string()), std::string(field.value()));
        request.body = std::move(message.body());
        request.peerAddress = peer_;
        request.clientAddress = peer_;
        request.keepAlive = message.keep_alive();
        request.version = message.version();
        return request;
    }

    // Answers and closes. The rest of what the client sends is read and dropped for a moment, so
    // the answer is not lost to a reset from closing on unread bytes.
    void Refuse(int status) {
        HttpResponse response;
        state_.refusal(status, peer_, response);
        keepAlive_ = false;
        drainAfterWrite_ = true;
        version_ = 11;
        Write(response);
    }

    void Drain() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.expires_after(std::chrono::seconds(1));
        DrainSome(256 * 1024);
    }
    void DrainSome(std::size_t budget) {
        auto scratch = std::make_shared<std::array<char, 16384>>();
        stream_.async_read_some(net::buffer(*scratch), [self = shared_from_this(), scratch, budget](beast::error_code ec, std::size_t n) {
            if (ec || n >= budget) return self->stream_.close();
            self->DrainSome(budget - n);
        });
    }

    void Write(const HttpResponse& answer) { Send(std::make_shared<std::string>(Serialize(answer)), 0); }

    // The answer as it goes on the wire (Beast's own serializer, so headers and framing are Beast's).
    std::string Serialize(const HttpResponse& answer) const {
        http::response<http::string_body> message;
        message.version(version_);
        message.result(static_cast<unsigned>(answer.status));
        for (const auto& [name, value] : answer.headers) message.insert(name, value);
        message.body() = answer.body;
        message.keep_alive(keepAlive_);
        message.prepare_payload();
        std::string bytes;
        http::serializer<false, http::string_body> serializer(message);
        beast::error_code ec;
        do {
            serializer.next(ec, [&](beast::error_code&, const auto& buffers) {
                std::size_t size = 0;
                for (auto buffer : beast::buffers_range_ref(buffers)) {
                    bytes.append(static_cast<const char*>(buffer.data()), buffer.size());
                    size += buffer.size();
                }
                serializer.consume(size);
            });
        } while (!ec && !serializer.is_done());
        return bytes;
    }

    // Writes bytes[from...] under the write deadline.
    void Send(std::shared_ptr<std::string> bytes, std::size_t from) {
        stream_.expires_after(state_.limits.writeDeadline);
        net::async_write(stream_, net::buffer(*bytes) + from,
                         [self = shared_from_this(), bytes](beast::error_code ec, std::size_t) { self->AfterWrite(ec); });
    }

    void AfterWrite(beast::error_code ec) {
        if (!ec && drainAfterWrite_) return Drain();
        if (ec || !keepAlive_) return Close();
        ReadHeader();
    }

    void Close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.close();
    }

    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::optional<Parser> parser_;
    std::string peer_;
    HttpServer::State& state_;
    bool keepAlive_ = true;
    bool drainAfterWrite_ = false;
    unsigned version_ = 11;
    int served_ = 0;
};

void Accept(HttpServer::State& state) {
    state.acceptor->async_accept(net::make_strand(state.io), [&state](beast::error_code ec, tcp::socket socket) {
        if (ec == net::error::operation_aborted) return;  // stopping
        if (ec) {
            // Out of descriptors, say: wait a little rather than spin on the same failure.
            spdlog::warn("accept failed: {}", ec.message());
            auto timer = std::make_shared<net::steady_timer>(state.io, std::chrono::milliseconds(50));
            timer->async_wait([&state, timer](beast::error_code) { Accept(state); });
            return;
        }
        beast::error_code peerError;
        auto endpoint = socket.remote_endpoint(peerError);
        std::string peer = peerError ? std::string("unknown") : endpoint.address().to_string();
        if (state.Admit(peer)) {
            socket.set_option(tcp::no_delay(true), peerError);  // answers go out at once, not after a delayed ACK
            std::make_shared<Session>(std::move(socket), peer, state)->Start();
        } else {
            socket.close(peerError);
        }
        Accept(state);
    });
}

}  // namespace

HttpServer::HttpServer(HttpLimits limits, Handler handler, Refusal refusal)
    : state_(std::make_unique<State>(limits, std::move(handler), std::move(refusal))) {}

HttpServer::~HttpServer() {
    Stop();
    state_->pool.join();
}

void HttpServer::ExemptFromAddressCap(std::function<bool(const std::string&)> exempt) {
    std::lock_guard lock(state_->mutex);
    state_->exemptPeer = std::move(exempt);
}

int HttpServer::Bind(const std::string& host, int port, std::string& error) {
    beast::error_code ec;
    auto address = net::ip::make_address(host, ec);
    if (ec) {
        error = "not an IP address: " + host;
        return -1;
    }
    tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    tcp::acceptor acceptor(state_->io);
    // SO_REUSEADDR only lets a restarted server bind past connections still closing; unlike
    // SO_REUSEPORT it never lets two listening sockets share the port. The backlog is the system's
    // largest, so a burst of connections waits in the kernel instead of being refused.
    acceptor.open(endpoint.protocol(), ec);
    if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(net::socket_base::max_listen_connections, ec);
    if (ec) {
        error = ec.message();
        return -1;
    }
    int bound = acceptor.local_endpoint().port();
    state_->acceptor.emplace(std::move(acceptor));
    return bound;
}

void HttpServer::Run() {
    if (!state_->acceptor) return;
    Accept(*state_);
    running_ = true;
    std::vector<std::thread> extra;
    for (int i = 1; i < state_->limits.ioThreads; ++i) extra.emplace_back([this] { state_->io.run(); });
    state_->io.run();
    for (auto& t : extra) t.join();
    running_ = false;
}

void HttpServer::Stop() {
    // A plain pointer: a handler left queued in the stopped loop must not keep the state alive.
    net::post(state_->io, [state = state_.get()] {
        beast::error_code ignored;
        if (state->acceptor) state->acceptor->close(ignored);
    });
    state_->io.stop();
}

int HttpServer::OpenConnections() const {
    std::lock_guard lock(state_->mutex);
    return state_->open;
}

long long HttpServer::RefusedConnections() const {
    std::lock_guard lock(state_->mutex);
    return state_->refused;
}

}  // namespace fm::server
