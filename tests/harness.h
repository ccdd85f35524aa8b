#pragma once
// A whole game on the headless host for tests: in-memory store, virtual clock, recording services.
// Screens are built from their real layouts; word lists come from a fixture directory or data/.

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "frontends/common/session.h"
#include "frontends/headless/headless.h"
#include "platform/assembly.h"
#include "platform/scroll_view.h"
#include "platform/text_input.h"
#include "screens/common/store_keys.h"
#include "screens/registry.h"

namespace kestrum::testing {

inline std::string sourceData() {
    return KESTRUM_SOURCE_DATA_DIR;
}

// A resource directory made of data/ (layouts, fonts, settings, the daily schedule) with word lists
// of the test's own, and a schedule and a spelling table of its own when `schedule` and `accents`
// are not empty.
class FixtureResources {
public:
    FixtureResources(const std::string& hidden, const std::string& guesses, const std::string& schedule = "",
                     const std::string& accents = "") {
        namespace fs = std::filesystem;
        static int counter = 0;
        dir_ = (fs::temp_directory_path() /
                ("kestrum-fixture-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                   .string();
        // A run that was killed leaves its directory behind, and a later process may get its pid.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::create_directory_symlink(sourceData() + "/layouts", dir_ + "/layouts");
        fs::create_directory_symlink(sourceData() + "/fonts", dir_ + "/fonts");
        fs::copy_file(sourceData() + "/settings.json", dir_ + "/settings.json");
        if (schedule.empty()) {
            // As many days as the shipped schedule, each the next of the test's hidden words of a
            // grid's size: the start-up requires every day's word to be a guess.
            std::ofstream(dir_ + "/dicoJour", std::ios::binary) << scheduleOf(hidden);
        } else {
            std::ofstream(dir_ + "/dicoJour", std::ios::binary) << schedule;
        }
        if (accents.empty()) {
            fs::copy_file(sourceData() + "/dicoAccents", dir_ + "/dicoAccents");
        } else {
            std::ofstream(dir_ + "/dicoAccents", std::ios::binary) << accents;
        }
        std::ofstream(dir_ + "/dicoDeviner", std::ios::binary) << hidden;
        std::ofstream(dir_ + "/dicoProposer", std::ios::binary) << guesses;
    }
    ~FixtureResources() { std::filesystem::remove_all(dir_); }
    const std::string& dir() const { return dir_; }

private:
    static std::string scheduleOf(const std::string& hidden) {
        std::vector<std::string> words;
        std::istringstream lines(hidden);
        for (std::string line; std::getline(lines, line);)
            if (line.size() >= 6 && line.size() <= 9) words.push_back(line);
        std::ifstream shipped(sourceData() + "/dicoJour", std::ios::binary);
        std::string out, line;
        for (std::size_t day = 0; std::getline(shipped, line) && !words.empty(); ++day)
            out += words[day % words.size()] + "\n";
        return out;
    }

    std::string dir_;
};

// Every text of the shipped layouts, for the checks of what the front-ends can draw.
inline std::vector<std::string> layoutTexts() {
    std::vector<std::string> out;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& objects) {
        for (const auto& o : objects) {
            if (o.contains("text") && o["text"].contains("text"))
                out.push_back(o["text"]["text"].get<std::string>());
            if (o.contains("children")) walk(o["children"]);
        }
    };
    for (const char* screen : {"SampleScene", "Tuto", "Practice"}) {
        std::ifstream in(sourceData() + "/layouts/" + screen + ".json");
        walk(nlohmann::json::parse(in).at("objects"));
    }
    // The words each front-end puts in place of the `{name}`s of those texts.
    for (const std::string& words : allWordings(sourceData() + "/" + kWordingFile).take())
        out.push_back(words);
    return out;
}

// Every text of screens/common/texts.h, read from its source so that no text can be left out: each
// string literal outside a comment, its escapes (\uXXXX, \n, \", \\) decoded. Formats keep their
// `{name}`s.
inline std::vector<std::string> codeTexts() {
    std::ifstream in(sourceData() + "/../screens/common/texts.h");
    const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> out;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source.compare(i, 2, "//") == 0) {
            i = source.find('\n', i);
            if (i == std::string::npos) break;
        } else if (source[i] == '"') {
            std::u32string text;
            for (++i; i < source.size() && source[i] != '"'; ++i) {
                if (source[i] != '\\') {
                    text += decodeUtf8At(source, i);
                    --i;  // decodeUtf8At moved past the character
                    continue;
                }
                const char e = source[++i];
                if (e == 'u') {
                    text += static_cast<char32_t>(std::stoul(source.substr(i + 1, 4), nullptr, 16));
                    i += 4;
                } else {
                    text += e == 'n' ? U'\n' : static_cast<char32_t>(e);
                }
            }
            out.push_back(encodeUtf8(text));
        }
    }
    return out;
}

// Hidden words of every size, with the guesses the tests type.
inline const char* kHidden = "MAISON\nBONJOUR\nMONTAGNE\nCROCODILE\n";
inline const char* kGuesses =
    "MAISON\nMARCHE\nMOUTON\nMIMOSA\nMAMMMM\nMAISONS\nBONJOUR\nBLONDIR\nBOURSES\nBONHEUR\nBALCONS\n"
    "MONTAGNE\nMOUCHOIR\nCROCODILE\nCHOCOLATS\nMARRON\nMELONS\nMOINES\nMOTEUR\n";

