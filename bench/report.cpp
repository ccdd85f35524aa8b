// Prints the table of every benchmark figure beside its floor: figure, value, floor, ratio,
// target and whether the target is met.
//
//   kestrum_bench_report MICRO.json STARTUP.json WINDOW.json
//
// MICRO is Google Benchmark's JSON output (medians of the repetitions when there are several),
// STARTUP the output of kestrum_startup, WINDOW that of window_figures.sh.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// A file that can't be opened or parsed becomes an empty object instead of ending the program, so
// the table is still printed in full and main's lookups fall back to "missing", FAIL or "n/a"
// rows. A parse error is also named on stderr; an unopened file is not.
json readJson(const char* path) {
    std::ifstream in(path);
    if (!in) return json::object();
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Google Benchmark writes a spread of identical samples (a counter that is always 0) as nan,
    // which JSON has no word for.
    for (const char* bad :
         {": -nan", ": nan", ": -NaN", ": NaN", ": -inf", ": inf", ": -Infinity", ": Infinity"}) {
        // The search resumes at the spot just replaced. That ends, because ": null" matches none
        // of the patterns. A counter turned into null then fails the is_number test in
        // microFigures and counts as absent.
        for (std::size_t at = text.find(bad); at != std::string::npos; at = text.find(bad, at))
            text.replace(at, std::strlen(bad), ": null");
    }
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        std::fprintf(stderr, "kestrum_bench_report: %s: %s\n", path, e.what());
        return json::object();
    }
}

// One benchmark's result. ns is already converted from the report's time unit, while counters keep
// the unit named in their key (median_ms, worst_us), so the caller must scale them before passing
// them to duration().
struct Micro {
    double ns = 0;
    json counters = json::object();
};

// Works in two passes: the first looks for a median entry, the second keeps either medians or
// plain iterations, never both. The choice holds for the whole report, so once one benchmark has a
// median, another without one is left out and shows as missing.
std::map<std::string, Micro> microFigures(const json& report) {
    std::map<std::string, Micro> figures;
    bool aggregated = false;
    for (const json& b : report.value("benchmarks", json::array()))
        if (b.value("aggregate_name", "") == "median") aggregated = true;
    static const std::map<std::string, double> toNs = {{"ns", 1}, {"us", 1e3}, {"ms", 1e6}, {"s", 1e9}};
    for (const json& b : report.value("benchmarks", json::array())) {
        // A benchmark that reported an error is dropped, so its rows read "missing" rather than
        // showing a meaningless time. contains() has to come first, since operator[] on a const
        // json must not be given an absent key.
        if (b.contains("error_occurred") && b["error_occurred"].get<bool>()) continue;
        if (aggregated ? b.value("aggregate_name", "") != "median" : b.value("run_type", "") != "iteration")
            continue;
        Micro m;
        const std::string unit = b.value("time_unit", "ns");
        // A time of 2.5 with unit "us" is stored as 2500. A unit not in the table is taken as
        // nanoseconds.
        m.ns = b.value("real_time", 0.0) * (toNs.count(unit) ? toNs.at(unit) : 1.0);
        // Counters sit beside the timings as plain numbers.
        for (auto& [key, value] : b.items())
            if (value.is_number()) m.counters[key] = value;
        // run_name is preferred because a median entry's name carries a "_median" suffix, which
        // the lookups in main don't use. If a run name comes up again, the later entry replaces
        // the earlier.
        figures[b.value("run_name", b.value("name", ""))] = m;
    }
    return figures;
}

// Takes nanoseconds and picks the unit before rounding: 1500 gives "1.50 us", but 999.96 is still
// below 1e3 and prints as "1000.0 ns".
std::string duration(double ns) {
    char s[32];
    if (ns < 1e3)
        std::snprintf(s, sizeof s, "%.1f ns", ns);
    else if (ns < 1e6)
        std::snprintf(s, sizeof s, "%.2f us", ns / 1e3);
    else if (ns < 1e9)
        std::snprintf(s, sizeof s, "%.2f ms", ns / 1e6);
    else
        std::snprintf(s, sizeof s, "%.2f s", ns / 1e9);
    return s;
}

// Keeps three significant digits and adds the unit as it stands, so callers supply any space
// themselves (" MB", but "x"). Large values turn to exponents: 1234 prints as "1.23e+03". Verdicts
// use the unrounded value, so 15.04 MB shows as "15 MB" and still fails a limit of 15.
std::string number(double v, const char* unit) {
    char s[32];
    std::snprintf(s, sizeof s, "%.3g%s", v, unit);
    return s;
}

