#include "frontends/tty/terminal.h"

#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "frontends/tty/escape.h"
#include "platform/text_input.h"

// Both must be defined before the include: the first declares the wide-character calls used below
// (wget_wch, setcchar), the second keeps curses from defining macros with common names such as
// move and erase, which would break C++ code.
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <ncursesw/curses.h>

namespace kestrum::tty {

namespace {

// Key codes of our own for the terminal's focus reports.
constexpr int kFocusInCode = KEY_MAX + 1;
// The marks around a paste the terminal sends once bracketed paste is on.
constexpr int kPasteStartCode = KEY_MAX + 3;
constexpr int kPasteEndCode = KEY_MAX + 4;
// A paste longer than this is cut: no code or word is near it.
constexpr std::size_t kMostPasted = 4096;
// Codes above KEY_MAX cannot clash with a key curses defines itself.
constexpr int kFocusOutCode = KEY_MAX + 2;

// Writes past both curses and stdio, so stdout is flushed first to keep the bytes in order.
void sendRaw(const char* sequence) {
    std::fflush(stdout);
    const ssize_t ignored = ::write(STDOUT_FILENO, sequence, std::strlen(sequence));
    (void)ignored;
}

// Pair 0 is reserved by curses for the default colours, so ink 0 takes pair 1 and the last ink
// takes pair kInkCount.
short pairOf(Ink ink) {
    return static_cast<short>(static_cast<int>(ink) + 1);
}

// Without colour, the inks that must still stand out.
attr_t monochromeAttributes(Ink ink) {
    switch (ink) {
        case Ink::Title:
            return A_BOLD;
        case Ink::ChipCentred:
            return A_BOLD | A_REVERSE;
        case Ink::Button:
        case Ink::Card:
            return A_REVERSE;
        case Ink::Faint:
            return A_DIM;
        default:
            return A_NORMAL;
    }
}

}  // namespace

std::unique_ptr<Terminal> Terminal::open(std::string& error) {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
        error =
            "the terminal front-end needs a terminal on standard input and output (use --frontend headless)";
        return nullptr;
    }
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (!screen) {
        const char* term = std::getenv("TERM");
        error = std::string("the terminal \"") + (term ? term : "") + "\" is unknown to ncurses";
        return nullptr;
    }
    std::unique_ptr<Terminal> t(new Terminal());
    t->screen_ = screen;
    t->unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    const char* noColour = std::getenv("NO_COLOR");
    t->colour_ = has_colors() && !(noColour && *noColour);
    // Raw, so that Ctrl+C and Ctrl+Q come as keys (flow control would swallow Ctrl+Q); a SIGINT
    // from elsewhere still ends the game through its handler.
    raw();
    noecho();
    keypad(stdscr, TRUE);
    set_escdelay(25);
    curs_set(0);
    mousemask(BUTTON1_PRESSED | BUTTON4_PRESSED | BUTTON5_PRESSED, nullptr);
    mouseinterval(0);
    define_key("\033[I", kFocusInCode);
    define_key("\033[O", kFocusOutCode);
    sendRaw("\033[?1004h");
    // Bracketed paste: a pasted text comes marked, so a code pasted types as a paste, its line end
    // no Enter.
    define_key("\033[200~", kPasteStartCode);
    define_key("\033[201~", kPasteEndCode);
    sendRaw("\033[?2004h");
    return t;
}

Terminal::~Terminal() {
    sendRaw("\033[?2004l");
    sendRaw("\033[?1004l");
    endwin();
    delscreen(static_cast<SCREEN*>(screen_));
}

