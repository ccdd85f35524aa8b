#pragma once
// What the player's keys and clicks do in the terminal.
//
//   letters            the letter keys; accented letters fold to their base letter, and 'œ', 'æ'
//                      type two letters ("OE", "AE") as the word lists spell them
//   Enter, Backspace   the keys they are the shortcut of (OK, erase); on a panel, Enter closes it
//                      (or turns the rules page)
//   Tab, Shift+Tab     move the focus ring over the controls on screen (platform/focus.h);
//                      Enter or Space then presses the focused one, and typing takes it off
//   Left, Right        the rules carousel when it is up, else the grid-size selector
//   Escape             closes the panel on top (the rules carousel skips to its last page); with
//                      no panel, asks « Quitter ? o/n »; q does the same whenever no live key
//                      takes the letter Q
//   Ctrl+Q, Ctrl+C     quit at once
//   a click            presses what was drawn there, or centres the selector item clicked
//
// While a panel covers the screen, the keys of the screen below it are not pressed.

#include <deque>
#include <string>
#include <vector>

#include "frontends/tty/canvas.h"
#include "platform/app.h"
#include "platform/scene_view.h"

namespace kestrum::tty {

enum class Key {
    Character,
    Enter,
    Backspace,
    Escape,
    Left,
    Right,
    Tab,
    BackTab,  // Shift+Tab
    Quit,     // Ctrl+Q or Ctrl+C
};

struct KeyPress {
    Key key = Key::Character;
    char32_t character = 0;
};

class Controls {
public:
    explicit Controls(App& app) : app_(app) {}

    enum class Outcome { Continue, Quit };
    Outcome key(const KeyPress& press);
    void click(const Hit& hit);

    // Presses the next waiting letter, if any: the screen takes one typed letter a frame.
    void pressWaitingLetter();
    bool lettersWaiting() const { return !waiting_.empty(); }

    // A message of the front-end boxed over the screen until Enter or Escape.
    void showNotice(std::vector<std::string> lines) { notice_ = std::move(lines); }
    const std::vector<std::string>& notice() const { return notice_; }
    // Whether « Quitter ? o/n » is waiting for its answer.
    bool askingToQuit() const { return askingToQuit_; }

private:
    // The scene as it is now (a key may come after frames that changed it).
    const Scene& scene();
    // Presses a node of the scene just read.
    void press(int node);
    Outcome escape();
    Outcome answerQuit(const KeyPress& press);
    void dropFocus();
    void enter();
    void arrow(int step);

    App& app_;
    SceneView view_;
    std::deque<std::string> waiting_;
    std::vector<std::string> notice_;
    bool askingToQuit_ = false;
};

}  // namespace kestrum::tty
