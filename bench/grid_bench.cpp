// Saved grids on the SQLite store: `SaveGridODay` with its commit, and `LoadGridODay` as a change
// of grid size runs it, each beside its floor.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "bench_game.h"
#include "screens/common/names.h"
#include "screens/common/store_keys.h"

namespace kestrum::bench {
namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// A grid of `size` letters with two accepted rows on it, saved as the reveal saves it.
void playTwoRows(BenchGame& game, std::int32_t size) {
    if (size != game.screen().turn().gridSize()) game.newGrid(size);
    for (int row = 0; row < 2; ++row) {
        game.submit(game.acceptedWrongGuess());
        game.finishReveal();
    }
    game.frame();
}

// The keys of the grid of `size` that the store holds, from the game's table of keys.
std::vector<std::string> gridKeys(const SettingsStore& store, std::int32_t size) {
    const keys::GridKeys K = keys::GridKeys::main(size);
    std::vector<std::string> all = {K.saved(), K.word(), K.win(), K.row(), K.hintLetters()};
    for (std::int32_t r = 0; r < names::kRows; ++r) all.push_back(K.rowText(r));
    for (std::int32_t k = 0; k < size; ++k) all.push_back(K.hintColumn(k, ' '));
    for (std::int32_t n = 0; n < names::kTileCount; ++n) all.push_back(K.tile(n));
    for (char letter = 'A'; letter <= 'Z'; ++letter) all.push_back(K.keyState(letter));
    std::vector<std::string> held;
    for (const std::string& key : all)
        if (store.values().count(key)) held.push_back(key);
    return held;
}

// Changes every stored value of the grid, so that the next save has to write each one again.
void spoilStoredGrid(SettingsStore& store, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        const auto& value = store.values().find(key)->second;
        if (const auto* i = std::get_if<std::int32_t>(&value))
            store.setInt(key, *i + 1000);
        else
            store.setString(key, std::get<std::string>(value) + "~");
    }
}

std::map<std::int64_t, std::size_t> savedKeyCount;

// The whole save of a grid: every key of the grid is written, then committed in one transaction.
void BM_SaveGridODay(benchmark::State& state) {
    const auto size = static_cast<std::int32_t>(state.range(0));
    BenchGame game(StoreKind::Sqlite, "save");
    if (!game.start()) return state.SkipWithError("the game does not start");
    playTwoRows(game, size);
    const std::vector<std::string> keys = gridKeys(game.store(), size);
    std::vector<double> samples;
    for (auto _ : state) {
        spoilStoredGrid(game.store(), keys);
        game.app().flush();
        const auto start = Clock::now();
        MainScreenTestAccess::saveGrid(game.screen());
        game.app().flush();
        const double took = seconds(Clock::now() - start);
        state.SetIterationTime(took);
        samples.push_back(took);
    }
    if (game.store().dirty()) state.SkipWithError("the save was not committed");
    savedKeyCount[size] = keys.size();
    state.counters["keys"] = static_cast<double>(keys.size());
    state.counters["median_ms"] = median(samples) * 1e3;
    state.counters["slowest_ms"] =
        samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end()) * 1e3;
}
BENCHMARK(BM_SaveGridODay)->Arg(6)->Arg(9)->UseManualTime()->Unit(benchmark::kMillisecond);

// The least SQLite does for the same save: one transaction of as many upserts, through one
// prepared statement, with the store's pragmas (WAL, synchronous=NORMAL, exclusive locking).
void BM_FloorSqliteTransaction(benchmark::State& state) {
    const std::size_t rows = savedKeyCount.count(state.range(0)) ? savedKeyCount[state.range(0)] : 64;
    const std::string path = benchDir() + "/floor.sqlite3";
    removeStoreFiles(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    auto exec = [&](const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); };
    exec("PRAGMA locking_mode=EXCLUSIVE");
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    exec("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, type TEXT, value)");
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO settings(key, type, value) VALUES(?1, 'string', ?2) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, &upsert, nullptr);
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < rows; ++i) keys.push_back("Button (" + std::to_string(i) + ")6");
    std::vector<double> samples;
    int round = 0;
    for (auto _ : state) {
        const std::string value = round++ % 2 ? "A" : "B";
        const auto start = Clock::now();
        exec("BEGIN IMMEDIATE");
        for (const std::string& key : keys) {
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_text(upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
            sqlite3_step(upsert);
            sqlite3_reset(upsert);
        }
        exec("COMMIT");
        const double took = seconds(Clock::now() - start);
        state.SetIterationTime(took);
        samples.push_back(took);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    removeStoreFiles(path);
    state.counters["keys"] = static_cast<double>(rows);
    state.counters["median_ms"] = median(samples) * 1e3;
}
BENCHMARK(BM_FloorSqliteTransaction)->Arg(6)->Arg(9)->UseManualTime()->Unit(benchmark::kMillisecond);

// A saved grid brought back as the size selector does it: the board reset, the grid loaded from
// the store (which rebuilds the game and its candidate list), then the frame's commit.
void BM_LoadGridODay(benchmark::State& state) {
    const auto size = static_cast<std::int32_t>(state.range(0));
    BenchGame game(StoreKind::Sqlite, "load");
    if (!game.start()) return state.SkipWithError("the game does not start");
    playTwoRows(game, size);
    MainScreen& s = game.screen();
    const std::string word = s.turn().board().hidden();
    for (auto _ : state) {
        s.clearGrid();
        s.openModeGrid();
        game.app().flush();
    }
    if (s.turn().board().hidden() != word || s.turn().board().row() != 2)
        state.SkipWithError("the saved grid did not come back");
}
BENCHMARK(BM_LoadGridODay)->Arg(6)->Arg(9)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestrum::bench
