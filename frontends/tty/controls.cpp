#include "frontends/tty/controls.h"

#include <algorithm>
#include <cmath>

#include "frontends/tty/scene.h"
#include "frontends/tty/text.h"
#include "platform/focus.h"
#include "platform/scroll_view.h"
#include "screens/common/names.h"

namespace kestrum::tty {

namespace {

// The last live control on the centred page of a carousel, or null.
UiObject* pageControl(const UiTree& tree, const UiObject& carousel) {
    const UiObject* content = tree.findAny(carousel.scroll->content);
    if (!content || content->childCount() == 0) return nullptr;
    const UiObject* page = content->child(static_cast<std::size_t>(centredItem(tree, carousel)));
    std::vector<UiObject*> controls = liveControlsUnder(*page);
    return controls.empty() ? nullptr : controls.back();
}

}  // namespace

Controls::Outcome Controls::key(const KeyPress& press) {
    if (press.key == Key::Quit) return Outcome::Quit;
    const Layout* layout = app_.layout();
    if (!layout || !layout->tree) return Outcome::Continue;
    if (askingToQuit_) return answerQuit(press);
    const bool panelUp = topPanel(*layout) != nullptr || !notice_.empty();
    switch (press.key) {
        case Key::Quit: return Outcome::Quit;
        case Key::Escape: return escape();
        case Key::Enter:
            if (notice_.empty() && pressFocus(app_)) return Outcome::Continue;
            enter();
            return Outcome::Continue;
        case Key::Tab:
        case Key::BackTab:
            if (notice_.empty()) moveFocus(*layout, press.key == Key::Tab ? 1 : -1);
            return Outcome::Continue;
        case Key::Left: arrow(-1); return Outcome::Continue;
        case Key::Right: arrow(1); return Outcome::Continue;
        case Key::Backspace:
            dropFocus();
            if (!panelUp) app_.press(names::kSupp);
            return Outcome::Continue;
        case Key::Character: break;
    }
    if (press.character == U' ') {
        if (notice_.empty()) pressFocus(app_);
        return Outcome::Continue;
    }
    const std::string letters = lettersOf(press.character);
    if (letters.empty()) return Outcome::Continue;
    // The letter Q goes to its key while one is there to take it; otherwise q means Escape.
    if (letters == "Q" && (panelUp || !layout->tree->find("Q"))) return escape();
    if (panelUp) return Outcome::Continue;
    // A letter always types, whatever the focus was on; Enter is "Ok" again after it.
    dropFocus();
    for (char c : letters) waiting_.push_back(std::string(1, c));
    return Outcome::Continue;
}

void Controls::dropFocus() {
    if (const Layout* layout = app_.layout()) clearFocus(*layout);
}

Controls::Outcome Controls::answerQuit(const KeyPress& press) {
    if (press.key == Key::Character) {
        const std::string letters = lettersOf(press.character);
        if (letters == "O" || letters == "Y") return Outcome::Quit;
        if (letters == "N") askingToQuit_ = false;
    } else if (press.key == Key::Escape || press.key == Key::Enter) {
        askingToQuit_ = false;
    }
    // Any other key leaves the question up: nothing behind it is pressed meanwhile.
    return Outcome::Continue;
}

void Controls::pressWaitingLetter() {
    if (waiting_.empty()) return;
    const std::string letter = waiting_.front();
    waiting_.pop_front();
    app_.press(letter);
}

Controls::Outcome Controls::escape() {
    if (!notice_.empty()) {
        notice_.clear();
        return Outcome::Continue;
    }
    const Layout& layout = *app_.layout();
    UiObject* panel = topPanel(layout);
    if (!panel) {
        // Quitting by Escape is asked first: an Escape can come from a stray key.
        askingToQuit_ = true;
        return Outcome::Continue;
    }
    if (panel->name() == App::kAdvertisementPanel) {
        app_.press(App::kAdvertisementClose);
    } else if (panel->scroll) {
        const int last = scrollItemCount(*layout.tree, *panel) - 1;
        if (centredItem(*layout.tree, *panel) < last) {
            // Skipping the rules is at once, so the letters typed right after it are not lost.
            jumpScrollView(*layout.tree, *panel, last);
        } else if (UiObject* control = pageControl(*layout.tree, *panel)) {
            app_.press(control->name());
        }
    } else {
        // A panel that no press closes stays: Escape on a panel never quits.
        app_.press(panel->name());
    }
    return Outcome::Continue;
}

void Controls::enter() {
    if (!notice_.empty()) {
        notice_.clear();
        return;
    }
    const Layout& layout = *app_.layout();
    UiObject* panel = topPanel(layout);
    if (!panel) {
        app_.press(names::kOk);
    } else if (panel->name() == App::kAdvertisementPanel) {
        app_.press(App::kAdvertisementClose);
    } else if (panel->scroll) {
        if (UiObject* control = pageControl(*layout.tree, *panel)) {
            app_.press(control->name());
        } else {
            arrow(1);
        }
    } else {
        app_.press(panel->name());
    }
}

void Controls::arrow(int step) {
    if (!notice_.empty()) return;
    const Layout& layout = *app_.layout();
    UiObject* view = arrowScrollView(layout);
    if (!view) return;
    const int last = std::max(scrollItemCount(*layout.tree, *view) - 1, 0);
    // A snap on its way counts from the item it heads for, so two quick presses move two items.
    const ScrollPart& s = *view->scroll;
    const int from = s.target && s.spacing > 0 ? static_cast<int>(std::lround(*s.target / s.spacing))
                                               : centredItem(*layout.tree, *view);
    snapScrollView(*view, std::clamp(from + step, 0, last));
}

void Controls::click(const Hit& hit) {
    const Layout* layout = app_.layout();
    if (!layout || !layout->tree) return;
    switch (hit.kind) {
        case Hit::Kind::None: return;
        case Hit::Kind::Press: app_.press(hit.name); return;
        case Hit::Kind::Snap:
            if (UiObject* view = layout->tree->find(hit.name); view && view->scroll) snapScrollView(*view, hit.item);
            return;
    }
}

}  // namespace kestrum::tty
