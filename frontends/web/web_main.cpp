// The browser front-end: the game compiled to WebAssembly, driven by the page's scripts (site/*.js).
// The page fetches the data into the in-memory file system, then calls these functions: open the
// session, report focus, feed pointer and key input, step a frame at each animation frame while
// something moves, and read back the scene it draws as HTML elements. Services (storage, the share
// sheet, the clipboard, links) are the page's, called back through the functions of `Module`.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "frontends/common/loop.h"
#include "frontends/web/web_fields.h"
#include "frontends/web/web_input.h"
#include "frontends/web/web_lists.h"
#include "frontends/web/web_scene.h"
#include "frontends/web/web_store.h"
#include "platform/json_reader.h"

// clang-format off
EM_JS(int, kestrum_js_store_write, (const char* text), {
    return Module.kestrumStoreWrite(UTF8ToString(text)) ? 1 : 0;
});
EM_JS(void, kestrum_js_share, (const char* subject, const char* text, const char* title), {
    Module.kestrumShare(UTF8ToString(subject), UTF8ToString(text), UTF8ToString(title));
});
EM_JS(void, kestrum_js_copy, (const char* text), {
    Module.kestrumCopy(UTF8ToString(text));
});
EM_JS(int, kestrum_js_open, (const char* url), {
    return Module.kestrumOpen(UTF8ToString(url)) ? 1 : 0;
});
// The page's local date and time, from the page's own clock: the C library's localtime asks for
// the time zone's names first, which costs the first board the browser's whole time zone data.
EM_JS(int, kestrum_js_local_date, (), {
    const now = new Date();
    return now.getFullYear() * 10000 + (now.getMonth() + 1) * 100 + now.getDate();
});
EM_JS(int, kestrum_js_local_seconds, (), {
    const now = new Date();
    return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds();
});
// Until the page's local date changes: the Date of tomorrow at 00:00 follows the time zone's
// clock changes (a skipped midnight is the instant the clocks jump).
EM_JS(int, kestrum_js_seconds_to_midnight, (), {
    const now = new Date();
    const next = new Date(now.getFullYear(), now.getMonth(), now.getDate() + 1);
    return Math.max(1, Math.ceil((next.getTime() - now.getTime()) / 1000));
});
EM_JS(void, kestrum_js_want, (const char* list, int size, int letter), {
    if (Module.kestrumWant) Module.kestrumWant(UTF8ToString(list), size, letter);
});
EM_JS(void, kestrum_js_used, (const char* list, int size, int letter), {
    if (Module.kestrumUsed) Module.kestrumUsed(UTF8ToString(list), size, letter);
});
// clang-format on

namespace kestrum::web {
namespace {

// The page's clock: set once per frame from the animation frame's time stamp. A seed given by the
// page's address (?tick=N) seeds every draw alike, as the real time of a tap cannot be replayed.
class PageClock final : public Clock {
public:
    PageClock(std::uint32_t startTick, bool fixed) : startTick_(startTick), fixed_(fixed) {}
    double now() const override { return now_; }
    std::uint32_t tickCount() const override {
        if (fixed_) return startTick_;
        return startTick_ + static_cast<std::uint32_t>(now_ * 1000.0 + 0.5);
    }
    LocalDate today() const override {
        const int date = kestrum_js_local_date();
        return {date % 100, date / 100 % 100, date / 10000};
    }
    int secondsIntoDay() const override { return std::clamp(kestrum_js_local_seconds(), 0, 86399); }
    int secondsToMidnight() const override {
        return std::clamp(kestrum_js_seconds_to_midnight(), 1, 2 * 86400);
    }
    void set(double now) { now_ = now; }

private:
    std::uint32_t startTick_;
    bool fixed_;
    double now_ = 0;
};

class PageClipboard final : public Clipboard {
public:
    void set(const std::string& text) override {
        text_ = text;
        kestrum_js_copy(text.c_str());
    }
    std::string get() const override { return text_; }

private:
    std::string text_;
};

class PageUrls final : public UrlOpener {
public:
    bool open(const std::string& url) override { return kestrum_js_open(url.c_str()) != 0; }
};

// The page as a front-end: the page's script owns the loop (one animation frame at a time) and
// calls the entry points below, which hand its input to the game and step the loop's frames.
class PageFrontEnd final : public FrontEnd {
public:
    PageFrontEnd(std::uint32_t startTick, bool fixedTick) : clock(startTick, fixedTick) {}

