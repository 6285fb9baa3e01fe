// Benchmarks of the leaderboard's portrait cache: thirty portraits of a board taken from the data folder
// (a later run's first opening, no network) and from memory (a second opening in the same run).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <SDL_image.h>

#include <filesystem>
#include <optional>
#include <thread>

#include "engine/App.h"
#include "engine/http/HttpClient.h"
#include "services/PortraitCache.h"

namespace {

namespace fs = std::filesystem;

std::string PortraitBytes(int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 240, 190, 40, 255));
    std::vector<char> buffer(4 * 1024 * 1024);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    IMG_SavePNG_RW(s, rw, 0);
    std::string bytes(buffer.data(), static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return bytes;
}

// Thirty addresses, each fetched once through a loopback server so that the data folder holds them.
struct Board {
    fs::path data = fs::temp_directory_path() / "floatmere-bench-portraits";
    std::unique_ptr<fm::App> app;
    std::vector<std::string> urls;

    Board() {
        fs::remove_all(data);
        fm::App::Options options;
        options.dataDir = data;
        app = std::make_unique<fm::App>(options);
        httplib::Server server;
        server.set_tcp_nodelay(true);
        std::string png = PortraitBytes(512);  // larger than shown: the cache keeps it scaled down
        server.Get(R"(/p/(\d+)\.png)", [png](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
        int port = server.bind_to_any_port("127.0.0.1");
        std::thread thread([&server] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (int i = 0; i < 30; ++i) urls.push_back("http://127.0.0.1:" + std::to_string(port) + "/p/" + std::to_string(i) + ".png");
        FetchAll();
        server.stop();
        thread.join();
    }
    ~Board() { fs::remove_all(data); }

    int FetchAll() {
        int done = 0, ok = 0;
        for (const std::string& url : urls)
            fm::PortraitCache::Instance()->Fetch(url, [&](std::optional<std::string> key) {
                ++done;
                ok += key.has_value();
            });
        while (done < static_cast<int>(urls.size())) {
            app->RunFrame(1.0f / 60.0f);
            std::this_thread::yield();
        }
        return ok;
    }
};

void BM_ThirtyPortraitsFromTheDataFolder(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        fm::PortraitCache::Instance()->ForgetMemory();
        if (board.FetchAll() != 30) state.SkipWithError("a portrait was not on disk");
    }
}
BENCHMARK(BM_ThirtyPortraitsFromTheDataFolder)->Unit(benchmark::kMillisecond);

void BM_ThirtyPortraitsFromMemory(benchmark::State& state) {
    Board board;
    for (auto _ : state)
        if (board.FetchAll() != 30) state.SkipWithError("a portrait was not in memory");
}
BENCHMARK(BM_ThirtyPortraitsFromMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
