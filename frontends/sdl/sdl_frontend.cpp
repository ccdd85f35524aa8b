// The window front-end: SDL2 draws the live tree of the current screen on the reference canvas,
// fitted to a resizable window, and turns mouse, touch and keyboard into presses.
//
// The loop sleeps in SDL_WaitEvent while nothing moves; while a routine, an effect or a scroll
// runs it draws one frame per display refresh (vsync, or a sleep where vsync does not hold).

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
#include "platform/scene_view.h"

namespace kestrum {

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

}  // namespace

int runSdl(const LaunchOptions& options) {
    SdlLibraries sdl;
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << "kestrum: no window can be opened (" << SDL_GetError()
                  << "); play in the terminal with --frontend tty\n";
        return 1;
    }
    sdl.video = true;
    // Without a reachable display SDL falls back to drawing off screen, where nobody would see the
    // game; that is only wanted when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (!asked || !*asked) &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        std::cerr << "kestrum: no display can be reached for the window; play in the terminal with "
                     "--frontend tty\n";
        return 1;
    }
    if (TTF_Init() != 0) {
        std::cerr << "kestrum: the font renderer cannot start: " << TTF_GetError() << "\n";
        return 1;
    }
    sdl.ttf = true;

    SystemClock clock;
    sdl::SdlClipboard clipboard;
    sdl::SdlUrlOpener urls;
    std::unique_ptr<Session> session = Session::launch(options, clock, clipboard, urls);
    if (!session) return 1;
    App& app = session->app();

    int width = 0, height = 0;
    initialWindowSize(app.layout()->referenceWidth, app.layout()->referenceHeight, width, height);
    sdl.window = SDL_CreateWindow("Kestrum", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!sdl.window) {
        std::cerr << "kestrum: the window cannot be created: " << SDL_GetError() << "\n";
        return 1;
    }
    SDL_SetWindowMinimumSize(sdl.window, 180, 320);
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl.renderer) {
        std::cerr << "kestrum: nothing can draw in the window: " << SDL_GetError() << "\n";
        return 1;
    }

    sdl::SceneRenderer scene(sdl.renderer, session->resourceDir());
    SceneView sceneView;
    sdl::Input input(app);
    SDL_StartTextInput();
    app.focus(true);

    const double period = refreshPeriod(sdl.window);
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    bool redraw = true;
    int status = 0;
    // For the benchmarks: one line per presented frame, its time in seconds.
    std::FILE* frameTimes = nullptr;
    if (const char* path = std::getenv("KESTRUM_FRAME_TIMES"); path && *path)
        frameTimes = std::fopen(path, "a");

    const auto handle = [&](const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !app.focused()) app.focus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && app.focused()) app.focus(false);
                redraw = true;
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                scene.resetTextures();
                redraw = true;
                break;
            case SDL_MOUSEMOTION:
                if (input.pointerDown()) redraw = true;
                input.handle(e);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEWHEEL:
            case SDL_TEXTINPUT:
            case SDL_KEYDOWN:
                input.handle(e);
                redraw = true;
                break;
            default:
                break;
        }
        return !input.quitAsked();
    };

    // A fault of the game (an exception out of a screen or a routine) ends the loop with a message
    // naming it; the window and the store are closed as on any quit.
    try {
        bool running = true;
        while (running) {
            SDL_Event e;
            if (!redraw && !app.animating() && !input.dragging()) {
                if (!SDL_WaitEvent(&e)) {
                    std::cerr << "kestrum: waiting for window events failed: " << SDL_GetError() << "\n";
                    status = 1;
                    break;
                }
                running = handle(e);
            }
            while (running && SDL_PollEvent(&e)) running = handle(e);
            if (!running) break;

            const Uint64 frameStart = SDL_GetPerformanceCounter();
            if (Status st = app.frame(clock.now()); !st) {
                std::cerr << "kestrum: " << st.message() << "\n";
                status = 1;
                break;
            }
            int pixelWidth = 0, pixelHeight = 0, pointWidth = 0, pointHeight = 0;
            SDL_GetRendererOutputSize(sdl.renderer, &pixelWidth, &pixelHeight);
            SDL_GetWindowSize(sdl.window, &pointWidth, &pointHeight);
            // The canvas takes the window's shape: no bars beside it.
            app.setScreenShape(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
            const Layout& layout = *app.layout();
            const auto view =
                sdl::Viewport::fit(layout.canvasWidth, layout.canvasHeight, pixelWidth, pixelHeight);
            input.setView(view, pointWidth > 0
                                    ? static_cast<float>(pixelWidth) / static_cast<float>(pointWidth)
                                    : 1.0f);
            const Scene& drawn = sceneView.read(layout);
            scene.draw(drawn, view, input.held());
            scene.drawMarks(drawn, view);
            SDL_RenderPresent(sdl.renderer);
            if (frameTimes) {
                std::fprintf(frameTimes, "%.6f\n", clock.now());
                std::fflush(frameTimes);
            }
            if (!scene.text().problems.empty()) {
                std::cerr << scene.text().problems;
                scene.text().problems.clear();
            }
            redraw = false;

            // Where vsync does not hold (no compositor, a virtual display) the frame rate is kept at
            // the display's by sleeping out the rest of the period.
            const double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
            if (spent < period - 0.001) SDL_Delay(static_cast<Uint32>((period - spent) * 1000.0));
        }
    } catch (const std::exception& fault) {
        std::cerr << "kestrum: the game stopped on a fault: " << fault.what() << "\n";
        status = 1;
    }

    if (frameTimes) std::fclose(frameTimes);
    app.flush();
    SDL_StopTextInput();
    session.reset();  // the store commits what is pending
    return status;
}

}  // namespace kestrum