    HostServices services() override {
        HostServices host{clock, clipboard, urls, kBrowserFrontEnd};
        host.defaultShareLink = shareLink;
        host.systemLight = systemLight;
        host.kept = kept;
        host.openStore = openStore;
        return host;
    }

    void prepare(Session& session) override {
        // The log is kept in memory and handed to the page once a frame (kestrum_log): a call into
        // the page per line costs more than the frame itself.
        session.log().toStderr(false);
        session.log().keepLines(true);
        session.share().setSender([](const ShareRequest& r) {
            kestrum_js_share(r.subject.c_str(), r.text.c_str(), r.title.c_str());
        });
    }

    Status open(Session& session) override {
        input = std::make_unique<Input>(session.app());
        return {};
    }

    std::optional<ScreenShape> screenShape() override { return shape; }

    // The page's events come through the entry points, never through here.
    Polled poll(double) override { return {}; }

    void draw(const Scene& scene) override {
        const int held = scene.find(input->held());
        drawn =
            sceneJson(scene, held >= 0 ? scene.nodes[static_cast<std::size_t>(held)].id : std::string_view());
    }

    PageClock clock;
    PageClipboard clipboard;
    PageUrls urls;
    std::string shareLink;
    bool systemLight = false;
    std::shared_ptr<KeptObjects> kept;
    std::function<Result<std::unique_ptr<SettingsStore>>(const std::string&)> openStore;
    ScreenShape shape;
    std::unique_ptr<Input> input;
    std::string drawn;  // the scene of the last frame, as kestrum_scene gives it
};

struct Game {
    Game(std::uint32_t startTick, bool fixedTick) : page(startTick, fixedTick) {}
    PageFrontEnd page;
    Loop loop{page};
    std::string fields;
};

std::unique_ptr<Game> game;
std::string lastError;

// The page's word lists, kept from one opening of the game to the next.
PageLists pageLists;

// The page hears of a missing slice as soon as the start-up notes it (it fetches it while the
// start-up goes on), and of the slice of each grid built (it keeps the last ones for next time).
void listenToLists() {
    pageLists.onAsked([](const std::string& list, SliceKey key) {
        kestrum_js_want(list.c_str(), key.size, static_cast<unsigned char>(key.letter));
    });
    pageLists.onUsed([](const std::string& list, SliceKey key) {
        kestrum_js_used(list.c_str(), key.size, static_cast<unsigned char>(key.letter));
    });
}
std::string wantedSlices = "[]";
// While the game opens, its store writes are held: an opening that lacks slices is thrown away,
// and the opening after it, with the slices, writes the same.
bool opening = false;
std::optional<std::string> heldWrite;

int writeStore(const std::string& text) {
    if (opening) {
        heldWrite = text;
        return 1;
    }
    return kestrum_js_store_write(text.c_str());
}

// Ends an opening: the held write goes to the page when the game stays open, and nowhere when it
// does not.
void endOpening(bool stays) {
    opening = false;
    if (stays && heldWrite) (void)kestrum_js_store_write(heldWrite->c_str());
    heldWrite.reset();
}

}  // namespace
}  // namespace kestrum::web

using namespace kestrum;
using namespace kestrum::web;