class Game {
public:
    explicit Game(const std::string& resources = sourceData(), double adDelay = 5)
        : Game(resources, settingsOf(resources, adDelay)) {}
    // A game on settings already read (the fuzz targets read the file once a process), and on word
    // lists already read when `lists` is given (kept for the process, as the browser's page keeps
    // them); else it reads its own.
    Game(const std::string& resources, GameSettings settings, std::shared_ptr<KeptObjects> kept = nullptr)
        : platform_(FrontEndServices{clock, clipboard, urls}, keptLines(), resources, std::move(settings),
                    std::make_unique<MemoryStore>(), /*editor=*/false, std::move(kept)),
          store(static_cast<MemoryStore&>(platform_.store())),
          log(platform_.log()),
          registry_(gameScreens()) {}

    // The settings file as read; a test may change it before `start`.
    GameSettings& settings() { return platform_.settings(); }
    // The platform, for an App of a test's own screens.
    Platform& platform() { return platform_.platform(); }
    // The front-end whose words the texts take (platform/wording.h).
    std::string wordingKind = Wording::kWindow;
    // The front-end's words when already read; without them `start` reads them for wordingKind.
    std::optional<Wording> wording;
    // The house advertisements on both screens, as a demo configures them; the shipped settings
    // leave the units empty. Call before `start`.
    void useHouseAdvertisements() {
        settings().mainInterstitialUnit = "kestrum-house/main-interstitial";
        settings().practiceInterstitialUnit = "kestrum-house/test-interstitial";
    }
    // Behave as inside the editor (sharing only copies).
    void setEditor(bool editor) { platform_.platform().editor = editor; }

    // Starts a screen; with `firstOpenDone` the main screen stays (no tutorial switch).
    Status start(const std::string& screen, bool firstOpenDone = true) {
        if (firstOpenDone && !store.has(keys::kFirstOpen)) store.setInt(keys::kFirstOpen, 1);
        app_ = std::make_unique<App>(platform_.platform(), registry_);
        if (wording)
            app_->setWording(*wording);
        else if (auto read = loadWording(platform_.resources().pathOf(kWordingFile), wordingKind); read)
            app_->setWording(read.take());
        commands_ = std::make_unique<Commands>(*app_);
        world_ = std::make_unique<HeadlessWorld>(HeadlessWorld{
            *app_, clock, clipboard, urls, platform_.share(), platform_.ads(), log, *commands_});
        Status s = app_->start(screen);
        if (s) app_->focus(true);
        return s;
    }
    void restart(const std::string& screen = "SampleScene") {
        world_.reset();
        commands_.reset();
        app_.reset();
        (void)start(screen);
    }

    App& app() { return *app_; }
    // The commands of a player's keyboard and pointer (platform/commands.h).
    Commands& commands() { return *commands_; }
    App::Press press(const std::string& name) { return app_->press(name); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) (void)stepFrame(*world_);
    }
    void wait(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }
    // Presses each letter's key and steps one frame after it.
    void type(const std::string& letters) {
        for (char c : letters) {
            press(std::string(1, c));
            frames(1);
        }
    }
    // Types a word after the given first letter, presses Ok and waits for the reveal to end.
    void play(const std::string& word) {
        type(word.substr(1));
        press("Ok");
        wait(0.4 * static_cast<double>(word.size()) + 0.1);
    }
    nlohmann::json dump() { return dumpState(*world_); }
    // The world a headless script runs in.
    HeadlessWorld& world() { return *world_; }
    UiObject* object(const std::string& name) { return app_->tree()->findAny(name); }
    std::string sprite(const std::string& name) {
        UiObject* o = object(name);
        return o && o->image ? o->image->sprite : "";
    }
    std::string text(const std::string& name) {
        UiObject* o = object(name);
        const TextPart* t = o ? o->label() : nullptr;
        return t ? t->text : "";
    }
    template <typename T>
    T& screen() {
        return *dynamic_cast<T*>(app_->screen());
    }

    const AdCounts& ads_counts() { return platform_.ads().counts(); }

    // What the headless front-end lends the platform.
    ManualClock clock;
    MemoryClipboard clipboard;
    RecordingUrlOpener urls;

private:
    static std::unique_ptr<Log> keptLines() {
        auto log = std::make_unique<Log>();
        log->keepLines(true);
        return log;
    }

public:
    // The settings file of `resources`, with the advertisements loading in `adDelay` seconds.
    static GameSettings settingsOf(const std::string& resources, double adDelay) {
        GameSettings settings = loadGameSettings(TextResources(resources).pathOf("settings.json")).take();
        settings.adLoadSeconds = adDelay;
        return settings;
    }

private:
    PlatformAssembly platform_;

public:
    MemoryStore& store;
    Log& log;

private:
    ScreenRegistry registry_;
    std::unique_ptr<App> app_;
    std::unique_ptr<Commands> commands_;
    std::unique_ptr<HeadlessWorld> world_;
};

}  // namespace kestrum::testing
