// The same keys through the input path of every front-end: the headless script, the window's SDL
// events, the terminal's keys and the browser's key names. One table of sequences; each must leave
// the game in the state the case expects, and in the same state whichever front-end it came from.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/sdl/input.h"
#include "frontends/tty/controls.h"
#include "frontends/web/web_input.h"
#include "harness.h"
#include "platform/scroll_view.h"

namespace kestrum {
namespace {

using Kind = Command::Kind;
using testing::Game;

// (The terminal's q stands for Escape where no key takes it, so the letters typed under the
// overlays are X and Z.)

// One front-end's way in: letters typed within one frame, and the named keys.
class Path {
public:
    // Steps are replayed through a std::unique_ptr<Path>, so the destructor has to be virtual for
    // the derived path's input object to be destroyed with it.
    virtual ~Path() = default;
    // Takes capitals A to Z, the form in which the cases expect the row. The window, terminal and
    // browser paths send them on in lower case, as an unshifted keyboard would.
    virtual void letters(const std::string& letters) = 0;
    // Sends one press of a named key and steps no frame; the case's own Frames steps decide when
    // time passes.
    virtual void key(Kind kind) = 0;
};

// Turns each call into a one-line script run on the game's world. The world outlives the script,
// so successive calls go on from the same game state.
class HeadlessPath final : public Path {
public:
    explicit HeadlessPath(Game& game) : game_(game) {}
    void letters(const std::string& letters) override { run("keys " + letters); }
    void key(Kind kind) override {
        static const std::pair<Kind, const char*> names[] = {
            {Kind::Enter, "Enter"},     {Kind::Backspace, "Backspace"},
            {Kind::Escape, "Escape"},   {Kind::Left, "Left"},
            {Kind::Right, "Right"},     {Kind::Tab, "Tab"},
            {Kind::BackTab, "BackTab"}, {Kind::Up, "Up"},
            {Kind::Down, "Down"}};
        // A kind without a row in the table sends nothing and reports nothing. A case that uses a
        // new kind therefore needs it added here, in the terminal's and browser's tables and in
        // the window's switch.
        for (const auto& [k, name] : names)
            if (k == kind) run(std::string("key ") + name);
    }

private:
    void run(const std::string& line) {
        std::istringstream in(line + "\n");
        // The script's error text is kept apart from its output so that a failed line can be shown
        // with its reason.
        std::ostringstream out, err;
        // The script's end flushes the store, which changes nothing the cases read.
        EXPECT_EQ(runHeadlessScript(game_.world(), in, out, err), 0) << line << ": " << err.str();
    }
    Game& game_;
};

// Builds the SDL events by hand and gives them straight to the input object, so no window or SDL
// event queue takes part.
class WindowPath final : public Path {
public:
    explicit WindowPath(Game& game) : input_(game.app()) {}
    // All the letters travel in one text event, which is how several letters reach the window
    // within one frame.
    void letters(const std::string& letters) override {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::string lower;
        // The shift holds for A to Z alone: 'X' is 88, and 88 - 65 + 97 gives 120, 'x'.
        for (char c : letters) lower += static_cast<char>(c - 'A' + 'a');
        // The event's text is a fixed array. SDL_strlcpy ends it with a null and cuts what does
        // not fit, so a case's letters must stay shorter than the array.
        SDL_strlcpy(e.text.text, lower.c_str(), sizeof e.text.text);
        input_.handle(e);
    }
    void key(Kind kind) override {
        // Zeroing the whole event leaves the modifiers and the repeat flag clear, so each call
        // reads as a fresh, unmodified press unless a case below sets more.
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        switch (kind) {
            case Kind::Enter:
                e.key.keysym.sym = SDLK_RETURN;
                break;
            case Kind::Backspace:
                e.key.keysym.sym = SDLK_BACKSPACE;
                break;
            case Kind::Escape:
                e.key.keysym.sym = SDLK_ESCAPE;
                break;
            case Kind::Left:
                e.key.keysym.sym = SDLK_LEFT;
                break;
            case Kind::Right:
                e.key.keysym.sym = SDLK_RIGHT;
                break;
            case Kind::Up:
                e.key.keysym.sym = SDLK_UP;
                break;
            case Kind::Down:
                e.key.keysym.sym = SDLK_DOWN;
                break;
            case Kind::Tab:
                e.key.keysym.sym = SDLK_TAB;
                break;
            case Kind::BackTab:
                // SDL has no keycode for a backward Tab: it is the Tab key with a Shift bit in the
                // modifiers, and without that bit this case would repeat the one above.
                e.key.keysym.sym = SDLK_TAB;
                e.key.keysym.mod = KMOD_LSHIFT;
                break;
            default:
                // Returns before the event is handed over, so a kind with no keycode here sends
                // nothing rather than a key press with an empty symbol.
                return;
        }
        input_.handle(e);
    }

private:
    sdl::Input input_;
};

class TerminalPath final : public Path {
public:
    explicit TerminalPath(Game& game) : controls_(game.app()) {}
    void letters(const std::string& letters) override {
        // The terminal gets one Character key per letter, each a code point and not a byte of
        // text.
        for (char c : letters) controls_.key({tty::Key::Character, static_cast<char32_t>(c - 'A' + 'a')});
    }
    void key(Kind kind) override {
        static const std::pair<Kind, tty::Key> keys[] = {
            {Kind::Enter, tty::Key::Enter},     {Kind::Backspace, tty::Key::Backspace},
            {Kind::Escape, tty::Key::Escape},   {Kind::Left, tty::Key::Left},
            {Kind::Right, tty::Key::Right},     {Kind::Tab, tty::Key::Tab},
            {Kind::BackTab, tty::Key::BackTab}, {Kind::Up, tty::Key::Up},
            {Kind::Down, tty::Key::Down}};
        for (const auto& [k, key] : keys) {
            if (k == kind) {
                // The outcome tells whether the terminal's program goes on. None of the named keys
                // may end it, Escape included, or the rest of the steps would be meaningless.
                EXPECT_EQ(controls_.key({key}), tty::Controls::Outcome::Continue);
            }
        }
    }

private:
    tty::Controls controls_;
};

// Sends key names as strings, so one entry point receives both the letters and the named keys.
class BrowserPath final : public Path {
public:
    explicit BrowserPath(Game& game) : input_(game.app()) {}
    void letters(const std::string& letters) override {
        // One keydown a letter, as the page sends them, all before the next animation frame.
        for (char c : letters) input_.key(std::string(1, static_cast<char>(c - 'A' + 'a')));
    }
    void key(Kind kind) override {
        // The arrows carry the names browsers give them, unlike the headless script's "Left" or
        // "Up". Shift+Tab is spelled with its modifier in front, since a browser calls the key
        // itself "Tab" either way.
        static const std::pair<Kind, const char*> names[] = {
            {Kind::Enter, "Enter"},       {Kind::Backspace, "Backspace"}, {Kind::Escape, "Escape"},
            {Kind::Left, "ArrowLeft"},    {Kind::Right, "ArrowRight"},    {Kind::Tab, "Tab"},
            {Kind::BackTab, "Shift+Tab"}, {Kind::Up, "ArrowUp"},          {Kind::Down, "ArrowDown"}};
        for (const auto& [k, name] : names)
            if (k == kind) input_.key(name);
    }

private:
    web::Input input_;
};

struct NamedPath {
    const char* name;
    // Expects a game that has been started: three of the paths take game.app() in their
    // constructors, and the App exists from `start` on.
    std::function<std::unique_ptr<Path>(Game&)> make;
};
// The first entry is the reference the others are compared with. A new front-end added to this
// table goes through all the cases without further change.
const NamedPath kPaths[] = {
    {"headless", [](Game& g) { return std::make_unique<HeadlessPath>(g); }},
    {"window", [](Game& g) { return std::make_unique<WindowPath>(g); }},
    {"terminal", [](Game& g) { return std::make_unique<TerminalPath>(g); }},
    {"browser", [](Game& g) { return std::make_unique<BrowserPath>(g); }},
};

// A step of a case: open a panel by its button (the test's own press), type letters within one
// frame, send a key, or step frames.
struct Step {
    // The helpers below fill a Step by position, so the order of these members matters to them.
    enum class Do { Open, Letters, Key, Frames, Keys } what;
    std::string text = {};
    Kind key = Kind::Enter;
    int count = 1;
};
// Takes the button's object name. The press goes through Game::press and not through the path, so
// a panel opens the same way whichever front-end is being tried.
Step open(const char* button) {
    return {Step::Do::Open, button};
}
Step type(const char* letters) {
    return {Step::Do::Letters, letters};
}
// The repeated presses follow one another with no frame between them: press(Kind::Down, 2) sends
// both within the same frame.
Step press(Kind key, int times = 1) {
    return {Step::Do::Keys, "", key, times};
}
// Game::wait counts 60 frames to the second, so the frames(60) in the cases gives a page turn or a
// size change one second to finish.
Step frames(int n) {
    return {Step::Do::Frames, "", Kind::Enter, n};
}

// What the cases compare: the row being typed, the grid's size, the rules' page (-1 when they are
// not up), the overlays up, and where the focus is.
struct State {
    std::string row;
    int wordSize = 0;
    int rulesPage = -1;
    int rulesPages = 0;
    std::string overlays;
    std::string focused;
    std::string focusPanel;   // the overlay the focus is inside, "" for none
    std::string pastDaysTop;  // the first row « Jours passés » shows, "" when it is not up
    // Compares all the members, so a member added here joins the comparison between front-ends at
    // once. Add it to the printing below too, or a mismatch in it will not be visible.
    bool operator==(const State&) const = default;
};

// GoogleTest uses this operator to print both states when a comparison fails.
std::ostream& operator<<(std::ostream& out, const State& s) {
    return out << "{row \"" << s.row << "\", size " << s.wordSize << ", rules page " << s.rulesPage << "/"
               << s.rulesPages << ", overlays [" << s.overlays << "], focus \"" << s.focused << "\" in \""
               << s.focusPanel << "\", past days from \"" << s.pastDaysTop << "\"}";
}

// Reads the game without stepping it. What is still queued when the last step ends does not show,
// which is why cases end with enough frames for it to land.
State stateOf(Game& game) {
    State s;
    // Columns 1 to 8 are the ones the player fills: the largest word has nine letters and its
    // first is given. Typing AIS thus reads as "AIS", and a column with no object or label adds
    // nothing.
    for (int column = 1; column < 9; ++column) s.row += game.text("Button (" + std::to_string(column) + ")");
    // A screen whose dump has no word_size gives 0 instead of throwing.
    s.wordSize = game.dump()["fields"].value("word_size", 0);
    UiTree& tree = *game.app().tree();
    // The rules must exist and be live; otherwise rulesPage keeps its -1, which the cases read as
    // closed.
    if (UiObject* rules = game.object("scrollObj"); rules && rules->live())
        s.rulesPage = centredItem(tree, *rules);
    tree.forEach([&](UiObject& o) {
        // Names are joined by one space in the order the tree is walked, so an expected string
        // with two panels depends on that order.
        if (isOverlay(o.role) && o.live()) s.overlays += (s.overlays.empty() ? "" : " ") + o.name();
    });
    if (UiObject* top = game.object("past_day_0"); top && top->live()) s.pastDaysTop = top->accessibleName;
    if (const UiObject* f = tree.focused()) {
        s.focused = f->name();
        // The walk starts at the focused object itself and goes on to the root without stopping,
        // so with nested overlays the outermost one is kept.
        for (const UiObject* o = f; o; o = o->parent())
            if (isOverlay(o->role)) s.focusPanel = o->name();
    }
    return s;
}

// Filled by position: a case that needs a date has to write its screen first, even when it is the
// default one.
struct Case {
    const char* name;
    std::vector<Step> steps;
    std::function<void(const State&, const std::string& path)> expect;
    const char* screen = "SampleScene";
    // The local date, where the case needs one (the days before it that « Jours passés » lists).
    std::optional<LocalDate> date = std::nullopt;
};

const Case kCases[] = {
    {"letters under the record change nothing",
     {open("stats_btn"), frames(2), type("XZ"), frames(3), press(Kind::Escape), frames(3)},
     [](const State& s, const std::string& p) {
         // Three frames ran under the panel and three after Escape. An empty row shows that X and
         // Z were neither typed beneath the record nor held back until it closed.
         EXPECT_EQ(s.row, "") << p;
         EXPECT_EQ(s.overlays, "") << p << ": Escape closed the record";
     }},
    {"letters under the settings change nothing",
     {open("settings_btn"), frames(2), type("XZ"), frames(3), press(Kind::Escape), frames(3)},
     [](const State& s, const std::string& p) {
         EXPECT_EQ(s.row, "") << p;
         EXPECT_EQ(s.overlays, "") << p;
     }},
    {"letters, Enter and Backspace under the rules change nothing",
     {frames(1), type("AI"), frames(3), open("help_btn"), frames(2), type("XZ"), press(Kind::Enter),
      press(Kind::Backspace), frames(4)},
     [](const State& s, const std::string& p) {
         // AI had three frames to land before the rules opened, as letters still waiting would
         // have been dropped. Its survival shows that Backspace erased nothing and Enter validated
         // nothing.
         EXPECT_EQ(s.row, "AI") << p;
         EXPECT_EQ(s.rulesPage, 0) << p;
     }},
    {"Right under the rules turns the page and leaves the size",
     {open("help_btn"), frames(2), press(Kind::Right), frames(60)},
     [](const State& s, const std::string& p) {
         EXPECT_EQ(s.rulesPage, 1) << p;
         // The same key moves the size from 6 to 7 when no overlay is up, so 6 shows that the
         // rules took it.
         EXPECT_EQ(s.wordSize, 6) << p;
     }},
    {"Escape on the rules reaches the closing page, which closes them",
     {open("help_btn"), frames(2), press(Kind::Escape), frames(2)},
     [](const State& s, const std::string& p) {
         EXPECT_EQ(s.rulesPage, -1) << p;
         EXPECT_EQ(s.overlays, "") << p;
     }},
    {"Tab under a panel stays in it",
     {open("settings_btn"), frames(2), press(Kind::Tab, 7)},
     [](const State& s, const std::string& p) {
         EXPECT_NE(s.focused, "") << p;
         // focusPanel would also be settings_canvas if the canvas itself had the focus, hence this
         // separate check.
         EXPECT_NE(s.focused, "settings_canvas") << p << ": not the panel's own background";
         EXPECT_EQ(s.focusPanel, "settings_canvas") << p;
     }},
    {"Shift+Tab under a panel stays in it too",
     {open("settings_btn"), frames(2), press(Kind::BackTab, 3)},
     [](const State& s, const std::string& p) { EXPECT_EQ(s.focusPanel, "settings_canvas") << p; }},
    {"Escape on the practice's rules reaches their last page, which closes them too",
     {frames(1), press(Kind::Escape), frames(2)},
     [](const State& s, const std::string& p) {
         EXPECT_EQ(s.rulesPage, -1) << p;
         EXPECT_EQ(s.overlays, "") << p;
     },
     "Practice"},
    {"three letters within one frame all land, in order",
     {type("AIS"), frames(3)},
     [](const State& s, const std::string& p) { EXPECT_EQ(s.row, "AIS") << p; }},
    {"a letter drops the focus, so Enter validates again",
     {press(Kind::Tab), type("A"), frames(2)},
     [](const State& s, const std::string& p) {
         EXPECT_EQ(s.row, "A") << p;
         EXPECT_EQ(s.focused, "") << p;
     }},
    {"with letters typed the arrows keep the size and the row",
     {type("AM"), frames(3), press(Kind::Left), frames(2), press(Kind::Right), frames(60)},
     [](const State& s, const std::string& p) {
         EXPECT_EQ(s.row, "AM") << p;
         EXPECT_EQ(s.wordSize, 6) << p;
     }},
    {"an arrow right after a letter, in the same frame, keeps the letter and the size",
     {type("A"), press(Kind::Right), frames(60)},
     [](const State& s, const std::string& p) {
         // No frame separates the letter from the arrow, so the letter is still waiting and the
         // row still looks empty. The arrow must take account of the waiting letter, or the size
         // would go to 7.
         EXPECT_EQ(s.row, "A") << p;
         EXPECT_EQ(s.wordSize, 6) << p;
     }},
    {"once the row is erased the arrows move the size again",
     {type("A"), frames(2), press(Kind::Backspace), frames(2), press(Kind::Right), frames(60)},
     [](const State& s, const std::string& p) {
         EXPECT_EQ(s.row, "") << p;
         // One Right from the starting size of 6 gives 7: the erased letter no longer holds the
         // arrows back.
         EXPECT_EQ(s.wordSize, 7) << p;
     }},
    {"on « Jours passés » Down twice and Up once move its rows down six",
     {open("stats_btn"), frames(2), open("stats_past_btn"), frames(2), press(Kind::Down, 2), frames(2),
      press(Kind::Up), frames(2)},
     [](const State& s, const std::string& p) {
         // Keeps what precedes the dash. Without a dash, find gives npos and substr keeps the
         // whole text, so a closed list fails the comparison instead of throwing. The escape takes
         // exactly four hex digits, so this is a no-break space followed by 16.
         EXPECT_EQ(s.pastDaysTop.substr(0, s.pastDaysTop.find(" — ")), "n°\u00a016") << p;
         // The record stays up beneath the list opened from it, so both names are expected.
         EXPECT_EQ(s.overlays, "stats_canvas past_days_canvas") << p;
     },
     "SampleScene",
     LocalDate{23, 12, 2026}},
    {"with no overlay Right moves the size selector",
     {press(Kind::Right), frames(60)},
     [](const State& s, const std::string& p) {
         EXPECT_EQ(s.wordSize, 7) << p;
         EXPECT_EQ(s.rulesPage, -1) << p;
     }},
};

TEST(InputPaths, EveryFrontEndLeavesTheGameInTheSameState) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Starts empty for each case, so states are compared between front-ends and never between
        // cases.
        std::optional<State> first;
        for (const NamedPath& path : kPaths) {
            // A fresh directory and game for each path keep one run's state out of the next. The
            // fixture is declared first so that its directory is removed after the game is gone.
            testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
            // Advertisements would take a million seconds to load, far beyond the second or so a
            // case lasts, so none can come up and change the overlays.
            Game game(fixture.dir(), /*adDelay=*/1e6);
            // Set before `start`, so that the screen is built with the case's date already in
            // place.
            if (c.date) game.clock.setToday(*c.date);
            ASSERT_TRUE(game.start(c.screen));
            // Declared after the game and so destroyed before it, as the path holds references
            // into it.
            std::unique_ptr<Path> in = path.make(game);
            for (const Step& step : c.steps) {
                switch (step.what) {
                    case Step::Do::Open:
                        // A failed ASSERT leaves the whole test, not just this case, since the
                        // steps after a panel that did not open would prove nothing.
                        ASSERT_EQ(game.press(step.text), App::Press::Pressed) << step.text;
                        break;
                    case Step::Do::Letters:
                        in->letters(step.text);
                        break;
                    case Step::Do::Key:
                    case Step::Do::Keys:
                        for (int i = 0; i < step.count; ++i) in->key(step.key);
                        break;
                    case Step::Do::Frames:
                        game.frames(step.count);
                        break;
                }
            }
            const State state = stateOf(game);
            // Both checks are needed: this one catches front-ends that agree on a wrong state, and
            // the comparison below catches differences in members the case does not look at.
            c.expect(state, path.name);
            if (!first) {
                first = state;
            } else {
                EXPECT_EQ(state, *first) << path.name << " differs from " << kPaths[0].name;
            }
        }
    }
}

