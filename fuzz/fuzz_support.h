#pragma once
// What the fuzz targets share: a reader that turns fuzz bytes into choices, a whole game on the
// headless host over small word lists, a decoder of headless commands, and the invariants a screen
// keeps after every command. A broken invariant prints the case and aborts, which libFuzzer
// reports as a crash and saves as a reproducer.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/focus.h"
#include "screens/common/names.h"
#include "screens/common/turn.h"
#include "tests/harness.h"

namespace kestrum::fuzz {

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    // The next byte, 0 once the input is used up.
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint16_t u16() { return static_cast<std::uint16_t>(byte() | (byte() << 8)); }
    std::uint32_t u32() {
        return static_cast<std::uint32_t>(u16()) | (static_cast<std::uint32_t>(u16()) << 16);
    }
    // Up to `maxLength` raw bytes, the length taken from the input.
    std::string raw(std::size_t maxLength) {
        std::string out;
        const std::size_t length = byte() % (maxLength + 1);
        for (std::size_t i = 0; i < length && !empty(); ++i) out += static_cast<char>(byte());
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The fuzzed games are played on this day, so that a case replays the same on any later day.
inline constexpr LocalDate kToday{15, 12, 2026};

// The first lines of a shipped file: the first words of the spelling table. The rest (49,000
// spellings), read at every start, would reach nothing more; so would the schedule's 3,600 days.
inline std::string firstLines(const char* resource, int lines) {
    std::ifstream in(testing::sourceData() + "/" + resource, std::ios::binary);
    std::string out, line;
    for (int n = 0; n < lines && std::getline(in, line); ++n) out += line + "\n";
    return out;
}
// Forty days past kToday, each the next of the fixture's hidden words of a grid's size: the
// start-up requires every day's word to be a guess, which the shipped days are not in the
// fixture's small lists.
inline std::string shortSchedule() {
    std::vector<std::string> words;
    std::istringstream lines(testing::kHidden);
    for (std::string line; std::getline(lines, line);)
        if (line.size() >= 6 && line.size() <= 9) words.push_back(line);
    std::string out;
    for (std::size_t day = 0; day < 40; ++day) out += words[day % words.size()] + "\n";
    return out;
}
inline std::string shortSpellings() {
    return firstLines("dicoAccents", 20);
}

// One resource directory for the whole run: the real layouts with the tests' small word lists
// and a short schedule and spelling table, so that a game starts in about a millisecond.
inline const testing::FixtureResources& resources() {
    static const testing::FixtureResources fixture(testing::kHidden, testing::kGuesses, shortSchedule(),
                                                   shortSpellings());
    return fixture;
}

// What every game of the run starts from, read once a process: the fixture's settings (the
// advertisements loading in half a second) and the window's words. Each game gets copies of its own.
inline const GameSettings& settings() {
    static const GameSettings read = testing::Game::settingsOf(resources().dir(), /*adDelay=*/0.5);
    return read;
}
inline const Wording& wording() {
    static const Wording read =
        loadWording(TextResources(resources().dir()).pathOf(kWordingFile), Wording::kWindow).take();
    return read;
}
// The fixture's word lists, read at the first game's start and lent to every later game, as the
// browser's page lends its lists to each session: the files never change during a run.
inline const std::shared_ptr<KeptObjects>& kept() {
    static const std::shared_ptr<KeptObjects> kept = std::make_shared<KeptObjects>();
    return kept;
}
// A game on the fixture, on those copies and those lists.
struct FixtureGame : testing::Game {
    FixtureGame() : testing::Game(resources().dir(), fuzz::settings(), fuzz::kept()) {
        wording = fuzz::wording();
    }
};

[[noreturn]] inline void broken(testing::Game& game, const std::string& what) {
    nlohmann::json state = game.dump();
    state.erase("objects");
    std::fprintf(stderr, "invariant broken: %s\nstate: %s\n", what.c_str(),
                 state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    std::abort();
}

// The tiles of every grid size, by number, looked up once for each tree (a tree never loses an
// object, and each has a generation of its own); null where the layout has none.
inline const std::vector<const UiObject*>& everyTile(const UiTree& tree) {
    static std::uint64_t generation = 0;
    static std::vector<const UiObject*> tiles;
    if (generation != tree.generation()) {
        tiles.clear();
        for (int n = 0; n < names::kTileCount; ++n) tiles.push_back(tree.findAny(names::tile(n)));
        generation = tree.generation();
    }
    return tiles;
}

enum class Check {
    Bounded,  // what must hold whatever the store held: cursor, win, board size
    Strict,   // and, for a game played from a clean start, no stray letters and tiles at rest
};

inline void checkInvariants(testing::Game& game, Check level) {
    const auto* gameScreen = dynamic_cast<const GameScreen*>(game.app().screen());
    const Turn* g = gameScreen ? &gameScreen->turn() : nullptr;
    if (!g) broken(game, "the current screen is not a game screen");
    if (g->gridSize() < 6 || g->gridSize() > 9) broken(game, "word_size outside 6 to 9");
    if (g->tiles().size() != static_cast<std::size_t>(names::kRows * g->gridSize()))
        broken(game, "go_list does not hold 6 x word_size tiles");
    // A tile is never switched off on its own; the whole grid is put away while a challenge's
    // code or word is typed in its place.
    for (const UiObject* t : g->tiles())
        if (!t || !t->active()) broken(game, "go_list holds a missing or hidden tile");
    const Board& board = g->board();
    if (board.size() != g->gridSize()) broken(game, "the board's size is not word_size");
    if (board.row() < 0 || board.row() > names::kRows) broken(game, "current_row outside the grid");
    if (board.cursor() < 1 || board.cursor() > g->gridSize()) broken(game, "current_col outside the grid");
    // The tiles show the board: each tile's letter is its cell's, and its colour its cell's. The
    // cells are read once here for the checks below (go_list holds a tile for each, checked above).
    static std::vector<Board::Cell> cells;
    cells.clear();
    for (std::int32_t i = 0; i < board.cellCount(); ++i) cells.push_back(board.cell(i));
    for (std::int32_t i = 0; i < board.cellCount(); ++i) {
        const UiObject* t = g->tiles()[static_cast<std::size_t>(i)];
        const TextPart* label = t ? t->label() : nullptr;
        const Board::Cell& cell = cells[static_cast<std::size_t>(i)];
        const char letter = cell.letter;
        // The text is the letter alone, or empty for an empty cell (compared without making a
        // string: this runs for every tile after every command).
        const bool shows =
            label && (letter == Board::kEmpty ? label->text.empty()
                                              : label->text.size() == 1 && label->text[0] == letter);
        if (!shows) {
            const std::string expected = letter == Board::kEmpty ? std::string() : std::string(1, letter);
            broken(game, "tile " + std::to_string(i) + " shows \"" + (label ? label->text : "") +
                             "\", its cell holds \"" + expected + "\"");
        }
        if (t->colourState.value_or(ColourState::White) != colourStateOf(cell.state))
            broken(game, "tile " + std::to_string(i) + " is not coloured as its cell");
    }
    // The typing cursor, when shown, is the tile at the cursor.
    if (const UiObject* cursor = game.app().tree()->typingCursor();
        cursor && cursor != g->tileAt(board.cursor() + g->gridSize() * board.row()))
        broken(game, "the typing cursor is not on the tile at current_row, current_col");
    if (level == Check::Bounded) return;

    // Rows below the cursor's are empty; the cursor's row holds nothing at or after the cursor
    // but the hint letter of that column.
    for (std::int32_t r = board.row(); r < names::kRows; ++r) {
        for (std::int32_t c = r == board.row() ? board.cursor() : 0; c < g->gridSize(); ++c) {
            const char letter = cells[static_cast<std::size_t>(r * g->gridSize() + c)].letter;
            if (letter == Board::kEmpty) continue;
            const char* hint = board.hints().find(c);
            const bool isHint = r == board.row() && hint && *hint == letter;
            if (!isHint)
                broken(game, "stray letter \"" + std::string(1, letter) + "\" at row " + std::to_string(r) +
                                 " column " + std::to_string(c));
        }
    }
    // Once nothing moves, every tile is back at its rest scale. The layouts give tiles (1, 1, 1)
    // and the effects end on (1, 1, 0): only x and y are compared.
    if (!game.app().animating()) {
        for (const UiObject* t : everyTile(*game.app().tree()))
            if (t && (t->scale.x != 1.0f || t->scale.y != 1.0f))
                broken(game, t->name() + " is not at rest scale while nothing runs");
    }
}

// One frame `seconds` after the last, the clock moved on with it as the headless front-end moves
// it. The fuzz targets step every frame through here, so that a longer frame and the real ones
// share one clock.
inline constexpr double kFrameSeconds = 1.0 / 60.0;
inline void frame(testing::Game& game, double seconds = kFrameSeconds) {
    const double now = game.app().time() + seconds;
    game.clock.set(now);
    (void)game.app().frame(now);
}
inline void frames(testing::Game& game, int n) {
    for (int i = 0; i < n; ++i) frame(game);
}

// Types `word` from its second letter (the first is shown), one frame a letter, then presses Ok.
// The word is a copy: the frames may rebuild the grid and its candidate list.
inline void typeRow(testing::Game& game, std::string word) {
    for (std::size_t i = 1; i < word.size(); ++i) {
        game.press(std::string(1, word[i]));
        frame(game);
    }
    game.press(names::kOk);
}

// How many real frames one frame of a long wait lasts.
inline constexpr int kWaitFrames = 4;

inline bool isTile(const std::string& name) {
    return name.rfind("Button (", 0) == 0;
}

// Decodes and runs one command of the kinds the headless front-end offers (and a pointer drag),
// plus two composite ones that let the fuzzer reach accepted rows: a candidate word and the hidden
// word typed in full.
inline void runCommand(testing::Game& game, Bytes& in) {
    App& app = game.app();
    UiTree& tree = *app.tree();
    // Every object in tree order, made only for the commands that pick one, in a list kept for the
    // run (emptied each time, so its room is made once).
    static std::vector<UiObject*> all;
    const auto everything = [&]() -> const std::vector<UiObject*>& {
        all.clear();
        tree.forEach([&](UiObject& o) { all.push_back(&o); });
        return all;
    };
    const std::vector<UiObject*>& scrolls = tree.scrollViews();
    const auto* gameScreen = dynamic_cast<const GameScreen*>(app.screen());
    const Turn* g = gameScreen ? &gameScreen->turn() : nullptr;
    static const float kScales[] = {0.0f, 0.5f,  0.8f, 0.81f, 0.9f,  0.95f,
                                    1.0f, 1.05f, 1.1f, 1.2f,  -1.0f, 1e9f};
    switch (in.byte() % 11) {
        case 0:
            if (const std::vector<UiObject*>& objects = everything(); !objects.empty())
                (void)app.press(objects[in.u16() % objects.size()]->name());
            break;
        case 1: {
            const std::uint8_t k = in.byte() % 28;
            (void)app.press(k < 26    ? std::string(1, static_cast<char>('A' + k))
                            : k == 26 ? names::kOk
                                      : names::kBackspace);
            break;
        }
        case 2:
            // Frames of the real length: the easing's every step (and what a press meets half-way
            // through one) is played here and between the letters of typeRow.
            frames(game, 1 + in.byte() % 16);
            break;
        case 3: {
            // Long enough for a reveal, the advertisement's wait or a fling to end, in frames of
            // kWaitFrames real ones each (a slow machine's frames: the same code runs, in fewer
            // steps); the frames after everything has come to rest would only pass the time.
            const int most = (2 * in.byte() + kWaitFrames - 1) / kWaitFrames;
            for (int step = 0; step < most && (step == 0 || app.animating()); ++step)
                frame(game, kWaitFrames * kFrameSeconds);
            break;
        }
        case 4:
            app.focus((in.byte() & 1) != 0);
            break;
        case 5: {
            // Tiles are left alone: their scale belongs to the effects, whose end is checked. While
            // a row is revealed the selector is frozen (its scroll view is inactive), so no player
            // moves its items then.
            if (g && !g->revealDone()) break;
            static std::vector<UiObject*> others;
            others.clear();
            for (UiObject* o : everything())
                if (!isTile(o->name())) others.push_back(o);
            if (others.empty()) break;
            UiObject* o = others[in.u16() % others.size()];
            o->scale.x = o->scale.y = kScales[in.byte() % std::size(kScales)];
            break;
        }
        case 6:
            if (!scrolls.empty()) {
                UiObject* view = scrolls[in.byte() % scrolls.size()];
                snapScrollView(*view, in.byte() % (scrollItemCount(tree, *view) + 1));
            }
            break;
        case 7:
            if (!scrolls.empty()) {
                UiObject* view = scrolls[in.byte() % scrolls.size()];
                dragScrollView(*view, static_cast<float>(static_cast<std::int8_t>(in.byte())) * 10.0f);
                if (in.byte() & 1)
                    releaseScrollView(*view, static_cast<float>(static_cast<std::int8_t>(in.byte())) * 50.0f);
            }
            break;
        case 8:
            if (g && !g->candidates().empty())
                typeRow(game, g->candidates()[in.u16() % g->candidates().size()]);
            break;
        case 9:
            if (g) typeRow(game, g->board().hidden());
            break;
        case 10: {
            // The keyboard focus: Tab, Shift+Tab, or Enter on the focused control.
            const std::uint8_t k = in.byte() % 3;
            if (k < 2) {
                moveFocus(*app.layout(), k == 0 ? 1 : -1);
            } else {
                (void)pressFocus(app);
            }
            break;
        }
    }
}

}  // namespace kestrum::fuzz