void Terminal::useInks(const Palette& palette) {
    // The palette is recognised by name alone: one with changed colours under the same name is not
    // loaded again.
    if (!colour_ || palette.name == inks_) return;
    inks_ = palette.name;
    start_color();
    const bool defaults = use_default_colors() == OK;
    // Inks use pairs 1 to kInkCount, so COLOR_PAIRS, which also counts pair 0, must be greater
    // than kInkCount.
    const bool many = COLORS >= 256 && COLOR_PAIRS > kInkCount;
    auto pick = [&](const char* name, short fallback) -> short {
        const PaletteColour* c = name ? palette.find(name) : nullptr;
        // For a name the palette lacks, -1 means the terminal's own colour, which is valid only
        // once use_default_colors has succeeded.
        if (!c) return defaults ? -1 : fallback;
        return static_cast<short>(many ? c->xterm : c->basic);
    };
    // What has no colour of its own is drawn in the theme's text and background colours, so a
    // light theme lights the whole terminal and a dark one darkens it.
    for (int i = 0; i < kInkCount; ++i)
        init_pair(pairOf(static_cast<Ink>(i)),
                  pick(kInkColours[i].fg ? kInkColours[i].fg : "ink_light", COLOR_WHITE),
                  pick(kInkColours[i].bg ? kInkColours[i].bg : "background", COLOR_BLACK));
    // werase in draw fills the window with this background, so cells the canvas does not cover
    // take the theme's colours too.
    bkgdset(static_cast<chtype>(COLOR_PAIR(pairOf(Ink::Text))));
}

int Terminal::width() const {
    return COLS;
}
int Terminal::height() const {
    return LINES;
}

void Terminal::draw(const CellCanvas& canvas) {
    werase(stdscr);
    // After a resize the canvas may still have the old size, so only the part both share is drawn.
    const int rows = std::min(canvas.height(), LINES), columns = std::min(canvas.width(), COLS);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const Cell& cell = canvas.at(x, y);
            // Writing into the second column of a wide character would destroy it on screen, so
            // tail cells are skipped.
            if (cell.tail) continue;
            attr_t attributes = colour_ ? A_NORMAL : monochromeAttributes(cell.ink);
            if (cell.bold) attributes |= A_BOLD;
            if (cell.dim) attributes |= A_DIM;
            if (cell.focus) attributes |= A_REVERSE | A_BOLD;
            if (cell.underline) attributes |= A_UNDERLINE | A_BOLD;
            const wchar_t text[2] = {static_cast<wchar_t>(cell.ch), L'\0'};
            cchar_t c;
            setcchar(&c, text, attributes, colour_ ? pairOf(cell.ink) : 0, nullptr);
            mvwadd_wch(stdscr, y, x, &c);
        }
    }
    // Curses compares the window with what the terminal already shows and sends only the
    // differences, so redrawing every cell causes no flicker.
    wnoutrefresh(stdscr);
    doupdate();
}

bool Terminal::next(int milliseconds, Raw& raw) {
    // Characters put back are older than anything curses still holds, so they go first and without
    // waiting.
    if (!pending_.empty()) {
        raw = pending_.front();
        pending_.pop_front();
        return true;
    }
    // A negative time waits without limit and 0 does not wait; when the time runs out, wget_wch
    // returns ERR.
    wtimeout(stdscr, milliseconds);
    wint_t c = 0;
    const int got = wget_wch(stdscr, &c);
    if (got == ERR) return false;
    raw = {got, c};
    return true;
}

// An event of no use can come back early, for instance after a swallowed sequence, so it does not
// prove that the whole time has passed.
Terminal::Event Terminal::wait(int milliseconds) {
    Raw raw{};
    if (!next(milliseconds, raw)) return {};
    return decode(raw);
}

