#pragma once
// The commands of the player, and the one place that decides what they do. Front-ends turn their
// native events (keys, clicks, taps, a screen reader's activation) into `Command`s and hand them
// to `Commands::apply`; none of them decides what a key does. The rules:
//
//   - the top overlay (advertisement, panel, rules carousel) takes every command: nothing reaches
//     what lies beneath it, and a press queued before it opened is dropped (App::queuePress);
//   - on a carousel: Left and Right turn the pages (as a swipe does, or a tap on the left or right
//     third of the page); Escape skips to the last page, and on the last page presses its control;
//     a tap above or below the page presses the control the carousel names for it (the way out of
//     rules the player opened: ScrollPart::outsidePress); letters and Enter do nothing;
//   - on a panel: Escape closes it, and so does Enter while nothing is focused; Tab and Shift+Tab
//     stay inside it; letters press only a control of the panel that has them as its shortcut
//     (« Analyse »: A); on a panel holding a list, Up and Left press its control named by the
//     shortcut "Up" (the list's earlier rows), Down and Right its control "Down" (a wheel turns
//     as the arrows do);
//   - with no overlay: letters type, Enter validates, Backspace erases, Left and Right move the
//     first selector; Escape is the front-end's own (`Does::FrontEnd`: the terminal asks whether
//     to quit);
//   - Enter and Activate (Space) press the focused control when there is one; typing a letter or
//     Backspace drops the focus, so that Enter means "validate" again.
//
// `plan` says, from the scene alone, whether a command is available now and what it would do, so
// a front-end's help (the terminal's key line) is made from the same rules that apply them.
//
// Every press goes through the press queue of `App` and reaches the game at the start of a later
// frame, one a frame, in the order the commands came; moves of the focus and of scroll views are
// at once.

#include <cstdint>
#include <string_view>

#include "platform/app.h"
#include "platform/pointer_gesture.h"
#include "platform/scene_view.h"

namespace kestrum {

struct Command {
    enum class Kind : std::uint8_t {
        Letter,  // `letter`, A to Z (platform/text_input.h folds typed text to these)
        Enter,
        Backspace,
        Escape,
        Left,
        Right,
        Up,
        Down,
        Tab,
        BackTab,   // Shift+Tab
        Activate,  // Space: the focused control; or `target`, a control pressed without a pointer
        PointerDown,
        PointerMove,
        PointerUp,
        PointerCancel,
    };
    Kind kind = Kind::Enter;
    char letter = 0;
    UiHandle target;
    float x = 0, y = 0;  // pointer: canvas units, y down
    double ms = 0;       // pointer: the event's time stamp, milliseconds

    static Command key(Kind kind) { return Command{kind, 0, {}, 0, 0, 0}; }
    static Command typed(char letter) { return Command{Kind::Letter, letter, {}, 0, 0, 0}; }
    static Command activate(UiHandle target = {}) { return Command{Kind::Activate, 0, target, 0, 0, 0}; }
    static Command pointer(Kind kind, float x, float y, double ms) { return Command{kind, 0, {}, x, y, ms}; }
};

// What a key command would do now.
struct Plan {
    enum class Does : std::uint8_t {
        Nothing,        // not available now
        Type,           // press the key of a letter (`node`)
        Validate,       // press the control of Enter (`node`)
        Erase,          // press the control of Backspace (`node`)
        PressShortcut,  // press a control whose shortcut the key is: a letter on the panel on top,
                        // Escape where the screen offers a step to back out of
        PressFocused,   // press the focused control (`node`), or centre the focused selector item
        Press,          // press `node` (an activated control)
        TurnPage,       // step the carousel on top (`node`) by `step`
        SkipPages,      // put the carousel's last page (`step`) in the centre at once
        Close,          // press what closes the overlay on top (`node`)
        Size,           // step the selector (`node`) by `step`
        MoveFocus,      // move the focus by `step`
        FrontEnd,       // Escape with nothing to close: the front-end's own business
    };
    Does does = Does::Nothing;
    int node = -1;
    int step = 0;
    bool available() const { return does != Does::Nothing; }
};

Plan plan(const Scene& scene, const Command& command);

class Commands {
public:
    explicit Commands(App& app) : app_(app), gesture_(app) {}

    // Applies one command; returns what it did.
    Plan::Does apply(const Command& command);

    // The scene as it is now, read afresh (a command may come after frames that changed it).
    const Scene& scene();
    // The handle of the live node named `id` in the scene as it is now (a page's element).
    UiHandle handleOf(std::string_view id);

    PointerGesture& gesture() { return gesture_; }
    const PointerGesture& gesture() const { return gesture_; }

private:
    App& app_;
    SceneView view_;
    PointerGesture gesture_;
};

}  // namespace kestrum
