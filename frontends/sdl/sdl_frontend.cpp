// The window front-end: SDL2 draws the live tree of the current screen on the reference canvas,
// fitted to a resizable window, and turns mouse, touch and keyboard into presses.
//
// It waits in SDL_WaitEvent while nothing moves; while a routine, an effect or a scroll runs the
// loop draws one frame per display refresh (vsync, or a sleep where vsync does not hold).

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "frontends/frontend.h"
#include "frontends/sdl/input.h"
#include "frontends/sdl/scene_renderer.h"
#include "frontends/sdl/sdl_services.h"
#include "frontends/sdl/tooltip.h"
#include "platform/scene_view.h"
#include "screens/common/texts.h"

namespace kestrum::sdl {

namespace {

// SDL and SDL_ttf for the lifetime of the front-end; the window and renderer go before them.
struct SdlLibraries {
    bool video = false, ttf = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~SdlLibraries() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (ttf) TTF_Quit();
        if (video) SDL_Quit();
    }
};

// A portrait window of the canvas's shape, 90% of the usable height of the display (or of its
// width, for a display narrower than that).
void initialWindowSize(float canvasWidth, float canvasHeight, int& width, int& height) {
    SDL_Rect usable{0, 0, 1280, 800};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        usable = {0, 0, 1280, 800};
    const float aspect = canvasWidth / canvasHeight;
    float h = 0.9f * static_cast<float>(usable.h);
    float w = h * aspect;
    if (w > 0.9f * static_cast<float>(usable.w)) {
        w = 0.9f * static_cast<float>(usable.w);
        h = w / aspect;
    }
    width = std::max(180, static_cast<int>(w));
    height = std::max(320, static_cast<int>(h));
}

double refreshPeriod(SDL_Window* window) {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate >= 20)
        return 1.0 / mode.refresh_rate;
    return 1.0 / 60.0;
}

// How often the window looks again at an opener still running (xdg-open), to show an address it
// could not open.
constexpr double kOpenerCheckSeconds = 0.1;

class WindowFrontEnd final : public FrontEnd {
public:
    // A share's mailto: address that no mail program took is not shown: its text is on the
    // clipboard already, and the game said so.
    WindowFrontEnd()
        : urls_([this](const std::string& url) {
              if (!url.starts_with("mailto:")) unopened_ = url;
          }) {}
    ~WindowFrontEnd() override {
        if (frameTimes_) std::fclose(frameTimes_);
    }

    HostServices services() override { return {clock_, clipboard_, urls_, kWindowFrontEnd}; }

