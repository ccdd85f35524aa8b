// The main screen frame by frame, at rest and during the reveal of a row, with the allocations
// each frame makes; and the loading of a screen's layout.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "alloc_counter.h"
#include "bench_game.h"
#include "lists_floor.h"
#include "platform/placement.h"
#include "platform/scene_view.h"

namespace kestrum::bench {
namespace {

using Clock = std::chrono::steady_clock;

// A front-end samples the clock once a frame: the least any frame costs.
void BM_FloorClockRead(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Clock::now());
}
BENCHMARK(BM_FloorClockRead);

// The main screen after start-up with nothing moving: no routine, no scroll, nothing to commit.
void BM_FrameAtRest(benchmark::State& state) {
    BenchGame game(StoreKind::Sqlite, "rest");
    if (!game.start()) return state.SkipWithError("the game does not start");
    game.frames(120);
    if (game.app().animating()) return state.SkipWithError("the screen is not at rest");
    const std::uint64_t before = allocationCount();
    for (auto _ : state) game.frame();
    const std::uint64_t allocations = allocationCount() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_FrameAtRest);

// What a front-end asks after each frame to know whether it may sleep on input.
void BM_AnimatingAtRest(benchmark::State& state) {
    BenchGame game(StoreKind::Memory, "animating");
    if (!game.start()) return state.SkipWithError("the game does not start");
    game.frames(120);
    const std::uint64_t before = allocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(game.app().animating());
    state.counters["allocs_per_call"] =
        static_cast<double>(allocationCount() - before) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_AnimatingAtRest);

// Frames while a row is revealed, up to and including the frame that closes the turn and saves
// the grid. Typing the row between reveals is not timed.
void BM_FrameDuringReveal(benchmark::State& state) {
    BenchGame game(StoreKind::Sqlite, "reveal");
    if (!game.start()) return state.SkipWithError("the game does not start");
    MainScreen& s = game.screen();
    std::uint64_t allocations = 0;
    double worst = 0;
    for (auto _ : state) {
        if (s.turn().revealDone()) {
            if (s.turn().board().row() >= 5) game.newGrid(6);
            game.submit(game.acceptedWrongGuess());
            if (s.turn().revealDone()) return state.SkipWithError("the row was refused");
        }
        const std::uint64_t before = allocationCount();
        const auto start = Clock::now();
        game.frame();
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        allocations += allocationCount() - before;
        worst = std::max(worst, took);
        state.SetIterationTime(took);
    }
    const auto frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["worst_us"] = worst * 1e6;
}
BENCHMARK(BM_FrameDuringReveal)->UseManualTime();

// The least a layout costs: reading its file and parsing the JSON.
// What the window and the terminal read of the main screen before drawing a frame, beside the
// geometry alone (the placement the scene view is built on).
void BM_FloorPlaceScene(benchmark::State& state) {
    BenchGame game(StoreKind::Memory, "place");
    if (!game.start()) return state.SkipWithError("the game does not start");
    game.frames(120);
    Placement placement;
    const Layout& layout = *game.app().layout();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            placement.place(*layout.tree, layout.canvasWidth, layout.canvasHeight).size());
}
BENCHMARK(BM_FloorPlaceScene)->Unit(benchmark::kMicrosecond);

void BM_ReadScene(benchmark::State& state) {
    BenchGame game(StoreKind::Memory, "scene");
    if (!game.start()) return state.SkipWithError("the game does not start");
    game.frames(120);
    SceneView view;
    const Layout& layout = *game.app().layout();
    (void)view.read(layout);
    const std::uint64_t before = allocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(view.read(layout).nodes.size());
    state.counters["allocs_per_read"] =
        static_cast<double>(allocationCount() - before) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_ReadScene)->Unit(benchmark::kMicrosecond);

void BM_FloorParseLayout(benchmark::State& state) {
    const std::string path = sourceData() + "/layouts/SampleScene.json";
    for (auto _ : state) {
        auto j = nlohmann::json::parse(readFileFloor(path.c_str()));
        benchmark::DoNotOptimize(j.size());
    }
}
BENCHMARK(BM_FloorParseLayout)->Unit(benchmark::kMicrosecond);

void BM_LoadLayout(benchmark::State& state) {
    const std::string path = sourceData() + "/layouts/SampleScene.json";
    for (auto _ : state) {
        auto layout = loadLayout(path);
        if (!layout) return state.SkipWithError("the layout does not load");
        benchmark::DoNotOptimize(layout.value().tree.get());
    }
}
BENCHMARK(BM_LoadLayout)->Unit(benchmark::kMicrosecond);

// A process's first load of the layout, which the memo of parsed files cannot serve: sixteen
// copies of the main screen's layout, each a few blanks longer, loaded in turn (the memo keeps 8).
void BM_ParseLayoutAnew(benchmark::State& state) {
    const std::string text = readFileFloor((sourceData() + "/layouts/SampleScene.json").c_str());
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kestrum-bench-layouts";
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(sourceData() + "/layouts/palettes.json", dir / "palettes.json",
                               std::filesystem::copy_options::overwrite_existing);
    std::vector<std::string> paths;
    for (int i = 0; i < 16; ++i) {
        paths.push_back((dir / ("SampleScene" + std::to_string(i) + ".json")).string());
        std::ofstream(paths.back(), std::ios::binary | std::ios::trunc) << text << std::string(i, ' ');
    }
    std::size_t next = 0;
    for (auto _ : state) {
        auto layout = loadLayout(paths[next++ % paths.size()]);
        if (!layout) return state.SkipWithError("the layout does not load");
        benchmark::DoNotOptimize(layout.value().tree.get());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ParseLayoutAnew)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestrum::bench