// A French keyboard's letters type their base letter in every front-end that reads characters (the
// headless script takes A to Z only), and a named key is never taken for the letters of its name.
TEST(InputPaths, AccentedLettersTypeTheirBaseLetterAndNamedKeysTypeNothing) {
    // The ligature is the one entry that types two letters, so `row` is a string and not a
    // character.
    const struct {
        const char* typed;
        const char* row;
    } accents[] = {{"é", "E"}, {"è", "E"},  {"ê", "E"}, {"ë", "E"}, {"à", "A"}, {"â", "A"},
                   {"ç", "C"}, {"î", "I"},  {"ï", "I"}, {"ô", "O"}, {"û", "U"}, {"ù", "U"},
                   {"ü", "U"}, {"œ", "OE"}, {"É", "E"}, {"Ç", "C"}};
    for (const auto& a : accents) {
        for (const char* path : {"window", "terminal", "browser"}) {
            testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
            Game game(fixture.dir(), /*adDelay=*/1e6);
            ASSERT_TRUE(game.start("SampleScene"));
            // All three inputs are built on the started app, but just the one named by `path` is
            // given anything.
            sdl::Input window(game.app());
            tty::Controls terminal(game.app());
            web::Input browser(game.app());
            // Comparing through string_view compares the text; two plain char pointers would be
            // compared by address.
            if (std::string_view(path) == "window") {
                SDL_Event e{};
                e.type = SDL_TEXTINPUT;
                SDL_strlcpy(e.text.text, a.typed, sizeof e.text.text);
                window.handle(e);
            } else if (std::string_view(path) == "terminal") {
                // The terminal receives code points: é is the two bytes C3 A9 in UTF-8 but must
                // arrive as the single U+00E9.
                for (char32_t c : decodeUtf8(a.typed)) terminal.key({tty::Key::Character, c});
            } else {
                browser.key(a.typed);
            }
            // Letters land one a frame, so œ needs two frames to become OE; three leave one to
            // spare.
            game.frames(3);
            EXPECT_EQ(stateOf(game).row, a.row) << path << " typing " << a.typed;
        }
    }
    // The page passes on the keys it names ("F1", "Home"); none types, whatever its name spells.
    for (const char* named : {"F1", "F5", "F12", "Home", "End", "PageUp", "Dead", "Unidentified"}) {
        testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
        Game game(fixture.dir(), /*adDelay=*/1e6);
        ASSERT_TRUE(game.start("SampleScene"));
        web::Input browser(game.app());
        // Read as text, "End" would type E, N and D, and the three frames below would show them in
        // the row.
        browser.key(named);
        game.frames(3);
        EXPECT_EQ(stateOf(game).row, "") << named;
    }
    // The window types from text events alone: a function key brings none, and types nothing.
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    // One game serves all three keys, since each is expected to leave the row empty and any letter
    // typed would show at the end.
    Game game(fixture.dir(), /*adDelay=*/1e6);
    ASSERT_TRUE(game.start("SampleScene"));
    sdl::Input window(game.app());
    // SDL builds these codes from a scancode and a high bit. Cut down to a char, SDLK_F12 would be
    // 'E' and SDLK_HOME 'J', so a handler that typed from key codes would fail here.
    for (SDL_Keycode key : {SDLK_F1, SDLK_F12, SDLK_HOME}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        window.handle(e);
    }
    game.frames(3);
    EXPECT_EQ(stateOf(game).row, "");
}