namespace {

// Every entry point of the module stops a fault at the boundary: an exception out of the game
// (a screen, a routine, a loader) becomes the page's one message, and from then on every entry
// point does nothing and kestrum_frame reports the failure, so the page stops stepping frames.
bool faulted = false;

void fault(const char* what) {
    faulted = true;
    lastError = std::string("the game stopped on a fault: ") + what;
}

template <typename T, typename Body>
T guarded(T onFault, Body&& body) {
    if (faulted) return onFault;
    try {
        return body();
    } catch (const std::exception& e) {
        fault(e.what());
    } catch (...) {
        fault("an exception of no known type");
    }
    return onFault;
}

template <typename Body>
void guarded(Body&& body) {
    (void)guarded(0, [&] {
        body();
        return 0;
    });
}

}  // namespace

extern "C" {

// Opens the session from a JSON object: resources, dataDir, screen, startTick, fixedTick, shareLink,
// link (what follows the page address's "#"), slicedLists (the lists that come in slices:
// [{"path", "count"}]), systemLight (the page prefers light colours), screenWidth and screenHeight
// (the page's room for the game, which the canvas takes the shape of), store (the saved text, ""
// for none), storeLabel. Returns 0, or 1 with the message in kestrum_error().
EMSCRIPTEN_KEEPALIVE int kestrum_open(const char* optionsJson) {
    return guarded<int>(1, [&]() -> int {
        // Read without a document: the page's options are the first thing the game reads.
        std::optional<JsonReader> json;
        try {
            json.emplace(optionsJson);
        } catch (const JsonError&) {
        }
        if (!json || !json->root().isObject()) {
            lastError = "the page gave malformed options";
            return 1;
        }
        // A slice the start-up finds missing is fetched while it goes on; the opening after it has it.
        listenToLists();
        const JsonValue o = json->root();
        LaunchOptions options;
        float screenWidth = 0, screenHeight = 0;
        std::uint32_t startTick = 0;
        bool fixedTick = false;
        std::string saved, label, shareLink;
        bool systemLight = false;
        try {
            // A tick is a count of milliseconds modulo 2^32, as the page's `>>> 0` gives it.
            const double tick = o.valueOr("startTick", 0.0);
            startTick = tick >= 0 && tick < 4294967296.0 ? static_cast<std::uint32_t>(tick) : 0;
            fixedTick = o.valueOr("fixedTick", false);
            options.resources = o.valueOr("resources", "/data");
            options.dataDir = o.valueOr("dataDir", "/home");
            options.screen = o.valueOr("screen", "");
            shareLink = o.valueOr("shareLink", "");
            systemLight = o.valueOr("systemLight", false);
            options.link = o.valueOr("link", "");
            saved = o.valueOr("store", "");
            label = o.valueOr("storeLabel", "settings");
            if (const auto sliced = o.find("slicedLists"); sliced && sliced->isArray())
                for (const JsonValue list : sliced->elements())
                    if (list.isObject())
                        pageLists.expectInSlices(
                            list.valueOr("path", ""),
                            static_cast<std::size_t>(std::max(0.0, list.valueOr("count", 0.0))));
            screenWidth = o.valueOr("screenWidth", 0.0f);
            screenHeight = o.valueOr("screenHeight", 0.0f);
        } catch (const JsonError& e) {
            lastError = "the page gave malformed options: " + e.message;
            return 1;
        }
        game = std::make_unique<Game>(startTick, fixedTick);
        PageFrontEnd& page = game->page;
        page.shareLink = shareLink;
        page.systemLight = systemLight;
        page.shape = {screenWidth, screenHeight};
        page.openStore = [saved, label](const std::string&) {
            return openWebStore(label, saved, [](const std::string& text) { return writeStore(text) != 0; });
        };
        page.kept = pageLists.kept();
        options.logFile = "-";
        opening = true;
        if (Status st = game->loop.open(options); !st) {
            lastError = st.message();
            game.reset();
            endOpening(false);
            return 1;
        }
        // A start-up that asked for slices the page has not given is thrown away, store writes,
        // log and all; the page fetches them (kestrum_wanted) and opens the game again.
        wantedSlices = pageLists.takeMissing();
        if (wantedSlices != "[]") {
            game.reset();
            endOpening(false);
            return 2;
        }
        endOpening(true);
        return 0;
    });
}

// The list at `list` comes in slices and has `count` entries: called before the first opening, it
// lets the page hand the game the slices it expects the first grid to need (kestrum_add_slice)
// before the opening, so that one opening is enough when the guess was right.
EMSCRIPTEN_KEEPALIVE void kestrum_expect(const char* list, int count) {
    guarded([&] {
        listenToLists();
        pageLists.expectInSlices(list ? list : "", static_cast<std::size_t>(std::max(count, 0)));
    });
}

// The slices of the guess list the first board's grids will likely need, worked out before the
// opening as the start-up will (Session::firstGridWords: the main screen's first grid, the saved
// one or the word drawn with the page's `startTick`, then on a first visit the tutorial's, else the
// challenge of `link`). The store's text and the link are those the opening is given; the hidden
// words are read (and kept) from `resources`. [{"list", "size", "letter"}], "[]" when nothing can
// be guessed (a store or list the opening will refuse with its own message). A guess: the opening
// asks for what it lacks.
EMSCRIPTEN_KEEPALIVE const char* kestrum_guess_slices(const char* resources, const char* store,
                                                      double startTick, const char* link) {
    static std::string guess;
    guess = "[]";
    return guarded<const char*>("[]", [&]() -> const char* {
        const TextResources data(resources ? resources : "/data");
        const std::string guessList = data.pathOf("dicoProposer");
        const WordTable* sliced = sharedLists(*pageLists.kept()).find(guessList);
        if (!sliced || sliced->whole()) return guess.c_str();
        auto opened = openWebStore("", store ? store : "", [](const std::string&) { return true; });
        if (!opened) return guess.c_str();
        const SettingsStore& saved = *opened.value();
        auto hidden = sharedLists(*pageLists.kept()).load(data, "dicoDeviner");
        if (!hidden) return guess.c_str();
        std::vector<ListSlice> slices;
        for (const std::string& word : Session::firstGridWords(
                 saved, hidden.value(), static_cast<std::uint32_t>(startTick), link ? link : "")) {
            if (!word.empty())
                slices.push_back({guessList, SliceKey{static_cast<int>(word.size()), asciiUpper(word[0])}});
        }
        guess = slicesJson(slices);
        return guess.c_str();
    });
}

// The slices the last opening asked for, when it returned 2: [{"list", "size", "letter"}].
EMSCRIPTEN_KEEPALIVE const char* kestrum_wanted() {
    return wantedSlices.c_str();
}

// Gives the list at `list` its slice of `size` letters starting with the character `letter`, read
// from the file `slice` ("" for a slice the site does not have). Returns 0, or 1 with the message.
EMSCRIPTEN_KEEPALIVE int kestrum_add_slice(const char* list, int size, int letter, const char* slice) {
    return guarded<int>(1, [&]() -> int {
        if (Status s = pageLists.addSlice(list, SliceKey{size, static_cast<char>(letter)}, slice); !s) {
            lastError = s.message();
            return 1;
        }
        return 0;
    });
}

// The whole list at `list` has been written to its file: it is read, checked and put in place of
// its slices. Returns 0, or 1 with the message.
EMSCRIPTEN_KEEPALIVE int kestrum_complete(const char* list) {
    return guarded<int>(1, [&]() -> int {
        if (Status s = pageLists.complete(list); !s) {
            lastError = s.message();
            return 1;
        }
        return 0;
    });
}

EMSCRIPTEN_KEEPALIVE const char* kestrum_error() {
    return lastError.c_str();
}

// A link followed while the game runs, as the part after its "#" ("defi=CODE").
EMSCRIPTEN_KEEPALIVE void kestrum_link(const char* fragment) {
    guarded([&] {
        if (game) game->loop.app().openLink(fragment ? fragment : "");
    });
}

EMSCRIPTEN_KEEPALIVE void kestrum_focus(int focused) {
    guarded([&] {
        if (game) game->loop.focus(focused != 0);
    });
}

// One frame at `now` seconds: the next waiting press, then the game's step. Returns 0, or 1 when
// a screen could not start (message in kestrum_error()).
EMSCRIPTEN_KEEPALIVE int kestrum_frame(double now) {
    return guarded<int>(1, [&]() -> int {
        if (!game) return 1;
        game->page.clock.set(now);
        if (Status st = game->loop.frame(); !st) {
            lastError = st.message();
            return 1;
        }
        return 0;
    });
}

// Whether another frame is needed at once: something moves, a press waits, a drag is under way.
EMSCRIPTEN_KEEPALIVE int kestrum_busy() {
    return guarded<int>(0, [&]() -> int {
        if (!game) return 0;
        return game->loop.animating() || game->page.input->dragging();
    });
}

// Seconds until the game wants a frame at rest (midnight, a countdown's minute), or -1.
EMSCRIPTEN_KEEPALIVE double kestrum_wake_in() {
    return guarded<double>(-1.0, [&]() -> double {
        if (!game) return -1.0;
        return game->loop.restingWait();
    });
}

EMSCRIPTEN_KEEPALIVE const char* kestrum_scene() {
    return guarded<const char*>("", [&]() -> const char* {
        if (!game) return "";
        return game->page.drawn.c_str();
    });
}

// kind: 0 down, 1 move, 2 up, 3 cancel; x and y in canvas units.
EMSCRIPTEN_KEEPALIVE void kestrum_pointer(int kind, double x, double y, double ms, double unitsPerPixel) {
    guarded([&] {
        if (!game) return;
        Input& in = *game->page.input;
        in.setUnitsPerPixel(static_cast<float>(unitsPerPixel));
        static constexpr Command::Kind kinds[] = {Command::Kind::PointerDown, Command::Kind::PointerMove,
                                                  Command::Kind::PointerUp, Command::Kind::PointerCancel};
        in.pointer(kinds[kind >= 0 && kind < 3 ? kind : 3], static_cast<float>(x), static_cast<float>(y), ms);
    });
}

// The size of the page's room for the game (CSS pixels): the canvas takes its shape.
EMSCRIPTEN_KEEPALIVE void kestrum_screen(double width, double height) {
    guarded([&] {
        if (!game) return;
        game->page.shape = {static_cast<float>(width), static_cast<float>(height)};
    });
}

EMSCRIPTEN_KEEPALIVE void kestrum_key(const char* key) {
    guarded([&] {
        if (game) game->page.input->key(key);
    });
}

EMSCRIPTEN_KEEPALIVE void kestrum_activate(const char* name) {
    guarded([&] {
        if (game) game->page.input->activate(name);
    });
}

// The page is going away: what is pending reaches the store now.
EMSCRIPTEN_KEEPALIVE void kestrum_flush() {
    guarded([&] {
        if (game) game->loop.flush();
    });
}

// The screen and its controller's fields, as the headless front-end dumps them (for tests).
EMSCRIPTEN_KEEPALIVE const char* kestrum_fields() {
    return guarded<const char*>("", [&]() -> const char* {
        if (!game) return "";
        game->fields = web::fieldsJson(game->loop.app());
        return game->fields.c_str();
    });
}

// The log's lines since the last call, one a line ("" for none).
EMSCRIPTEN_KEEPALIVE const char* kestrum_log() {
    return guarded<const char*>("", [&]() -> const char* {
        static std::string text;
        text.clear();
        if (!game) return "";
        for (const std::string& line : game->loop.session().log().drain()) {
            text += line;
            text += '\n';
        }
        if (!text.empty()) text.pop_back();
        return text.c_str();
    });
}

EMSCRIPTEN_KEEPALIVE int kestrum_store_failing() {
    return guarded<int>(0, [&]() -> int { return game && game->loop.app().storeFailing() ? 1 : 0; });
}

}  // extern "C"
