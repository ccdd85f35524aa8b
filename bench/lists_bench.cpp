// Word lists: loading and normalising both real lists, the candidate list of each size,
// `EstDansDico` and `WordManager`, each beside its floor.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <chrono>

#include "bench_game.h"
#include "core/word_lists.h"
#include "core/word_table.h"
#include "lists_floor.h"
#include "screens/common/shared_lists.h"

namespace kestrum::bench {
namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

const WordList& guessList() {
    static const WordList list = splitWordList(readFileFloor((sourceData() + "/dicoProposer").c_str()));
    return list;
}

// The guess list as the screens hold it.
const WordTable& guessTable() {
    static const WordTable table = SharedLists::read(sourceData() + "/dicoProposer").take();
    return table;
}

double median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// What the first load of each list does (read, check, split and upper-case: SharedLists::read), and
// right after it, untimed, the floor: reading both files and splitting them into lines. Pairing
// the two in every iteration keeps the ratio honest on a machine whose speed drifts.
//
// A process at start-up writes to fresh pages only; so that every iteration does too, large
// blocks are given back to the system when freed (a fixed mmap threshold), for both sides alike.
void BM_LoadLists(benchmark::State& state) {
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    const std::string hidden = sourceData() + "/dicoDeviner";
    const std::string guesses = sourceData() + "/dicoProposer";
    std::vector<double> loads, floors;
    for (auto _ : state) {
        auto start = Clock::now();
        for (const std::string* path : {&hidden, &guesses}) {
            auto list = SharedLists::read(*path);
            if (!list) state.SkipWithError("the list cannot be loaded");
            benchmark::DoNotOptimize(list.value().size());
        }
        const double load = seconds(Clock::now() - start);
        state.SetIterationTime(load);
        loads.push_back(load);

        start = Clock::now();
        {
            std::string a = readFileFloor(hidden.c_str());
            std::string b = readFileFloor(guesses.c_str());
            auto la = splitLinesFloor(a);
            auto lb = splitLinesFloor(b);
            benchmark::DoNotOptimize(la.data());
            benchmark::DoNotOptimize(lb.data());
        }
        floors.push_back(seconds(Clock::now() - start));
    }
    state.counters["median_ms"] = median(loads) * 1e3;
    state.counters["floor_median_ms"] = median(floors) * 1e3;
}
BENCHMARK(BM_LoadLists)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first letter turns with every iteration, as the draw of a hidden word would.
char letterOf(std::int64_t iteration) {
    return static_cast<char>('A' + iteration % 26);
}

// The least a candidate list needs: one pass that tests length and first letter, no copies.
void BM_FloorCandidates(benchmark::State& state) {
    const WordList& guesses = guessList();
    const auto size = static_cast<std::size_t>(state.range(0));
    std::int64_t i = 0;
    for (auto _ : state) {
        const char wanted = letterOf(i++);
        std::size_t count = 0;
        for (const std::string& w : guesses) count += w.size() == size && w[0] == wanted;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_FloorCandidates)->DenseRange(6, 9)->Unit(benchmark::kMicrosecond);

void BM_BuildCandidates(benchmark::State& state) {
    const WordTable& guesses = guessTable();
    const auto size = static_cast<int>(state.range(0));
    std::int64_t i = 0;
    for (auto _ : state) {
        WordList candidates = buildCandidates(guesses, size, letterOf(i++));
        benchmark::DoNotOptimize(candidates.data());
    }
}
BENCHMARK(BM_BuildCandidates)->DenseRange(6, 9)->Unit(benchmark::kMicrosecond);

// A grid of six letters, shared by the look-up and scoring benchmarks.
BenchGame& sixLetterGame() {
    static BenchGame game(StoreKind::Memory, "lists");
    static const bool started = static_cast<bool>(game.start());
    if (!started) std::abort();
    return game;
}

// A word of the grid's length and first letter that the guess list lacks: the whole list is read.
std::string missingWord(const MainScreen& s) {
    std::string word = s.turn().board().hidden();
    word.back() = 'Q';
    word[word.size() - 2] = 'Q';
    return word;
}

void BM_FloorLookup(benchmark::State& state) {
    const MainScreen& s = sixLetterGame().screen();
    std::vector<std::string_view> candidates(s.turn().candidates().begin(), s.turn().candidates().end());
    const std::string word = missingWord(s);
    for (auto _ : state) {
        bool found = false;
        for (std::string_view c : candidates) found |= c == word;
        benchmark::DoNotOptimize(found);
    }
    state.counters["candidates"] = static_cast<double>(candidates.size());
}
BENCHMARK(BM_FloorLookup);

void BM_EstDansDico(benchmark::State& state) {
    const MainScreen& s = sixLetterGame().screen();
    const std::string word = missingWord(s);
    for (auto _ : state) benchmark::DoNotOptimize(s.turn().isInCandidates(word));
    state.counters["candidates"] = static_cast<double>(s.turn().candidates().size());
}
BENCHMARK(BM_EstDansDico);

// The least scoring needs: the two passes over fixed arrays, no log, no allocation.
void BM_FloorScore(benchmark::State& state) {
    const MainScreen& s = sixLetterGame().screen();
    const std::string hidden = s.turn().board().hidden();
    const std::string guess = sixLetterGame().acceptedWrongGuess();
    for (auto _ : state) {
        std::array<std::int32_t, 16> result{};
        std::array<bool, 16> used{};
        const std::size_t n = hidden.size();
        for (std::size_t i = 0; i < n; ++i)
            if (hidden[i] == guess[i]) result[i] = 2, used[i] = true;
        for (std::size_t i = 0; i < n; ++i) {
            if (result[i] == 2) continue;
            for (std::size_t j = 0; j < n; ++j)
                if (!used[j] && hidden[j] == guess[i]) {
                    result[i] = 1;
                    used[j] = true;
                    break;
                }
        }
        benchmark::DoNotOptimize(result.data());
    }
}
BENCHMARK(BM_FloorScore);

// Scoring as the turn calls it, with its two log lines written to the log file.
void BM_WordManager(benchmark::State& state) {
    MainScreen& s = sixLetterGame().screen();
    const std::string guess = sixLetterGame().acceptedWrongGuess();
    for (auto _ : state) {
        auto scores = MainScreenTestAccess::turn(s).scoreRowLogged(guess);
        benchmark::DoNotOptimize(scores.data());
    }
}
BENCHMARK(BM_WordManager);

}  // namespace
}  // namespace kestrum::bench
