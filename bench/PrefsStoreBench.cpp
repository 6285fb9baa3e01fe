// Benchmarks of the preferences store on a real file: opening it (with its checks), a durable write, a read.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/SqlitePrefsStore.h"

namespace {

// Each benchmark gets a new temporary directory with a store of 40 integer keys, and the directory
// is removed when the benchmark ends. The store that writes the keys is local to the constructor,
// so each benchmark opens the file itself. Stores opened after BenchStore are destroyed before it,
// and so before their directory goes.
struct BenchStore {
    std::filesystem::path dir;
    std::string path;
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "floatmere-bench-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs the string's own
        // writable buffer.
        dir = mkdtemp(pattern.data());
        path = (dir / "prefs.sqlite3").string();
        auto store = fm::SqlitePrefsStore::Open(path);
        for (int i = 0; i < 40; ++i) store->SetInt("key" + std::to_string(i), i);
    }
    ~BenchStore() { std::filesystem::remove_all(dir); }
};

void BM_PrefsStoreOpen(benchmark::State& state) {
    BenchStore bench;
    // The opened store is a temporary, so destroying it is timed as well.
    for (auto _ : state) benchmark::DoNotOptimize(fm::SqlitePrefsStore::Open(bench.path));
}
BENCHMARK(BM_PrefsStoreOpen)->Unit(benchmark::kMillisecond);

void BM_PrefsStoreDurableWrite(benchmark::State& state) {
    BenchStore bench;
    auto store = fm::SqlitePrefsStore::Open(bench.path);
    int i = 0;
    // Each write stores a new value, so none repeats what is already there.
    for (auto _ : state) store->SetInt("maxScore", ++i);
}
BENCHMARK(BM_PrefsStoreDurableWrite)->Unit(benchmark::kMicrosecond);

void BM_PrefsStoreRead(benchmark::State& state) {
    BenchStore bench;
    auto store = fm::SqlitePrefsStore::Open(bench.path);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("key7"));
}
BENCHMARK(BM_PrefsStoreRead)->Unit(benchmark::kMicrosecond);

}  // namespace
