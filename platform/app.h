#pragma once
// The screen host and frame loop shared by every front-end. A front-end feeds it input (presses,
// focus changes), calls `frame` once per frame with the time it sampled, and draws the current
// tree. Each frame: the per-frame step of the controller, then the routines whose wait has passed,
// then the store's commit; a screen switch asked for during the frame takes effect at its end.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/screen.h"
#include "platform/wording.h"

namespace kestrum {

class App final : public ScreenHost {
public:
    App(Platform& platform, const ScreenRegistry& registry);
    ~App() override;

    // The words of the front-end that runs the game, put in place of the `{name}`s of every text
    // (platform/wording.h). Set before `start`.
    void setWording(Wording wording) { wording_ = std::move(wording); }

    // Starts the first screen; an error ends the game's start-up.
    Status start(const std::string& screen);

    enum class Press { Pressed, NotLive, NoOperation, Unknown };
    // Selects the live object `name` and calls its bound operation.
    Press press(const std::string& name);
    void focus(bool hasFocus);
    // The shape of the screen the game is drawn on (any unit: pixels, CSS pixels); the canvas of
    // every screen takes it (Layout::shapeTo). 0 x 0, the default, keeps the layouts' reference.
    void setScreenShape(float width, float height);
    // Hands the screens a link the game was opened with, as the part after its "#" ("defi=..."):
    // it waits in `Platform::openedLink` until a screen that answers it takes it.
    void openLink(std::string fragment) { platform_.openedLink = std::move(fragment); }

    // The press queue. Presses wait here and reach the game one a frame, in order, at the start
    // of `frame`: a screen takes a typed letter in its per-frame step, so two letters in one frame
    // would leave only the second. A press is dropped when its object is gone (the screen was
    // replaced), is no longer live, or lies beneath an overlay that opened since.
    void queuePress(UiHandle control);
    bool pressesPending() const { return !presses_.empty(); }
    // Delivers the next waiting press now; false when none was.
    bool deliverPress();

    // Draws the current screen and every later one in `palette` (one of the palettes file); fails,
    // changing nothing, when it lacks a colour the layout names.
    Status usePalette(const Palette& palette);
    Status usePaletteNamed(const std::string& name) override;

    // One frame at time `now` (seconds). Fails only when a screen switched to cannot start.
    Status frame(double now);

    // Writes what is pending to the store now (on quit).
    void flush();
    // Whether the last commit of the store failed: progress since then is only in memory.
    bool storeFailing() const { return storeFailing_; }
    // The front-end has said already that nothing can be saved (a read-only data directory): the
    // failing commits are not said again.
    void expectStoreFailures() { storeFailing_ = true; }

    void switchScreen(const std::string& name) override { pendingSwitch_ = name; }

    const std::string& screenName() const { return screenName_; }
    Screen* screen() const { return screen_.get(); }
    UiTree* tree() const { return layout_ ? layout_->tree.get() : nullptr; }
    const Layout* layout() const { return layout_.get(); }
    std::uint64_t frameNumber() const { return frame_; }
    double time() const { return now_; }
    bool focused() const { return focused_; }
    // Whether anything moves on its own (a routine waiting on time, a scroll view in motion, a
    // press waiting in the queue), so
    // a front-end knows it must keep drawing frames rather than sleep on input. A routine that
    // waits on a condition (the share waiting for focus) is stepped by the frames that input
    // brings.
    bool animating() const;
    // The time (as `frame` is given it) of the next frame a front-end at rest must still step,
    // because the screen shows something that changes on its own then (the next minute of a
    // countdown, midnight); none while nothing does.
    std::optional<double> wakeAt() const;

    // The house advertisement: a panel of every screen's layout, inactive until one is due; the
    // host writes the game's words (ScreenRegistry::advertisement) into it as it shows it.
    static constexpr const char* kAdvertisementPanel = "house_ad";
    static constexpr const char* kAdvertisementTitle = "house_ad_title";
    static constexpr const char* kAdvertisementText = "house_ad_text";
    static constexpr const char* kAdvertisementClose = "house_ad_close";
    // The operation of the close button: the host's own, no controller has it.
    static constexpr const char* kCloseAdvertisement = "CloseAdvertisement";

private:
    Status usePalette(std::shared_ptr<const Palette> palette);
    Status load(const std::string& name);
    // Every operation a control of the layout calls is one the screen has.
    Status checkBindings(const std::string& layoutPath) const;
    void endScreen();
    // Hands the time of the current frame to what reads it: the routines and the advertisements.
    void setFrameTime();
    Status applyPendingSwitch();
    void commitStore();
    void presentAdvertisement(const std::string& unit);
    // After each call into the controller: the typing cursor and the focus follow what it did.
    void afterCall();

    Platform& platform_;
    const ScreenRegistry& registry_;
    std::string screenName_;
    std::unique_ptr<Layout> layout_;
    // The palette chosen at run time, else null for the layouts' default; one of the kept palettes
    // file's when chosen by name (shared, not copied).
    std::shared_ptr<const Palette> palette_;
    std::unique_ptr<Routines> routines_;
    std::unique_ptr<Screen> screen_;
    std::optional<std::string> pendingSwitch_;
    std::deque<UiHandle> presses_;
    std::uint64_t frame_ = 0;
    // A screen just loaded has not had its first update: what that update writes (a line that
    // follows the grid, a header) is not drawn until a frame runs, so the loop may not rest yet.
    bool updatedSinceLoad_ = false;
    double now_ = 0;
    bool focused_ = false;
    float screenWidth_ = 0, screenHeight_ = 0;
    bool storeFailing_ = false;
    Wording wording_;
    std::uint64_t wordedStamp_ = 0;  // UiTree::textsStamp() when the words last went in
};

}  // namespace kestrum
