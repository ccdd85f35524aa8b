/*
 * Turns key presses, pastes and clicks into commands for the platform, and keeps the terminal's
 * own two boxes, the notice and the quit question, in front of them. A key passes through the
 * gates in a fixed order: immediate quit, a loaded layout, the question, the notice, then the
 * game. Clicks and pastes are dropped while either box is up, so nothing behind it changes.
 */
#include "frontends/tty/controls.h"

#include "frontends/common/paste.h"
#include "frontends/tty/text.h"

namespace kestrum::tty {

Controls::Outcome Controls::key(const KeyPress& keyPress) {
    if (keyPress.key == Key::Quit) return Outcome::Quit;
    // Tested after Quit, which therefore works with no screen loaded; every other key needs a tree
    // to act on.
    if (!app_.layout() || !app_.layout()->tree) return Outcome::Continue;
    // Ahead of the notice: with both up, keys answer the question and the notice stays.
    if (askingToQuit_) return answerQuit(keyPress);
    using Kind = Command::Kind;
    // May hold two letters ('œ' gives "OE") or none, so the tests below compare the whole string.
    const std::string letters =
        keyPress.key == Key::Character ? lettersOf(keyPress.character) : std::string();
    // A notice of the terminal's own takes every key; Enter, Escape or q close it.
    if (!notice_.empty()) {
        if (keyPress.key == Key::Enter || keyPress.key == Key::Escape || letters == "Q") notice_.clear();
        return Outcome::Continue;
    }
    switch (keyPress.key) {
        case Key::Quit:
            return Outcome::Quit;
        case Key::Escape:
            return escape();
        case Key::Enter:
            commands_.apply(Command::key(Kind::Enter));
            return Outcome::Continue;
        case Key::Tab:
            commands_.apply(Command::key(Kind::Tab));
            return Outcome::Continue;
        case Key::BackTab:
            commands_.apply(Command::key(Kind::BackTab));
            return Outcome::Continue;
        case Key::Left:
            commands_.apply(Command::key(Kind::Left));
            return Outcome::Continue;
        case Key::Right:
            commands_.apply(Command::key(Kind::Right));
            return Outcome::Continue;
        case Key::Up:
            commands_.apply(Command::key(Kind::Up));
            return Outcome::Continue;
        case Key::Down:
            commands_.apply(Command::key(Kind::Down));
            return Outcome::Continue;
        case Key::Backspace:
            commands_.apply(Command::key(Kind::Backspace));
            return Outcome::Continue;
        case Key::Character:
            break;
    }
    if (keyPress.character == U' ') {
        commands_.apply(Command::activate());
        return Outcome::Continue;
    }
    // The letter Q goes to whatever takes it; otherwise q means Escape.
    if (letters == "Q" && !plan(commands_.scene(), Command::typed('Q')).available()) return escape();
    // 'œ' applies two commands, O then E; a character without letters applies none.
    for (char c : letters) commands_.apply(Command::typed(c));
    return Outcome::Continue;
}

// Letters go straight to the commands, not through key(), so a pasted Q is never taken as Escape.
void Controls::paste(const std::string& text) {
    if (!app_.layout() || !app_.layout()->tree || !notice_.empty() || askingToQuit_) return;
    for (char c : pastedLetters(text)) commands_.apply(Command::typed(c));
}

// Enter counts as no, like Escape, so pressing Escape twice opens and closes the question without
// quitting.
Controls::Outcome Controls::answerQuit(const KeyPress& keyPress) {
    if (keyPress.key == Key::Character) {
        const std::string letters = lettersOf(keyPress.character);
        if (letters == "O" || letters == "Y") return Outcome::Quit;
        if (letters == "N") askingToQuit_ = false;
    } else if (keyPress.key == Key::Escape || keyPress.key == Key::Enter) {
        askingToQuit_ = false;
    }
    // Any other key leaves the question up: nothing behind it is pressed meanwhile.
    return Outcome::Continue;
}

// The platform gets Escape first; only when it hands the key back as FrontEnd does the question
// open.
Controls::Outcome Controls::escape() {
    // Quitting by Escape is asked first: an Escape can come from a stray key.
    if (commands_.apply(Command::key(Command::Kind::Escape)) == Plan::Does::FrontEnd) askingToQuit_ = true;
    return Outcome::Continue;
}

void Controls::click(const Hit& hit) {
    if (!notice_.empty() || askingToQuit_) return;
    switch (hit.kind) {
        case Hit::Kind::None:
            return;
        case Hit::Kind::Press:
            commands_.apply(Command::activate(hit.target));
            return;
        case Hit::Kind::Snap: {
            // A click on a selector item centres it, as a tap does.
            const Scene& scene = commands_.scene();
            // Negative when the view drawn under the click has left the scene.
            const int view = scene.find(hit.target);
            if (view < 0 || hit.item < 0) return;
            // Positions in the scene's nodes: with items {12, 15, 18}, item 1 activates node 15.
            const std::vector<int>& items = scene.nodes[static_cast<std::size_t>(view)].items;
            if (static_cast<std::size_t>(hit.item) < items.size())
                commands_.apply(Command::activate(
                    scene.nodes[static_cast<std::size_t>(items[static_cast<std::size_t>(hit.item)])].handle));
            return;
        }
    }
}

}  // namespace kestrum::tty
