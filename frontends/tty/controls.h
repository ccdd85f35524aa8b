#pragma once
// What the player's keys and clicks do in the terminal.
//
//   letters            the letter keys; accented letters fold to their base letter, and 'œ', 'æ'
//                      type two letters ("OE", "AE") as the word lists spell them
//   Enter, Backspace   Ok and erase; Enter closes a panel, or presses the focused control
//   Tab, Shift+Tab     move the focus ring over the controls on screen; Space presses it
//   Left, Right        the rules' pages when they are up, else the grid-size selector
//   Up, Down           the rows of a list (« Jours passés »), as Left and Right do there;
//                      the wheel turns as Left and Right
//   Escape             closes the panel on top (the rules skip to their last page); with no
//                      panel, asks « Quitter ? o/n »; q does the same whenever no live key
//                      takes the letter Q
//   Ctrl+Q, Ctrl+C     quit at once
//   a click            presses what was drawn there, or centres the selector item clicked
//
// What each does is the platform's (platform/commands.h); the terminal only adds its own boxes:
// the question before quitting and its notices.

#include <string>
#include <vector>

#include "frontends/tty/canvas.h"
#include "platform/commands.h"

namespace kestrum::tty {

enum class Key {
    Character,
    Enter,
    Backspace,
    Escape,
    Left,
    Right,
    Up,
    Down,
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
    explicit Controls(App& app) : app_(app), commands_(app) {}

    enum class Outcome { Continue, Quit };
    Outcome key(const KeyPress& press);
    void click(const Hit& hit);
    // A paste: its letters typed (a challenge's code alone, from its link or its message).
    void paste(const std::string& text);

    // A message of the front-end boxed over the screen until Enter or Escape.
    void showNotice(std::vector<std::string> lines) { notice_ = std::move(lines); }
    const std::vector<std::string>& notice() const { return notice_; }
    // Whether « Quitter ? o/n » is waiting for its answer.
    bool askingToQuit() const { return askingToQuit_; }

private:
    Outcome escape();
    Outcome answerQuit(const KeyPress& press);

    App& app_;
    Commands commands_;
    std::vector<std::string> notice_;
    bool askingToQuit_ = false;
};

}  // namespace kestrum::tty
