// kestrum: the command line, then the chosen front-end.

#include <CLI/CLI.hpp>
#include <iostream>

#include "frontends/frontend.h"

#if KESTRUM_HAS_SDL
#include "app/window_module.h"
#endif

// Turns the command line into one LaunchOptions value and hands it to a single front-end, whose
// return value becomes the exit code. Options whose absence must be told apart are parsed into
// locals first and copied over only when given, so the defaults in LaunchOptions otherwise stand.
// Each branch sets the front-end's traits before running it, since the run function receives
// nothing but the options.
int main(int argc, char** argv) {
    using namespace kestrum;
    CLI::App cli{"Kestrum: find the hidden French word in six tries."};
    LaunchOptions options;
    // Negative means "not given": the option's check refuses negative numbers, so --ad-delay 0
    // still gets through as a real delay.
    double adDelay = -1;
    cli.add_option("--frontend", options.frontend,
                   "headless, sdl or tty (default: sdl with a display, else tty)")
        ->check(CLI::IsMember({"headless", "sdl", "tty"}));
    cli.add_option("--data-dir", options.dataDir, "where the settings store and the log live")
        ->default_str("$XDG_DATA_HOME/kestrum");
    cli.add_option("--resources", options.resources, "the game data (word lists, layouts, font)");
    cli.add_option("--screen", options.screen, "the screen to open")->default_str("the main screen");
    cli.add_option("--script", options.script, "headless commands, FILE or - for standard input")
        ->default_str("-");
    cli.add_flag("--editor", options.editor, "behave as inside the editor: sharing only copies");
    cli.add_option("--log", options.logFile, "log file, or - for standard error")
        ->default_str("kestrum.log in the data directory");
    cli.add_option("--start-tick", options.startTick,
                   "first tick count of the headless clock (seeds the draw)");
    std::string date;
    cli.add_option("--date", date,
                   "local date of the headless clock, YYYY-MM-DD (default: today where TZ says)")
        ->check([](const std::string& text) {
            // CLI11 reads an empty string as acceptance and anything else as the error message to
            // show.
            return parseIsoDate(text) ? std::string() : "not a date YYYY-MM-DD: " + text;
        });
    std::string challenge;
    cli.add_option("--defi", challenge, "opens a friend's challenge: the code they sent");
    cli.add_option("--ad-delay", adDelay, "seconds an advertisement takes to load")
        ->check(CLI::NonNegativeNumber);
    std::string adUnit;
    cli.add_option("--ad-unit", adUnit,
                   "advertisement unit of both screens (kestrum-house/NAME: the house advertisement)");
    cli.set_version_flag("--version", std::string("kestrum ") + KESTRUM_VERSION);
    // The macro returns from main on a parse error, and also after --help or --version, so the
    // code below sees only checked values.
    CLI11_PARSE(cli, argc, argv);
    if (adDelay >= 0) options.adDelay = adDelay;
    if (!adUnit.empty()) options.adUnit = adUnit;
    if (!date.empty()) options.date = parseIsoDate(date);
    // As a page address's "#defi=CODE" would: the main screen checks the code.
    if (!challenge.empty()) options.link = "defi=" + challenge;

    // && binds tighter than ?:, so sdl needs both a display and a build that has it.
    if (options.frontend.empty()) options.frontend = displayAvailable() && KESTRUM_HAS_SDL ? "sdl" : "tty";
    if (options.frontend == "headless") {
        options.traits = kHeadlessFrontEnd;
        return runHeadless(options);
    }
#if KESTRUM_HAS_SDL
    if (options.frontend == "sdl") {
        options.traits = kWindowFrontEnd;
        return runWindowModule(options);
    }
#endif
#if KESTRUM_HAS_TTY
    if (options.frontend == "tty") {
        options.traits = kTerminalFrontEnd;
        return runTty(options);
    }
#endif
    // Reached when the name is valid but its branch was compiled out, such as --frontend sdl with
    // KESTRUM_HAS_SDL at 0.
    std::cerr << "kestrum: this build has no " << options.frontend << " front-end\n";
    return 1;
}
