// The analysis of a finished game: a lost nine-letter game on the largest candidate list of the
// shipped lists, run step by step as the end panel runs it, beside its floor: colouring every
// candidate against every candidate once, the work of the first row's search with nothing
// skipped and nothing counted.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>

#include "bench_game.h"
#include "core/analysis.h"
#include "core/scoring.h"
#include "core/word_lists.h"
#include "lists_floor.h"

namespace kestrum::bench {
namespace {

using Clock = std::chrono::steady_clock;

struct LostGame {
    WordList candidates;
    std::vector<PlayedRow> rows;
};

// The largest candidate list of any size and first letter; the hidden word is a word of the
// hidden-word list from it, and the six rows spread over the list, none of them the word.
const LostGame& lostGame() {
    static const LostGame game = [] {
        const WordList guesses = splitWordList(readFileFloor((sourceData() + "/dicoProposer").c_str()));
        const WordList hiddenList = splitWordList(readFileFloor((sourceData() + "/dicoDeviner").c_str()));
        LostGame g;
        char first = 'A';
        for (char c = 'A'; c <= 'Z'; ++c)
            if (buildCandidates(guesses, 9, c).size() > buildCandidates(guesses, 9, first).size()) first = c;
        g.candidates = buildCandidates(guesses, 9, first);
        std::string hidden;
        for (const std::string& w : hiddenList)
            if (w.size() == 9 && w[0] == first && hidden.empty() && w > g.candidates[g.candidates.size() / 2])
                hidden = w;
        for (std::size_t i = 1; i <= 6; ++i) {
            std::string row = g.candidates[i * g.candidates.size() / 7];
            if (row == hidden) row = g.candidates[i * g.candidates.size() / 7 + 1];
            g.rows.push_back({row, scoreGuess(hidden, row, 9)});
        }
        return g;
    }();
    return game;
}

void BM_AnalyseLostGame(benchmark::State& state) {
    const LostGame& game = lostGame();
    int steps = 0, slowestUs = 0;
    for (auto _ : state) {
        GameAnalysis analysis(game.candidates, game.rows, 9);
        steps = 0;
        slowestUs = 0;
        for (bool done = false; !done; ++steps) {
            const auto start = Clock::now();
            done = analysis.step();
            const auto us =
                std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
            slowestUs = std::max(slowestUs, static_cast<int>(us));
        }
        benchmark::DoNotOptimize(analysis.lessons().data());
        if (analysis.lessons().size() != 6) state.SkipWithError("the analysis left rows out");
        state.counters["after_first_row"] = analysis.lessons()[0].possibleAfter;
        state.counters["after_last_row"] = analysis.lessons()[5].possibleAfter;
    }
    state.counters["candidates"] = static_cast<double>(game.candidates.size());
    state.counters["steps"] = steps;
    state.counters["slowest_step_us"] = slowestUs;
}
BENCHMARK(BM_AnalyseLostGame)->Unit(benchmark::kMillisecond);

// The floor: every candidate coloured against every candidate, in the same blocks as the search.
void BM_FloorColourEveryPair(benchmark::State& state) {
    const LostGame& game = lostGame();
    Alphabet alphabet;
    for (const std::string& w : game.candidates) alphabet.add(w);
    const std::vector<std::string_view> views(game.candidates.begin(), game.candidates.end());
    std::vector<PreparedGuess> guesses;
    for (std::string_view w : views) guesses.push_back(prepareGuess(alphabet, w, 9));
    std::array<Colouring, 256> block{};
    for (auto _ : state) {
        const HiddenWords hidden(alphabet, views, 9);
        std::uint64_t sum = 0;
        for (const PreparedGuess& g : guesses) {
            for (int begin = 0; begin < hidden.count(); begin += 256) {
                const int end = std::min(hidden.count(), begin + 256);
                hidden.colour(g, begin, end, block.data());
                for (int j = 0; j < end - begin; ++j) sum += block[static_cast<std::size_t>(j)];
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["pairs"] = static_cast<double>(views.size() * views.size());
}
BENCHMARK(BM_FloorColourEveryPair)->Unit(benchmark::kMillisecond);

// For scale: the same pairs through the plain two-pass scoring over fixed arrays, one at a time.
void BM_ScoreEveryPairOneByOne(benchmark::State& state) {
    const LostGame& game = lostGame();
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (const std::string& guess : game.candidates) {
            for (const std::string& hidden : game.candidates) {
                std::array<std::int32_t, 16> result{};
                std::array<bool, 16> used{};
                for (std::size_t i = 0; i < 9; ++i)
                    if (hidden[i] == guess[i]) result[i] = 2, used[i] = true;
                for (std::size_t i = 0; i < 9; ++i) {
                    if (result[i] == 2) continue;
                    for (std::size_t j = 0; j < 9; ++j)
                        if (!used[j] && hidden[j] == guess[i]) {
                            result[i] = 1;
                            used[j] = true;
                            break;
                        }
                }
                int code = 0;
                for (std::size_t i = 9; i-- > 0;) code = code * 3 + result[i];
                sum += static_cast<std::uint64_t>(code);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ScoreEveryPairOneByOne)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kestrum::bench
