// kestrum: the command line, then the chosen front-end.

#include <CLI/CLI.hpp>
#include <iostream>

#include "frontends/frontend.h"

#if KESTRUM_HAS_SDL
#include "app/window_module.h"
#endif

namespace {

// The front-ends of this build, as --frontend names them.
kestrum::FrontEndRegistry builtFrontEnds() {
    using namespace kestrum;
    FrontEndRegistry registry;
    registry.add("headless", makeHeadlessFrontEnd);
#if KESTRUM_HAS_SDL
    // The lambda drops the options, which the loader does not take, to fit the factory signature.
    // The module is loaded when this factory is called, so registering "sdl" costs a headless or
    // terminal run nothing.
    registry.add("sdl", [](const LaunchOptions&) { return loadWindowFrontEnd(); });
#endif
#if KESTRUM_HAS_TTY
    registry.add("tty", makeTerminalFrontEnd);
#endif
    return registry;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kestrum;
    // Built before the options because its names feed the --frontend check, and kept to the end of
    // main because the factory found below is a pointer obtained from it.
    const FrontEndRegistry frontEnds = builtFrontEnds();
    CLI::App cli{"Kestrum: find the hidden French word in six tries."};
    LaunchOptions options;
    // -1 means "not given": the option's check refuses negative numbers, so 0 remains a usable
    // delay.
    double adDelay = -1;
    cli.add_option("--frontend", options.frontend,
                   "headless, sdl or tty (default: sdl with a display, else tty)")
        ->check(CLI::IsMember(frontEnds.names()));
    // default_str only changes the help text; without the option, the field keeps the value
    // LaunchOptions gave it.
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
            // For CLI11 an empty string means the value is accepted, and other text is the error
            // shown.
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
    // The macro returns from main on a bad argument, and also after --help or --version, so
    // nothing below runs then.
    CLI11_PARSE(cli, argc, argv);
    if (adDelay >= 0) options.adDelay = adDelay;
    if (!adUnit.empty()) options.adUnit = adUnit;
    if (!date.empty()) options.date = parseIsoDate(date);
    // As a page address's "#defi=CODE" would: the main screen checks the code.
    if (!challenge.empty()) options.link = "defi=" + challenge;

    // "tty" is chosen here even if this build lacks it, for example with no display and no
    // terminal front-end; the lookup below then fails and the program exits with 1.
    if (options.frontend.empty())
        options.frontend = displayAvailable() && frontEnds.find("sdl") ? "sdl" : "tty";
    const FrontEndRegistry::Factory* make = frontEnds.find(options.frontend);
    if (!make) {
        std::cerr << "kestrum: this build has no " << options.frontend << " front-end\n";
        return 1;
    }
    const std::unique_ptr<FrontEnd> frontEnd = (*make)(options);
    // A null front-end ends with exit code 1; the window loader has already printed its reason.
    return frontEnd ? runLoop(*frontEnd, options) : 1;
}
