// Whole-process start-up: the headless game on the main screen with the real word lists, from
// exec until it has drawn its first frame and quit, timed run after run alternately with the floor
// program (read both lists, split them into lines). Peak resident memory comes from wait4.
//
//   kestrum_startup --game BIN --floor BIN --resources DIR --work DIR [--runs N]
//   kestrum_startup --preset-only STORE   (only writes the store the runs use, for window_figures.sh)
//
// Prints one JSON object: the medians, the peak resident memory of each, and the run count.

#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double ms = 0;
    long peakKb = 0;
    bool ok = false;
};

Run spawn(const std::vector<std::string>& args, const std::string& in, const std::string& out) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        struct rusage usage {};
        if (wait4(pid, &status, 0, &usage) == pid) {
            run.ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            run.peakKb = usage.ru_maxrss;
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

bool fail(const std::string& why) {
    std::fprintf(stderr, "kestrum_startup: %s\n", why.c_str());
    return false;
}

// A store in which the first launch is over, so the main screen stays instead of the tutorial.
// With `savedGrid`, the grid of six letters is a saved one whose hidden word is MAISON, so a
// script knows which rows the grid accepts (MARCHE is one).
bool presetStore(const std::string& path, bool savedGrid) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db,
                           "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, type TEXT, value);"
                           "INSERT OR REPLACE INTO settings VALUES('FirstOpen', 'int', 1);",
                           nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok && savedGrid)
        ok = sqlite3_exec(db,
                          "INSERT OR REPLACE INTO settings VALUES('Saved6', 'string', '01-01-2000');"
                          "INSERT OR REPLACE INTO settings VALUES('word6', 'string', 'MAISON');"
                          // A saved grid restores every tile's text: the first letter is one of them.
                          "INSERT OR REPLACE INTO settings VALUES('Button (0)6', 'string', 'M');",
                          nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--preset-only") return presetStore(argv[2], true) ? 0 : 1;
    std::string game, floor, resources, work;
    int runs = 31;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--game")
            game = argv[i + 1];
        else if (flag == "--floor")
            floor = argv[i + 1];
        else if (flag == "--resources")
            resources = argv[i + 1];
        else if (flag == "--work")
            work = argv[i + 1];
        else if (flag == "--runs")
            runs = std::max(1, std::atoi(argv[i + 1]));
    }
    if (game.empty() || floor.empty() || resources.empty() || work.empty()) {
        std::fprintf(stderr,
                     "usage: kestrum_startup --game BIN --floor BIN --resources DIR --work DIR [--runs N]\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const std::string dataDir = work + "/data";
    fs::create_directories(dataDir);
    if (!presetStore(dataDir + "/settings.sqlite3", false)) return 1;
    const std::string frameScript = work + "/frame.script";
    const std::string dumpScript = work + "/dump.script";
    std::ofstream(frameScript) << "frame\nquit\n";
    std::ofstream(dumpScript) << "frame\ndump\nquit\n";
    const std::string out = work + "/out.txt";

    const std::vector<std::string> gameArgs = {game,          "--frontend", "headless", "--data-dir", dataDir,
                                               "--resources", resources,    "--script", "-"};
    const std::vector<std::string> floorArgs = {floor, resources + "/dicoDeviner",
                                                resources + "/dicoProposer"};

    // The first run also checks that the game is where it should be: on the main screen.
    if (!spawn(gameArgs, dumpScript, out).ok) return fail("the game does not start: " + readAll(out)), 1;
    if (readAll(out).find("\"screen\":\"SampleScene\"") == std::string::npos)
        return fail("the game did not stay on the main screen"), 1;
    if (!spawn(floorArgs, frameScript, out).ok) return fail("the floor program failed"), 1;

    std::vector<double> gameMs, floorMs;
    long gamePeak = 0, floorPeak = 0;
    for (int i = 0; i < runs; ++i) {
        // The order turns every run, so neither side always follows the other.
        for (int k = 0; k < 2; ++k) {
            const bool gameTurn = (i + k) % 2 == 0;
            Run r = spawn(gameTurn ? gameArgs : floorArgs, frameScript, out);
            if (!r.ok) return fail(gameTurn ? "a game run failed" : "a floor run failed"), 1;
            (gameTurn ? gameMs : floorMs).push_back(r.ms);
            long& peak = gameTurn ? gamePeak : floorPeak;
            peak = std::max(peak, r.peakKb);
        }
    }
    std::printf(
        "{\"runs\": %d, \"startup_ms\": %.4f, \"floor_ms\": %.4f, \"startup_peak_kb\": %ld, "
        "\"floor_peak_kb\": %ld}\n",
        runs, median(gameMs), median(floorMs), gamePeak, floorPeak);
    return 0;
}
