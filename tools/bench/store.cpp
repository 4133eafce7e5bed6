// Speed of the save store on this machine's disk: one integer write (a committed, synced
// transaction) and one read. The write's tail matters more than its mean (a stall during play
// is what a player notices), so the write benchmark reports p50, p99 and max as counters.
//
//   bench_store [--benchmark_...]            (VMQ_BENCH_DIR picks the folder; default /var/tmp)

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

// Owns a per-process scratch directory, with the pid in its name so that two runs at once do not
// share a database. The benchmarks declare it before the store: locals are destroyed in reverse
// order, so the store object is gone before the destructor deletes the files beneath it.
class BenchFolder {
  public:
    BenchFolder() {
        const char* base = std::getenv("VMQ_BENCH_DIR");
        dir_ = fs::path(base ? base : "/var/tmp") / ("vmq-bench-store-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    // Removes the tree recursively, so files created beside the database go with it.
    ~BenchFolder() { fs::remove_all(dir_); }
    [[nodiscard]] fs::path file() const { return dir_ / "store.sqlite3"; }

  private:
    fs::path dir_;
};

// A store holding the game's whole save, so lookups run against a realistic table.
void fillLikeAGame(vmq::KeyValueStore& store) {
    for (const char* key : {"countmin", "countsec", "cmin", "csec", "tl", "year", "mon", "day",
                            "hour", "min", "sec", "meigui", "jueseIndex",
                            "maximumDanqianguoguanshu", "maxguoguan", "fuhuoNum", "dieCount"}) {
        store.setIntegerForKey(key, 3);
    }
    store.setStringForKey("unlock", std::string(48, '1'));
    store.setStringForKey("starnum", std::string(50, '3'));
    store.setStringForKey("juese", "100000");
    for (const char* key : {"maximum", "maximumenable", "music", "effect"}) {
        store.setBoolForKey(key, true);
    }
}

// Picks the sample at index floor(q * n), clamped to the last one: with 3000 samples p50 is index
// 1500 and p99 index 2970 of the sorted order. The vector must not be empty, since size() - 1
// would wrap. Only that one element is put in place, so the caller's vector comes back reordered.
void percentile(benchmark::State& state, std::vector<double>& us, const char* name, double q) {
    const std::size_t at =
        std::min(us.size() - 1, static_cast<std::size_t>(q * static_cast<double>(us.size())));
    std::nth_element(us.begin(), us.begin() + static_cast<std::ptrdiff_t>(at), us.end());
    state.counters[name] = us[at];
}

void BM_StoreSetInteger(benchmark::State& state) {
    vmq::setLogLevel(vmq::LogLevel::Warning);
    BenchFolder folder;
    vmq::KeyValueStore store;
    if (!store.open(folder.file())) {
        state.SkipWithError("cannot open the store");
        // Returns before the timing loop, as the library expects after an error.
        return;
    }
    fillLikeAGame(store);
    std::vector<double> us;
    // More room than the 3000 registered iterations need, so no push_back reallocates in the
    // middle of the run.
    us.reserve(20000);
    int value = 0;
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The value differs from the one stored before it on every pass (the first replaces the
        // filled-in 3 with 1), so no write repeats the current content. The key already exists, so
        // the table does not grow.
        const bool ok = store.setIntegerForKey("meigui", ++value);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ok);
        us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    // Keeps the percentile index and the max_element dereference below from running on no samples.
    if (us.empty()) return;
    percentile(state, us, "p50_us", 0.50);
    percentile(state, us, "p99_us", 0.99);
    state.counters["max_us"] = *std::max_element(us.begin(), us.end());
}
// A fixed count keeps the tail figures comparable between runs: 29 of the 3000 samples rank above
// the p99 one.
BENCHMARK(BM_StoreSetInteger)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_StoreGetInteger(benchmark::State& state) {
    vmq::setLogLevel(vmq::LogLevel::Warning);
    BenchFolder folder;
    vmq::KeyValueStore store;
    if (!store.open(folder.file())) {
        state.SkipWithError("cannot open the store");
        return;
    }
    fillLikeAGame(store);
    for ([[maybe_unused]] auto _ : state) {
        // The key was filled in above, so this times a lookup that finds its row rather than the
        // fallback to 0.
        benchmark::DoNotOptimize(store.getIntegerForKey("meigui", 0));
    }
}
BENCHMARK(BM_StoreGetInteger)->Unit(benchmark::kMicrosecond);

void BM_StoreGetString(benchmark::State& state) {
    vmq::setLogLevel(vmq::LogLevel::Warning);
    BenchFolder folder;
    vmq::KeyValueStore store;
    if (!store.open(folder.file())) {
        state.SkipWithError("cannot open the store");
        return;
    }
    fillLikeAGame(store);
    for ([[maybe_unused]] auto _ : state) {
        // Reads the 50-character value, so copying out text is part of the time.
        benchmark::DoNotOptimize(store.getStringForKey("starnum", ""));
    }
}
BENCHMARK(BM_StoreGetString)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
