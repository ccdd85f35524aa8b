#include "platform/app.h"

#include <cassert>
#include <cmath>

#include "platform/focus.h"
#include "platform/scroll_view.h"

namespace kestrum {

App::App(Platform& platform, const ScreenRegistry& registry) : platform_(platform), registry_(registry) {
    platform_.ads.setPresenter([this](const std::string& unit) { presentAdvertisement(unit); });
}

App::~App() {
    endScreen();
    platform_.ads.setPresenter({});
    flush();
}

void App::setScreenShape(float width, float height) {
    screenWidth_ = width;
    screenHeight_ = height;
    if (layout_) layout_->shapeTo(width, height);
}

Status App::load(const std::string& name) {
    const ScreenRegistry::Entry* entry = registry_.find(name);
    if (!entry) return Error{"no screen is named \"" + name + "\""};
    const std::string layoutPath = platform_.resources.pathOf(entry->layoutFile);
    auto loaded = loadLayout(layoutPath, palette_.get());
    if (!loaded) return Error{loaded.message()};

    endScreen();
    presses_.clear();
    routines_ = std::make_unique<Routines>();
    layout_ = std::make_unique<Layout>(loaded.take());
    layout_->shapeTo(screenWidth_, screenHeight_);
    screenName_ = name;
    updatedSinceLoad_ = false;
    tree()->forEach([&](UiObject& o) {
        if (o.scroll) layoutScrollView(*tree(), o);
    });

    // The layout's texts get the front-end's words before the screen reads any of them.
    wording_.expandTree(*tree());
    setFrameTime();
    screen_ = entry->make(Screen::Context{*tree(), *layout_, platform_, *this, *routines_, layoutPath});
    Status started = screen_->start();
    if (!started) return started;
    if (Status s = checkBindings(layoutPath); !s) return s;
    afterCall();
    commitStore();
    return {};
}

// A control whose operation the screen does not have would be a dead button (an operation renamed
// on one side only): start-up stops on the first, naming the control and the operation.
Status App::checkBindings(const std::string& layoutPath) const {
    std::string fault;
    tree()->forEach([&](UiObject& o) {
        if (!fault.empty() || !o.button) return;
        const std::string& operation = o.button->operation;
        if (operation.empty() || operation == kCloseAdvertisement || screen_->hasOperation(operation)) return;
        fault = layoutPath + ": the control \"" + o.name() + "\" calls \"" + operation + "\", which screen " +
                screenName_ + " does not have";
    });
    if (fault.empty()) return {};
    return Error{fault};
}

void App::endScreen() {
    // The routines end first: their frames hold the controller's `this` and point into the tree.
    // Then the controller, and only then may a new tree replace the one both point into.
    routines_.reset();
    screen_.reset();
}

Status App::start(const std::string& screen) {
    if (Status s = load(screen); !s) return s;
    // A switch asked for during the start-up takes effect once the start-up is over.
    return applyPendingSwitch();
}

App::Press App::press(const std::string& name) {
    UiTree* t = tree();
    if (!t || !t->findAny(name)) return Press::Unknown;
    UiObject* object = t->find(name);
    if (!object) return Press::NotLive;
    if (!object->button || object->button->operation.empty()) return Press::NoOperation;
    const std::string& operation = object->button->operation;
    if (operation == kCloseAdvertisement) {
        t->select(object);
        if (UiObject* panel = t->findAny(kAdvertisementPanel)) panel->setActive(false);
        return Press::Pressed;
    }
    if (!screen_->hasOperation(operation)) return Press::NoOperation;
    t->select(object);
    setFrameTime();
    screen_->invoke(operation);
    afterCall();
    return Press::Pressed;
}

Status App::usePalette(const Palette& palette) {
    return usePalette(std::make_shared<const Palette>(palette));
}

Status App::usePalette(std::shared_ptr<const Palette> palette) {
    if (layout_) {
        if (Status s = layout_->applyPalette(*palette); !s) return s;
    }
    palette_ = std::move(palette);
    return {};
}

Status App::usePaletteNamed(const std::string& name) {
    if (palette_ && palette_->name == name) return {};
    const std::string path = platform_.resources.pathOf(std::string("layouts/") + kPalettesFile);
    auto palettes = loadSharedPalettes(path);
    if (!palettes) return Error{palettes.message()};
    const Palette* found = palettes.value()->find(name);
    if (!found) return Error{path + ": has no palette \"" + name + "\""};
    // The kept palettes stay alive as long as one of theirs is in use.
    return usePalette(std::shared_ptr<const Palette>(palettes.value(), found));
}

void App::focus(bool hasFocus) {
    focused_ = hasFocus;
    if (screen_) screen_->onFocus(hasFocus);
}

void App::queuePress(UiHandle control) {
    // A bound on what a key held down faster than frames are drawn can pile up; far beyond any
    // row, paste or phone keyboard's burst.
    constexpr std::size_t kMaxWaiting = 256;
    if (control && presses_.size() < kMaxWaiting) presses_.push_back(control);
}

namespace {

// Whether `object` is the overlay drawn on top or lies inside it; true when there is none.
bool reachable(const UiTree& tree, const UiObject& object) {
    const UiObject* top = tree.topOverlay();
    for (const UiObject* o = &object; o; o = o->parent())
        if (o == top) return true;
    return top == nullptr;
}

}  // namespace

bool App::deliverPress() {
    while (!presses_.empty()) {
        const UiHandle control = presses_.front();
        presses_.pop_front();
        UiTree* t = tree();
        UiObject* object = t ? t->resolve(control) : nullptr;
        if (!object || !object->live() || !reachable(*t, *object)) continue;
        (void)press(object->name());
        return true;
    }
    return false;
}

Status App::frame(double now) {
    double dt = std::max(0.0, now - now_);
    now_ = now;
    ++frame_;
    setFrameTime();
    deliverPress();
    updateScrollViews(*tree(), dt);
    screen_->update();
    updatedSinceLoad_ = true;
    routines_->step();
    afterCall();
    commitStore();
    return applyPendingSwitch();
}

void App::afterCall() {
    UiTree* t = tree();
    if (!t || !screen_) return;
    // What the screen just wrote may name a gesture (a notice): the front-end's words go in. A
    // screen changes a text through UiObject::label(), which moves the stamp: a frame that
    // changed none looks at none.
    if (const std::uint64_t stamp = UiTree::textsStamp(); stamp != wordedStamp_) {
        wording_.expandTree(*t);
        wordedStamp_ = stamp;
    } else {
        assert(!wording_.namedInTree(*t) && "a text of the tree was changed without UiObject::label()");
    }
    t->setTypingCursor(screen_->typingCursor());
    t->setRowUnderWay(screen_->rowUnderWay());
    // A focus left on what is no longer on screen (a panel opened over it) is put aside, and goes
    // back to that control once it is on screen again (the panel closed by Escape or its button),
    // so the next Tab goes on from there; typing or a press of the pointer lets it go.
    if (t->focused() && !currentFocus(*layout_)) t->putFocusAside();
    if (!t->focused() && t->focusUnder()) {
        t->bringFocusBack();
        if (!currentFocus(*layout_)) t->putFocusAside();
    }
}

Status App::applyPendingSwitch() {
    while (pendingSwitch_) {
        std::string next = *std::exchange(pendingSwitch_, std::nullopt);
        if (!registry_.find(next)) {
            platform_.log.write("Screen \"" + next + "\" does not exist; staying on \"" + screenName_ + "\"");
            continue;
        }
        if (Status s = load(next); !s) return s;
        if (focused_) screen_->onFocus(true);
    }
    return {};
}

void App::setFrameTime() {
    routines_->setNow(now_, frame_);
    platform_.ads.setFrameTime(now_);
}

void App::flush() {
    commitStore();
}

void App::commitStore() {
    if (!platform_.store.dirty()) return;
    Status s = platform_.store.commit();
    if (!s && !storeFailing_) {
        // Said once; the writes stay pending and are tried again at every later commit.
        platform_.log.write("Settings store: writes are failing, progress is kept in memory: " + s.message());
        const std::string& name = platform_.programName;
        std::fprintf(stderr, "%s%s%s (progress is kept in memory and written when possible)\n", name.c_str(),
                     name.empty() ? "" : ": ", s.message().c_str());
    }
    if (s && storeFailing_) platform_.log.write("Settings store: writes succeed again");
    storeFailing_ = !s;
}

std::optional<double> App::wakeAt() const {
    if (!screen_) return std::nullopt;
    const std::optional<double> wait = screen_->secondsToNextChange();
    if (!wait) return std::nullopt;
    return now_ + std::max(0.0, *wait);
}

bool App::animating() const {
    if (!updatedSinceLoad_) return true;
    if (!presses_.empty()) return true;
    if (routines_ && routines_->anyWaitingOnTime()) return true;
    UiTree* t = tree();
    return t && anyScrollViewMoving(*t);
}

void App::presentAdvertisement(const std::string& unit) {
    (void)unit;
    UiTree* t = tree();
    UiObject* panel = t ? t->findAny(kAdvertisementPanel) : nullptr;
    if (!panel) return;  // a screen whose layout has no advertisement shows none
    const HouseAdvertisement& words = registry_.advertisement();
    auto write = [&](const char* name, const std::string& text) {
        UiObject* o = t->findAny(name);
        if (o && o->text) o->label()->text = text;  // its own text, through label() (words go in)
        return o;
    };
    write(kAdvertisementTitle, words.title);
    write(kAdvertisementText, words.text);
    if (UiObject* close = write(kAdvertisementClose, words.closeLabel))
        close->accessibleName = words.closeLabel;
    panel->setActive(true);
}

}  // namespace kestrum