    Status begin() override {
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return Error{std::string("no window can be opened (") + SDL_GetError() +
                         "); play in the terminal with --frontend tty"};
        sdl_.video = true;
        // Without a reachable display SDL falls back to drawing off screen, where nobody would see
        // the game; that is only wanted when asked for by name.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if (driver && (!asked || !*asked) &&
            (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0))
            return Error{
                "no display can be reached for the window; play in the terminal with --frontend tty"};
        if (TTF_Init() != 0) return Error{std::string("the font renderer cannot start: ") + TTF_GetError()};
        sdl_.ttf = true;
        return {};
    }

    Status open(Session& session) override {
        const Layout& layout = *session.app().layout();
        int width = 0, height = 0;
        initialWindowSize(layout.referenceWidth, layout.referenceHeight, width, height);
        sdl_.window = SDL_CreateWindow("Kestrum", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!sdl_.window) return Error{std::string("the window cannot be created: ") + SDL_GetError()};
        SDL_SetWindowMinimumSize(sdl_.window, 180, 320);
        sdl_.renderer =
            SDL_CreateRenderer(sdl_.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!sdl_.renderer) sdl_.renderer = SDL_CreateRenderer(sdl_.window, -1, SDL_RENDERER_SOFTWARE);
        if (!sdl_.renderer) return Error{std::string("nothing can draw in the window: ") + SDL_GetError()};
        scene_ = std::make_unique<SceneRenderer>(sdl_.renderer, session.resourceDir());
        input_ = std::make_unique<Input>(session.app());
        SDL_StartTextInput();
        period_ = refreshPeriod(sdl_.window);
        // For the benchmarks: one line per presented frame, its time in seconds.
        if (const char* path = std::getenv("KESTRUM_FRAME_TIMES"); path && *path)
            frameTimes_ = std::fopen(path, "a");
        return {};
    }

    std::optional<ScreenShape> screenShape() override {
        if (!sdl_.renderer) return std::nullopt;
        // The canvas takes the window's shape: no bars beside it.
        int pixelWidth = 0, pixelHeight = 0;
        SDL_GetRendererOutputSize(sdl_.renderer, &pixelWidth, &pixelHeight);
        return ScreenShape{static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)};
    }

    double framePeriod() const override { return period_; }

    // Where vsync does not hold (no compositor, a virtual display) the rest of the period after a
    // frame is slept out, at rest too, so that a stream of events (the mouse moving) draws no
    // faster than the display; then it waits for input if nothing moves, and takes what came.
    Polled poll(double seconds) override {
        Polled polled;
        SDL_Event e;
        // A rest until the game's next wake-up (midnight, a countdown's minute) is longer than a
        // frame: like a rest without one, it sleeps out the period, then waits for input, which
        // ends it early.
        const bool restUntilWake = seconds > period_;
        const double left = seconds >= 0 && !restUntilWake ? seconds : period_ - (clock_.now() - frameStart_);
        if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
        // At rest, a tip on its way or an opener still running sets a time to look again.
        std::optional<double> soon = tooltip_.dueIn(clock_.now());
        if (urls_.waiting()) soon = std::min(soon.value_or(kOpenerCheckSeconds), kOpenerCheckSeconds);
        if (seconds < 0 && !soon) {
            if (!SDL_WaitEvent(&e))
                return {.quit = true,
                        .status = 1,
                        .error = std::string("waiting for window events failed: ") + SDL_GetError()};
            handle(e, polled);
        } else if (seconds < 0 || restUntilWake) {
            double rest = seconds < 0 ? 1e6 : std::min(seconds - std::max(left, 0.0), 1e6);
            if (soon) rest = std::min(rest, *soon);
            if (SDL_WaitEventTimeout(&e, static_cast<int>(std::ceil(std::max(rest, 0.0) * 1000.0))))
                handle(e, polled);
        }
        while (!polled.quit && !input_->quitAsked() && SDL_PollEvent(&e)) handle(e, polled);
        if (input_->quitAsked()) polled.quit = true;
        polled.busy = input_->dragging();
        frameStart_ = clock_.now();
        return polled;
    }

    void draw(const Scene& scene) override {
        int pixelWidth = 0, pixelHeight = 0, pointWidth = 0, pointHeight = 0;
        SDL_GetRendererOutputSize(sdl_.renderer, &pixelWidth, &pixelHeight);
        SDL_GetWindowSize(sdl_.window, &pointWidth, &pointHeight);
        const auto view = Viewport::fit(scene.canvasWidth, scene.canvasHeight, pixelWidth, pixelHeight);
        input_->setView(
            view, pointWidth > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pointWidth) : 1.0f);
        scene_->draw(scene, view, input_->held());
        scene_->drawMarks(scene, view);
        urls_.reap();
        if (!unopened_.empty()) {
            // An address the desktop could not open, as text to copy, until a key or a click.
            shownLink_ = texts::kLinkNotOpened + std::string("\n") + std::exchange(unopened_, {});
            tooltip_.dismiss();
        }
        if (!shownLink_.empty()) {
            scene_->callout(scene, shownLink_, scene.canvasWidth / 2, scene.canvasHeight / 2,
                            scene.canvasHeight / 2, view);
        } else if (const std::optional<Tooltip::Tip> tip = tooltip_.shown(scene, clock_.now())) {
            const SceneNode& n = scene.nodes[static_cast<std::size_t>(tip->node)];
            const float h = std::max(std::fabs(n.height), n.hitHeight);
            scene_->callout(scene, tip->text, n.centreX, n.centreY - h / 2, n.centreY + h / 2, view);
        }
        SDL_RenderPresent(sdl_.renderer);
        if (frameTimes_) {
            std::fprintf(frameTimes_, "%.6f\n", clock_.now());
            std::fflush(frameTimes_);
        }
        if (!scene_->text().problems.empty()) {
            std::cerr << scene_->text().problems;
            scene_->text().problems.clear();
        }
    }

    void close() override {
        if (input_) SDL_StopTextInput();
    }

private:
    void handle(const SDL_Event& e, Polled& polled) {
        // The address shown takes the next key or click, which closes it.
        if (!shownLink_.empty() && (e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN)) {
            shownLink_.clear();
            return;
        }
        if (e.type == SDL_MOUSEMOTION && !input_->pointerDown()) {
            const auto [x, y] = input_->canvasPoint(e.motion.x, e.motion.y);
            tooltip_.moved(x, y, clock_.now());
        } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_KEYDOWN || e.type == SDL_TEXTINPUT ||
                   e.type == SDL_MOUSEWHEEL ||
                   (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_LEAVE)) {
            tooltip_.dismiss();
        }
        switch (e.type) {
            case SDL_QUIT:
                polled.quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) polled.focus = true;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) polled.focus = false;
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                scene_->resetTextures();
                break;
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEWHEEL:
            case SDL_TEXTINPUT:
            case SDL_KEYDOWN:
                input_->handle(e);
                break;
            default:
                break;
        }
    }

    SdlLibraries sdl_;
    SystemClock clock_;
    SdlClipboard clipboard_;
    SdlUrlOpener urls_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<Input> input_;
    Tooltip tooltip_;
    std::string unopened_;   // an address the opener could not open, to show
    std::string shownLink_;  // what the window shows of it, until a key or a click
    double period_ = 1.0 / 60.0;
    double frameStart_ = 0;  // when the last frame began: the end of the poll before it
    std::FILE* frameTimes_ = nullptr;
};

}  // namespace

std::unique_ptr<FrontEnd> makeWindowFrontEnd() {
    return std::make_unique<WindowFrontEnd>();
}

}  // namespace kestrum::sdl