// Rows are filled by position, so the order of these cells matters. A new column also has to go
// into the header, both cell arrays and the width count of 6 in main.
struct Row {
    std::string figure, value, floor, ratio, target, result;
};

// A floor of zero gives "-" too, which avoids dividing by it. 2600 against 2000 gives "1.30x".
std::string ratioText(std::optional<double> value, std::optional<double> floor) {
    if (!value || !floor || *floor <= 0) return "-";
    char s[32];
    std::snprintf(s, sizeof s, "%.2fx", *value / *floor);
    return s;
}

// An empty optional means the figure has no target and is merely reported; it does not mean that
// the measurement is missing. Callers with a target pass false for a missing value, which gives
// FAIL.
std::string verdict(std::optional<bool> pass) {
    return !pass ? "report" : *pass ? "PASS" : "FAIL";
}

}  // namespace

// The exit status is 2 for too few arguments and 0 otherwise, even when rows say FAIL, so a script
// has to read the result column.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: kestrum_bench_report MICRO.json STARTUP.json WINDOW.json\n");
        return 2;
    }
    const auto micro = microFigures(readJson(argv[1]));
    const json startup = readJson(argv[2]);
    const json window = readJson(argv[3]);
    std::vector<Row> rows;
    std::vector<std::string> notes;
    const std::string missing = "missing";

    // The name must match the run name exactly, including suffixes such as "/6" or "/manual_time";
    // otherwise the figure is treated as not measured.
    auto ns = [&](const std::string& name) -> std::optional<double> {
        auto it = micro.find(name);
        return it == micro.end() ? std::nullopt : std::optional<double>(it->second.ns);
    };
    auto counter = [&](const std::string& name, const std::string& key) -> std::optional<double> {
        auto it = micro.find(name);
        if (it == micro.end() || !it->second.counters.contains(key)) return std::nullopt;
        return it->second.counters[key].get<double>();
    };
    auto show = [&](std::optional<double> v) { return v ? duration(*v) : missing; };
    // A timed figure against its floor, with a target on the ratio, on the value, or none.
    auto timed = [&](const std::string& figure, std::optional<double> value, std::optional<double> floor,
                     const std::string& floorName, std::optional<double> maxRatio,
                     std::optional<double> maxNs) {
        // Stays empty when neither limit is given, which verdict() turns into "report". If both
        // are given, the ratio limit is used and maxNs is ignored.
        std::optional<bool> pass;
        std::string target = "-";
        if (maxRatio) {
            // The limit itself passes here, unlike the strict time limit below. With a floor of 10
            // ms and a ratio of 1.3, 12.9 ms passes and 13.1 ms fails. A missing value or floor
            // fails, so a benchmark that did not run can't pass unnoticed.
            target = "<= " + number(*maxRatio, "x") + " floor";
            if (value && floor)
                pass = *value <= *maxRatio * *floor;
            else
                pass = false;
        } else if (maxNs) {
            target = "< " + duration(*maxNs);
            pass = value && *value < *maxNs;
        }
        rows.push_back({figure, show(value), floorName + " " + show(floor), ratioText(value, floor), target,
                        verdict(pass)});
    };

    // Start-up and memory, from whole processes.
    if (startup.contains("startup_ms")) {
        // timed() takes nanoseconds, hence the factor 1e6 on milliseconds. The floor and memory
        // keys are read without a check, relying on kestrum_startup writing them all in the same
        // object as startup_ms.
        const double ms = startup["startup_ms"].get<double>() * 1e6,
                     floorMs = startup["floor_ms"].get<double>() * 1e6;
        timed("start-up to first frame (headless, real lists, median of " +
                  std::to_string(startup.value("runs", 0)) + ")",
              ms, floorMs, "floor program", 1.3, std::nullopt);
        const double mb = startup["startup_peak_kb"].get<double>() / 1024.0;
        const double floorMb = startup["floor_peak_kb"].get<double>() / 1024.0;
        rows.push_back({"peak resident memory (headless, real lists)", number(mb, " MB"),
                        "floor program " + number(floorMb, " MB"), ratioText(mb, floorMb), "<= 15 MB",
                        verdict(mb <= 15)});
    } else {
        // This one failing row stands in for both the start-up and the memory row.
        rows.push_back({"start-up to first frame", missing, "-", "-", "<= 1.3x floor", "FAIL"});
    }

    {
        // Value and floor are counters of the same benchmark entry, in milliseconds, so the
        // entry's own real_time plays no part in this row.
        auto value = counter("BM_LoadLists/manual_time", "median_ms");
        auto floor = counter("BM_LoadLists/manual_time", "floor_median_ms");
        timed("loading and normalising both lists (paired medians)",
              value ? std::optional<double>(*value * 1e6) : std::nullopt,
              floor ? std::optional<double>(*floor * 1e6) : std::nullopt, "read+split", 1.5, std::nullopt);
    }
    for (int size = 6; size <= 9; ++size) {
        const std::string n = std::to_string(size);
        timed("candidate list, size " + n, ns("BM_BuildCandidates/" + n), ns("BM_FloorCandidates/" + n),
              "counting scan", std::nullopt, std::nullopt);
    }
    timed("EstDansDico, word not in list", ns("BM_EstDansDico"), ns("BM_FloorLookup"), "scan of views",
          std::nullopt, std::nullopt);
    timed("WordManager (with its log lines)", ns("BM_WordManager"), ns("BM_FloorScore"), "bare scoring",
          std::nullopt, std::nullopt);
    // The 2e6 passed below is a limit of 2 ms on the value itself; the ratio to raw SQLite is
    // shown but not judged. The key count only goes into the label, as "?" when absent.
    for (int size : {6, 9}) {
        const std::string n = std::to_string(size);
        auto value = counter("BM_SaveGridODay/" + n + "/manual_time", "median_ms");
        auto floor = counter("BM_FloorSqliteTransaction/" + n + "/manual_time", "median_ms");
        auto keys = counter("BM_SaveGridODay/" + n + "/manual_time", "keys");
        timed("SaveGridODay + commit, size " + n + " (" + (keys ? number(*keys, "") : std::string("?")) +
                  " keys, one transaction, median)",
              value ? std::optional<double>(*value * 1e6) : std::nullopt,
              floor ? std::optional<double>(*floor * 1e6) : std::nullopt, "raw SQLite txn", std::nullopt,
              2e6);
    }
    {
        // The slowest save shows the WAL checkpoints that SQLite runs inside a commit now and then.
        auto slowest = counter("BM_SaveGridODay/6/manual_time", "slowest_ms");
        rows.push_back({"SaveGridODay + commit, size 6, slowest of the run",
                        slowest ? duration(*slowest * 1e6) : missing, "-", "-", "-", "report"});
    }
    // These rows use the entry's time rather than a counter, and the same counting-scan floor as
    // the candidate lists of that size.
    for (int size : {6, 9}) {
        const std::string n = std::to_string(size);
        timed("LoadGridODay + commit, size " + n + " (after ResetGame)", ns("BM_LoadGridODay/" + n),
              ns("BM_FloorCandidates/" + n), "counting scan", std::nullopt, std::nullopt);
    }
    // The limit is 1e3 ns, shown as "< 1.00 us". The clock read gives only a sense of scale.
    timed("frame of the main screen at rest", ns("BM_FrameAtRest"), ns("BM_FloorClockRead"), "clock read",
          std::nullopt, 1e3);
    {
        auto allocs = counter("BM_FrameAtRest", "allocs_per_frame");
        // The count is compared with exactly zero, so an average of 0.01 allocations per frame
        // fails. A missing counter fails as well.
        rows.push_back({"allocations per frame at rest", allocs ? number(*allocs, "") : missing, "0", "-",
                        "= 0", verdict(allocs && *allocs == 0)});
    }
    timed("App::animating() at rest", ns("BM_AnimatingAtRest"), ns("BM_FloorClockRead"), "clock read",
          std::nullopt, std::nullopt);
    // The floor here is the frame at rest measured above, so the ratio shows what the reveal adds
    // to an ordinary frame.
    timed("frame during a reveal (mean)", ns("BM_FrameDuringReveal/manual_time"), ns("BM_FrameAtRest"),
          "frame at rest", std::nullopt, std::nullopt);
    {
        auto allocs = counter("BM_FrameDuringReveal/manual_time", "allocs_per_frame");
        auto worst = counter("BM_FrameDuringReveal/manual_time", "worst_us");
        rows.push_back({"frame during a reveal: allocations, slowest frame",
                        (allocs ? number(*allocs, " allocs") : missing) + ", " +
                            (worst ? duration(*worst * 1e3) : missing),
                        "-", "-", "-", "report"});
    }
    timed("loading the main screen's layout", ns("BM_LoadLayout"), ns("BM_FloorParseLayout"),
          "read+JSON parse", std::nullopt, std::nullopt);
    // Shares its floor with the row before, so the two ratios can be compared directly.
    timed("loading the main screen's layout anew (a process's first)", ns("BM_ParseLayoutAnew"),
          ns("BM_FloorParseLayout"), "read+JSON parse", std::nullopt, std::nullopt);
    timed("reading the main screen's scene view", ns("BM_ReadScene"), ns("BM_FloorPlaceScene"),
          "placement alone", std::nullopt, std::nullopt);

    {
        // The whole analysis of a lost game, against colouring every pair once; both targets hold.
        const std::string name = "BM_AnalyseLostGame";
        auto value = ns(name), floor = ns("BM_FloorColourEveryPair");
        auto candidates = counter(name, "candidates");
        // timed() judges a single limit, so this row is built by hand. Which limit bites depends
        // on the floor: at 0.3 s the ratio allows 0.36 s, while at 0.45 s it would allow 0.54 s
        // and the cap of 0.5 s decides.
        const bool pass = value && floor && *value <= 1.2 * *floor && *value <= 0.5e9;
        // The candidate count is printed as a whole number, since number() would shorten four
        // digits to an exponent.
        rows.push_back({"analysis of a lost 9-letter game, " +
                            (candidates ? std::to_string(static_cast<int>(*candidates)) : std::string("?")) +
                            " candidates, step by step",
                        show(value), "colour every pair " + show(floor), ratioText(value, floor),
                        "<= 1.2x floor, <= 0.5 s", verdict(pass)});
        auto slowest = counter(name, "slowest_step_us");
        // The counter is in microseconds: 2000 is the 2 ms of the target, and the factor 1e3 gives
        // duration() its nanoseconds.
        rows.push_back({"analysis: slowest step", slowest ? duration(*slowest * 1e3) : missing, "-", "-",
                        "< 2 ms (a frame's share)", verdict(slowest && *slowest < 2000)});
        timed("every pair through the plain two-pass scoring (for scale)", ns("BM_ScoreEveryPairOneByOne"),
              floor, "colour every pair", std::nullopt, std::nullopt);
    }

    if (window.value("available", false)) {
        // The default of 100 makes an absent figure fail the limit instead of passing it.
        const double cpu = window.value("rest_cpu_percent", 100.0);
        rows.push_back({"window at rest: CPU over 10 s", number(cpu, " %"), "-", "-", "< 1 % of a core",
                        verdict(cpu < 1)});
        rows.push_back({"window during a reveal: frame cadence",
                        window.value("reveal_cadence", std::string("n/a")), "-", "-", "a frame every refresh",
                        "report"});
    } else {
        // An unreadable WINDOW file also ends up here, with the default reason. Figures that could
        // not be measured get "n/a" instead of FAIL, and the reason is printed below the table.
        const std::string why = window.value("reason", std::string("no window front-end"));
        rows.push_back(
            {"window at rest: CPU over 10 s", "n/a", "-", "-", "< 1 % of a core", "n/a (see below)"});
        rows.push_back({"window during a reveal: frame cadence", "n/a", "-", "-", "a frame every refresh",
                        "n/a (see below)"});
        notes.push_back("window figures: not measured: " + why);
    }

    // Widths count bytes, so a cell with non-ASCII text would be padded too little.
    std::vector<std::size_t> width(6, 0);
    const Row header{"figure", "value", "floor", "ratio", "target", "result"};
    auto measure = [&](const Row& r) {
        const std::string* cells[] = {&r.figure, &r.value, &r.floor, &r.ratio, &r.target, &r.result};
        for (std::size_t i = 0; i < 6; ++i) width[i] = std::max(width[i], cells[i]->size());
    };
    // The header and every row must be measured before anything is printed: print subtracts a
    // cell's size from its column's width, and that unsigned difference would wrap if the width
    // were smaller.
    measure(header);
    for (const Row& r : rows) measure(r);
    auto print = [&](const Row& r) {
        const std::string* cells[] = {&r.figure, &r.value, &r.floor, &r.ratio, &r.target, &r.result};
        std::string line = "|";
        for (std::size_t i = 0; i < 6; ++i)
            line += " " + *cells[i] + std::string(width[i] - cells[i]->size(), ' ') + " |";
        std::puts(line.c_str());
    };
    print(header);
    std::string rule = "|";
    // The extra 2 covers the space that print puts on either side of a cell, so the rule lines up
    // with the rows.
    for (std::size_t w : width) rule += std::string(w + 2, '-') + "|";
    std::puts(rule.c_str());
    for (const Row& r : rows) print(r);
    for (const std::string& note : notes) std::printf("\n%s\n", note.c_str());
    return 0;
}
