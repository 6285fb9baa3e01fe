// Benchmarks of the web requests against a loopback server: one JSON answer from request to delivery on the
// main thread, and a batch of portraits (more than the transfers run at once).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <thread>

#include "engine/App.h"
#include <SDL_image.h>

#include "engine/http/HttpClient.h"

namespace {

// Loopback answers from a thread of its own, while the benchmark's thread sends requests through
// the app's HttpClient and runs frames in Pump until the results arrive. The constructor returns
// once the server is running, so Url can be used straight away. The destructor stops the server
// before it joins, because the thread ends only when listening does. Both benchmarks declare the
// server before the app, so it outlives the app.
struct Loopback {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    explicit Loopback(const std::string& png) {
        server.set_keep_alive_max_count(1000);
        server.set_tcp_nodelay(true);  // else Nagle and delayed acknowledgements add 40 ms per answer
        server.Get("/get_version", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"update":0})", "application/json");
        });
        // The bytes are captured by value because the handler runs long after the constructor's
        // `png` reference has ended.
        server.Get("/avatar.png", [png](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Loopback() {
        server.stop();
        thread.join();
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

// A 120 x 120 PNG as bytes.
std::string Portrait() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 120, 120, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 240, 190, 40, 255));
    // The raw pixels take 120 * 120 * 4 = 57,600 bytes, so the PNG of one flat colour fits easily.
    std::vector<char> buffer(256 * 1024);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 keeps `rw` open, since its position afterwards tells how many bytes were written.
    IMG_SavePNG_RW(s, rw, 0);
    std::string bytes(buffer.data(), static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return bytes;
}

template <class T>
void Pump(fm::App& app, const fm::HttpCall<T>& call) {
    // Frames must keep running here, as they deliver the result; yielding gives the other threads
    // processor time between them.
    while (!call.result.Ready()) {
        app.RunFrame(1.0f / 60.0f);
        std::this_thread::yield();
    }
}

void BM_HttpJsonRoundTrip(benchmark::State& state) {
    Loopback server(Portrait());
    fm::App app(fm::App::Options{});
    fm::HttpClient& http = fm::HttpClient::Of(app);
    std::string url = server.Url("/get_version");
    for (auto _ : state) {
        auto call = http.GetJson(url);
        Pump(app, call);
        if (!call.result.Value().Ok()) state.SkipWithError("request failed");
    }
}
BENCHMARK(BM_HttpJsonRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_HttpThirtyPortraits(benchmark::State& state) {
    Loopback server(Portrait());
    fm::App app(fm::App::Options{});
    fm::HttpClient& http = fm::HttpClient::Of(app);
    std::string url = server.Url("/avatar.png");
    for (auto _ : state) {
        std::vector<fm::HttpCall<fm::ImageDownload>> calls;
        for (int i = 0; i < 30; ++i) calls.push_back(http.GetImage(url));
        // All thirty requests are started before the first wait. Frames run for one call also
        // advance the rest, so later calls may already be ready.
        for (auto& call : calls) Pump(app, call);
    }
}
BENCHMARK(BM_HttpThirtyPortraits)->Unit(benchmark::kMillisecond);

}  // namespace