Terminal::Event Terminal::decode(const Raw& raw) {
    Event event;
    event.kind = Event::Kind::Key;
    if (raw.got == KEY_CODE_YES) {
        switch (static_cast<int>(raw.code)) {
            case KEY_ENTER:
                event.key.key = Key::Enter;
                return event;
            case KEY_BACKSPACE:
            case KEY_DC:
                event.key.key = Key::Backspace;
                return event;
            case KEY_LEFT:
                event.key.key = Key::Left;
                return event;
            case KEY_RIGHT:
                event.key.key = Key::Right;
                return event;
            case KEY_UP:
                event.key.key = Key::Up;
                return event;
            case KEY_DOWN:
                event.key.key = Key::Down;
                return event;
            case KEY_BTAB:
                event.key.key = Key::BackTab;
                return event;
            case KEY_RESIZE:
                event.kind = Event::Kind::Resize;
                return event;
            case kFocusInCode:
                event.kind = Event::Kind::FocusGained;
                return event;
            case kFocusOutCode:
                event.kind = Event::Kind::FocusLost;
                return event;
            case kPasteStartCode:
                return pasted();
            case kPasteEndCode:
                event.kind = Event::Kind::None;
                return event;
            case KEY_MOUSE: {
                MEVENT mouse{};
                event.kind = Event::Kind::None;
                if (getmouse(&mouse) != OK) return event;
                event.x = mouse.x, event.y = mouse.y;
                if (mouse.bstate & BUTTON1_PRESSED) event.kind = Event::Kind::Click;
                if (mouse.bstate & BUTTON4_PRESSED) event.kind = Event::Kind::WheelUp;
                if (mouse.bstate & BUTTON5_PRESSED) event.kind = Event::Kind::WheelDown;
                return event;
            }
            // Function keys, PageUp and the other keys the game has no use for.
            default:
                event.kind = Event::Kind::None;
                return event;
        }
    }
    switch (raw.code) {
        case L'\n':
        case L'\r':
            event.key.key = Key::Enter;
            break;
        case L'\t':
            event.key.key = Key::Tab;
            break;
        case 127:
        case 8:
            event.key.key = Key::Backspace;
            break;
        case 3:   // Ctrl+C
        case 17:  // Ctrl+Q
            event.key.key = Key::Quit;
            break;
        case 27:
            return afterEscape();
        default:
            if (raw.code < 0x20) {
                event.kind = Event::Kind::None;
            } else {
                event.key = {Key::Character, static_cast<char32_t>(raw.code)};
            }
            break;
    }
    return event;
}

Terminal::Event Terminal::pasted() {
    // Everything up to the end mark, which comes right behind the text (a paste cut short by the
    // terminal ends when nothing more comes).
    constexpr int kPasteGapMs = 100;
    Event event;
    event.kind = Event::Kind::Paste;
    Raw raw{};
    while (next(kPasteGapMs, raw)) {
        if (raw.got == KEY_CODE_YES) {
            if (static_cast<int>(raw.code) == kPasteEndCode) break;
            continue;
        }
        if (event.pasted.size() < kMostPasted) appendUtf8(event.pasted, static_cast<char32_t>(raw.code));
    }
    return event;
}

Terminal::Event Terminal::afterEscape() {
    // The rest of a sequence comes right behind its Escape; a lone Escape has nothing behind it.
    constexpr int kSequenceGapMs = 15;
    std::u32string following;
    std::optional<Raw> decodedKey;  // a key curses decoded itself, read behind the Escape
    // Decoding the empty string gives the Escape key with length 0, which stands if nothing
    // follows in time.
    EscapeSequence sequence = decodeEscape(following);
    Raw raw{};
    while (next(kSequenceGapMs, raw)) {
        if (raw.got == KEY_CODE_YES) {  // no part of a sequence
            decodedKey = raw;
            break;
        }
        // Decoding starts again from the first character each time. For Right, "[" is Incomplete
        // and "[C" is the key with length 2, which ends the loop. If the gap passes while still
        // Incomplete, the length covers everything read, so all of it is swallowed.
        following.push_back(static_cast<char32_t>(raw.code));
        sequence = decodeEscape(following);
        if (sequence.kind != EscapeSequence::Kind::Incomplete) break;
    }
    // What was read past the sequence is decoded next, in the order it came.
    std::deque<Raw> behind;
    // Example: "[" followed by é is no sequence and has length 1, so "[" is dropped and é is put
    // back to be decoded as a letter.
    for (std::size_t i = sequence.length; i < following.size(); ++i)
        behind.push_back(Raw{OK, static_cast<wint_t>(following[i])});
    if (decodedKey) behind.push_back(*decodedKey);
    // They go in front because next took them from the head of pending_ or, once that was empty,
    // from curses: whatever is still in the queue came later.
    pending_.insert(pending_.begin(), behind.begin(), behind.end());

    Event event;
    if (sequence.kind == EscapeSequence::Kind::Key) {
        event.kind = Event::Kind::Key;
        event.key = sequence.key;
    }
    return event;
}

}  // namespace kestrum::tty
