// What saving progress costs a frame: frames that each change a few values, on the in-memory
// store, on the SQLite store, and on the SQLite store while another connection holds its lock.
// The store writes behind the frame, so the three should be close; a frame that waited for
// the disk or the lock would show here as milliseconds.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/prefs/preference_store.h"

namespace {

enum class Store { Memory, Sqlite, SqliteLocked };

void FrameWithChanges(benchmark::State& state) {
    const auto kind = static_cast<Store>(state.range(0));
    char pattern[] = "/tmp/bear-bench-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string path = folder + "/prefs.db";
    sqlite3* holder = nullptr;
    {
        engine::EngineConfig config;
        config.stderrLevel = engine::LogType::Exception;
        if (kind != Store::Memory) {
            engine::SqlitePreferenceBackend::Settings settings;
            settings.lockPatience = std::chrono::hours(1);
            config.preferences = std::make_unique<engine::SqlitePreferenceBackend>(path, settings);
        }
        engine::Engine engine(std::move(config));
        engine::PreferenceStore::SetInt("level", 0);
        engine.RunFrame();
        engine.preferences().WaitForWrites(std::chrono::seconds(10));
        if (kind == Store::SqliteLocked) {
            sqlite3_open(path.c_str(), &holder);
            sqlite3_exec(holder, "BEGIN IMMEDIATE; UPDATE prefs SET ival = 1;", nullptr, nullptr, nullptr);
        }
        int frame = 0;
        for (auto _ : state) {
            ++frame;
            engine::PreferenceStore::SetInt("level", frame);
            engine::PreferenceStore::SetFloat("money", frame * 0.5f);
            engine::PreferenceStore::SetString("last", "frame " + std::to_string(frame));
            engine.RunFrame();
        }
        if (holder) sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (holder) sqlite3_close(holder);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

BENCHMARK(FrameWithChanges)->ArgName("store")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