// The press queue: letters typed before a panel opened do not land beneath it, and presses meant
// for a screen that has been replaced since are dropped, not delivered to the new one.
TEST(PressQueue, PressesUnderAnOverlayOpenedSinceOrForAReplacedScreenAreDropped) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir(), /*adDelay=*/1e6);
    ASSERT_TRUE(game.start("SampleScene"));
    Commands& commands = game.commands();
    for (char c : std::string("AIS")) commands.apply(Command::typed(c));
    game.frames(1);
    EXPECT_EQ(game.text("Button (1)"), "A") << "one letter a frame";
    ASSERT_EQ(game.press("stats_btn"), App::Press::Pressed);
    // More frames than the two waiting letters need, so an empty second column means they were
    // dropped and not merely late.
    game.frames(3);
    EXPECT_FALSE(game.app().pressesPending());
    EXPECT_EQ(game.text("Button (2)"), "") << "the letters waiting when ▮ opened are dropped";
    EXPECT_EQ(game.text("Button (3)"), "");
    ASSERT_EQ(game.press("stats_canvas"), App::Press::Pressed);
    // ON has to be queued with no panel above it, or it would be dropped because of the overlay
    // and the screen change would go untested.
    game.frames(1);

    for (char c : std::string("ON")) commands.apply(Command::typed(c));
    // Asked for while O and N are still waiting; the frame that follows must bring in the new
    // screen without handing either letter to it.
    game.app().switchScreen("Practice");
    game.frames(1);
    // An ASSERT, because the checks below would say nothing about the new screen if the old one
    // were still up.
    ASSERT_EQ(game.app().screenName(), "Practice");
    EXPECT_FALSE(game.app().pressesPending()) << "the new screen starts with an empty queue";
    game.frames(3);
    EXPECT_EQ(game.text("Button (1)"), "") << "no letter of the old screen reached the new one";
}

}  // namespace
}  // namespace kestrum
