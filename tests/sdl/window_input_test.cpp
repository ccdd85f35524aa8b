// The window's geometry and input on the headless host: where objects land on the canvas, what a
// click, a drag or a key reaches, and how typed text folds to the keyboard's letters. SDL events
// are built by hand; nothing here opens a window.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "core/hard_mode.h"
#include "frontends/sdl/input.h"
#include "frontends/sdl/scene_renderer.h"
#include "frontends/sdl/sdl_services.h"
#include "frontends/sdl/tooltip.h"
#include "frontends/sdl/viewport.h"
#include "harness.h"
#include "platform/focus.h"
#include "platform/scroll_view.h"
#include "screens/common/texts.h"
#include "screens/main/main_screen.h"

namespace kestrum {
namespace {

using testing::Game;

TEST(Viewport, TheCanvasFitsTheWindowCentredWithBars) {
    const struct {
        int width, height;
        float scale, offsetX, offsetY;
    } cases[] = {
        {540, 960, 0.5f, 0, 0},       // the canvas's own shape
        {640, 900, 0.46875f, 66, 0},  // wider: bars left and right, on whole pixels
        {540, 1200, 0.5f, 0, 120},    // taller: bars above and below
        {2000, 1000, 1000.0f / 1920, 718, 0},
    };
    for (const auto& c : cases) {
        const auto v = sdl::Viewport::fit(1080, 1920, c.width, c.height);
        EXPECT_FLOAT_EQ(v.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(v.offsetX, c.offsetX) << c.width << "x" << c.height;
        EXPECT_EQ(v.offsetY, c.offsetY) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(v.toCanvasX(v.toPixelX(123)), 123) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(v.toCanvasY(v.toPixelY(456)), 456) << c.width << "x" << c.height;
    }
}

// A tile's letter keeps the ink its state gives it in every palette: the scene view's ink, which
// the window draws, is the state's own.
TEST(ReadableText, LettersKeepTheInkOfTheirStateInEveryPalette) {
    auto palettes = loadPalettes(testing::sourceData() + "/layouts/palettes.json");
    ASSERT_TRUE(palettes) << palettes.message();
    Game game;
    ASSERT_TRUE(game.start("SampleScene"));
    for (const Palette& palette : palettes.value().palettes) {
        ASSERT_TRUE(game.app().usePalette(palette));
        for (const auto& [state, name] : {std::pair{ColourState::Red, "red"},
                                          {ColourState::Grey, "grey"},
                                          {ColourState::Yellow, "yellow"},
                                          {ColourState::White, "white"}}) {
            game.app().layout()->paint(*game.object("Button (0)"), state);
            SceneView view;
            const Scene& scene = view.read(*game.app().layout());
            const SceneNode& tile = scene.nodes[static_cast<std::size_t>(
                scene.find(game.app().tree()->handle(game.object("Button (0)"))))];
            EXPECT_EQ(tile.ink, palette.find(std::string("ink_tile_") + name)->rgb)
                << palette.name << " " << name;
        }
    }
}

// The main screen at half the canvas size in a 540 x 960 window, with the input of the window.
class WindowInput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.start("SampleScene"));
        input_ = std::make_unique<sdl::Input>(game.app());
        place();
    }
    void place() {
        scene.read(*game.app().layout());
        input_->setView(view, 1);
    }
    const SceneNode& placed(const std::string& name) {
        const int node = scene.scene().find(game.app().tree()->handle(game.object(name)));
        if (node < 0) throw std::runtime_error(name + " is not placed");
        return scene.scene().nodes[static_cast<std::size_t>(node)];
    }
    SDL_Event mouse(Uint32 type, float canvasX, float canvasY, Uint32 time) {
        SDL_Event e{};
        e.type = type;
        const int x = static_cast<int>(view.toPixelX(canvasX)), y = static_cast<int>(view.toPixelY(canvasY));
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.timestamp = time;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            e.button.timestamp = time;
        }
        return e;
    }
    // Frames as the window's loop draws them: it goes on while presses wait (one a frame).
    void frames(int n = 1) {
        for (int i = 0; i < n || game.app().pressesPending(); ++i) game.frames(1);
        place();
    }
    void click(const std::string& name) {
        const SceneNode p = placed(name);
        input_->handle(mouse(SDL_MOUSEBUTTONDOWN, p.centreX, p.centreY, 1000));
        input_->handle(mouse(SDL_MOUSEBUTTONUP, p.centreX, p.centreY, 1050));
        frames();
    }
    void key(SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        input_->handle(e);
        frames();
    }
    void text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        input_->handle(e);
        frames();
    }

    testing::FixtureResources fixture{testing::kHidden, testing::kGuesses};
    Game game{fixture.dir()};
    SceneView scene;
    sdl::Viewport view = sdl::Viewport::fit(1080, 1920, 540, 960);
    std::unique_ptr<sdl::Input> input_;
};

TEST_F(WindowInput, TheGridOfSixLettersIsCentredAndScaled) {
    // Columns 6 to 8 are hidden, yet the six live ones sit in the middle of the canvas.
    const SceneNode first = placed("Button (0)");
    const SceneNode last = placed("Button (5)");
    EXPECT_FLOAT_EQ((first.centreX + last.centreX) / 2, 540);
    EXPECT_GT(first.scaleX, 1.1f) << "six letters are drawn larger than nine";
    EXPECT_FLOAT_EQ(last.centreX - first.centreX, 5 * 110 * first.scaleX)
        << "the grid's scale spreads the tiles";
    EXPECT_FLOAT_EQ(first.width, 100 * first.scaleX);
    EXPECT_EQ(scene.scene().find(game.app().tree()->handle(game.object("Button (6)"))), -1)
        << "hidden columns are not drawn";

    // The pop and the shake move tiles for a moment; the rest of the grid stays where it is.
    const float before = placed("Button (9)").centreX;
    game.object("Button (5)")->scale = {1.05f, 1.05f, 0};
    for (int c = 0; c < 6; ++c) game.object("Button (" + std::to_string(c) + ")")->position.x += 12;
    place();
    EXPECT_FLOAT_EQ(placed("Button (9)").centreX, before);
    EXPECT_FLOAT_EQ(placed("Button (0)").centreX, first.centreX + 12 * first.scaleX);
}

TEST_F(WindowInput, AClickOnAKeyTypesItsLetter) {
    click("B");
    EXPECT_EQ(game.text("Button (1)"), "B");
    EXPECT_EQ(game.app().tree()->selected(), game.object("B")) << "the key was selected before its press";
    // A click on the letter of a key reaches the key, and one on the empty background nothing.
    const SceneNode key = placed("O");
    input_->handle(mouse(SDL_MOUSEBUTTONDOWN, key.centreX + 10, key.centreY - 20, 2000));
    input_->handle(mouse(SDL_MOUSEBUTTONUP, key.centreX + 10, key.centreY - 20, 2050));
    input_->handle(mouse(SDL_MOUSEBUTTONDOWN, 20, 1300, 3000));
    input_->handle(mouse(SDL_MOUSEBUTTONUP, 20, 1300, 3050));
    frames();
    EXPECT_EQ(game.text("Button (2)"), "O");
    EXPECT_EQ(game.text("Button (3)"), "");
}

TEST_F(WindowInput, ThePhysicalKeyboardPressesTheKeysByName) {
    text("\xC3\xA0");  // à
    text("i");
    EXPECT_EQ(game.text("Button (1)"), "A");
    EXPECT_EQ(game.text("Button (2)"), "I");
    key(SDLK_BACKSPACE);
    EXPECT_EQ(game.text("Button (2)"), "");
    text("ISON");
    key(SDLK_RETURN);
    frames(180);
    EXPECT_EQ(game.screen<MainScreen>().turn().board().outcome(), Outcome::Won)
        << "Enter pressed Ok on MAISON";
    ASSERT_TRUE(game.object("win_canvas")->live());
    // Escape closes the panel that covers the screen.
    key(SDLK_ESCAPE);
    EXPECT_FALSE(game.object("win_canvas")->live());
}

TEST_F(WindowInput, ADragOnTheSelectorMovesItAndSnapsWhileATapPressesNothing) {
    UiObject& scroller = *game.object("scroller");
    UiTree& tree = *game.app().tree();
    ASSERT_EQ(centredItem(tree, scroller), 1);
    const SceneNode chip = placed("size_6");

    // A tap: no motion, no scroll, nothing under the selector pressed.
    input_->handle(mouse(SDL_MOUSEBUTTONDOWN, chip.centreX, chip.centreY, 1000));
    input_->handle(mouse(SDL_MOUSEBUTTONUP, chip.centreX, chip.centreY, 1080));
    frames(30);
    const float spacing = scroller.scroll->spacing;
    EXPECT_EQ(scroller.scroll->offset, spacing);

    // A drag by one item to the left, held still before the release: no fling, a snap to item 2.
    input_->handle(mouse(SDL_MOUSEBUTTONDOWN, chip.centreX, chip.centreY, 2000));
    for (int i = 1; i <= 11; ++i)
        input_->handle(mouse(SDL_MOUSEMOTION, chip.centreX - 20.0f * static_cast<float>(i), chip.centreY,
                             static_cast<Uint32>(2000 + 16 * i)));
    EXPECT_TRUE(input_->dragging());
    EXPECT_NEAR(scroller.scroll->offset, spacing + 220, 2) << "the items follow the pointer";
    input_->handle(mouse(SDL_MOUSEBUTTONUP, chip.centreX - 230, chip.centreY, 2600));
    frames(60);
    EXPECT_FALSE(scrollViewMoving(scroller));
    EXPECT_EQ(centredItem(tree, scroller), 2);
    EXPECT_EQ(game.screen<MainScreen>().turn().gridSize(), 7) << "the main screen follows its selector";

    // The arrow keys step from there.
    key(SDLK_LEFT);
    key(SDLK_LEFT);
    frames(60);
    EXPECT_EQ(centredItem(tree, scroller), 0);
    EXPECT_EQ(game.screen<MainScreen>().turn().gridSize(), 9);
}

TEST_F(WindowInput, TheWheelTurnsTheSelectorOnlyOverItAndTheRulesAnywhere) {
    UiObject& scroller = *game.object("scroller");
    UiTree& tree = *game.app().tree();
    const auto wheel = [&](const std::string& over) {
        const SceneNode p = placed(over);
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = -1;  // towards the player: the next item
        e.wheel.mouseX = static_cast<Sint32>(view.toPixelX(p.centreX));
        e.wheel.mouseY = static_cast<Sint32>(view.toPixelY(p.centreY));
        input_->handle(e);
        frames(60);
    };
    wheel("Button (14)");
    wheel("A");
    EXPECT_EQ(centredItem(tree, scroller), 1) << "the wheel over the board or the keys changed the size";
    wheel("size_6");
    EXPECT_EQ(centredItem(tree, scroller), 2);
    EXPECT_EQ(game.screen<MainScreen>().turn().gridSize(), 7);
    // Over the rules, the wheel turns their pages wherever the pointer rests.
    click("help_btn");
    UiObject& rules = *game.object("scrollObj");
    wheel("page_0");
    EXPECT_EQ(centredItem(tree, rules), 1);
    EXPECT_EQ(centredItem(tree, scroller), 2);
}

// A click above the card closes the rules opened from « ? », as « Fermer » does; a click on the
// page's side still turns it.
TEST_F(WindowInput, AClickOutsideTheCardClosesTheRulesOpenedFromTheHelpButton) {
    click("help_btn");
    UiObject& rules = *game.object("scrollObj");
    ASSERT_TRUE(rules.live());
    const SceneNode page = placed("page_0");
    const auto at = [&](float x, float y) {
        input_->handle(mouse(SDL_MOUSEBUTTONDOWN, x, y, 2000));
        input_->handle(mouse(SDL_MOUSEBUTTONUP, x, y, 2050));
        frames(60);
    };
    at(page.centreX + page.width * 0.45f, page.centreY);
    EXPECT_EQ(centredItem(*game.app().tree(), rules), 1) << "the page's side turns it";
    at(page.centreX, (page.centreY - page.height / 2) / 2);
    EXPECT_FALSE(rules.live()) << "a click above the card leaves the rules open";
}

TEST_F(WindowInput, TheWheelAndADragUpOrDownMoveThePastDaysAndAClickOpensOne) {
    click("stats_btn");
    click("stats_past_btn");
    // The number of the day on the list's first row.
    const auto top = [&] {
        return std::stoi(
            game.object("past_day_0")->accessibleName.substr(std::string_view("n°\u00a0").size()));
    };
    const int newest = top();
    ASSERT_GE(newest, 13) << "the local date leaves too few past days to move the list twice";
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = -1;  // towards the player: further down the list
    e.wheel.mouseX = static_cast<Sint32>(view.toPixelX(placed("past_day_3").centreX));
    e.wheel.mouseY = static_cast<Sint32>(view.toPixelY(placed("past_day_3").centreY));
    input_->handle(e);
    frames(2);
    EXPECT_EQ(top(), newest - 6);
    // A drag up, begun on a row, brings the older days and opens none; a drag down the newer.
    const auto drag = [&](float dy) {
        const SceneNode row = placed("past_day_3");
        input_->handle(mouse(SDL_MOUSEBUTTONDOWN, row.centreX, row.centreY, 2000));
        input_->handle(mouse(SDL_MOUSEMOTION, row.centreX, row.centreY + dy / 2, 2030));
        input_->handle(mouse(SDL_MOUSEBUTTONUP, row.centreX, row.centreY + dy, 2060));
        frames(2);
    };
    drag(-300);
    EXPECT_EQ(top(), newest - 12);
    drag(300);
    EXPECT_EQ(top(), newest - 6);
    ASSERT_TRUE(game.screen<MainScreen>().pastDaysOpen());
    click("past_day_0");
    EXPECT_FALSE(game.screen<MainScreen>().pastDaysOpen());
    EXPECT_EQ(game.screen<MainScreen>().mode().title().rfind(
                  "Mot du jour n°\u00a0" + std::to_string(newest - 6) + " — ", 0),
              0u)
        << game.screen<MainScreen>().mode().title();
}

TEST_F(WindowInput, ATapOnASizeItemBringsItToTheCentreAndSwitchesTheGrid) {
    UiObject& scroller = *game.object("scroller");
    const SceneNode chip = placed("size_8");  // two items right of the centred one
    input_->handle(mouse(SDL_MOUSEBUTTONDOWN, chip.centreX, chip.centreY, 1000));
    input_->handle(mouse(SDL_MOUSEBUTTONUP, chip.centreX, chip.centreY, 1060));
    frames(60);
    EXPECT_EQ(centredItem(*game.app().tree(), scroller), 3);
    EXPECT_EQ(game.screen<MainScreen>().turn().gridSize(), 8);
    // The reset button sits on the selector, yet a tap on it still presses it.
    click("reset_btn");
    EXPECT_EQ(centredItem(*game.app().tree(), scroller), 3);
}

TEST_F(WindowInput, TabMovesTheFocusAndEnterOrSpacePressesItWhileLettersStillType) {
    SDL_Event tab{};
    tab.type = SDL_KEYDOWN;
    tab.key.keysym.sym = SDLK_TAB;
    input_->handle(tab);
    EXPECT_EQ(game.app().tree()->focused(), game.object("store_btn"));
    tab.key.keysym.mod = KMOD_LSHIFT;
    input_->handle(tab);
    input_->handle(tab);
    EXPECT_EQ(game.app().tree()->focused(), game.object("size_8")) << "Shift+Tab went back round";

    key(SDLK_SPACE);
    frames(60);
    EXPECT_EQ(game.screen<MainScreen>().turn().gridSize(), 8) << "Space centred the focused size";

    // A letter types into the grid and takes the focus off, so Enter is Ok again.
    text("o");
    EXPECT_EQ(game.text("Button (1)"), "O");
    EXPECT_EQ(game.app().tree()->focused(), nullptr);
    key(SDLK_RETURN);
    EXPECT_TRUE(game.urls.opened.empty());
    EXPECT_EQ(game.screen<MainScreen>().turn().gridSize(), 8);

    tab.key.keysym.mod = KMOD_NONE;
    input_->handle(tab);
    key(SDLK_RETURN);
    EXPECT_EQ(game.urls.opened.size(), 1u) << "Enter pressed the focused store link";
}

// The focus ring stands out at 3:1 on what is around each control and on the control itself, in
// every palette, on the main screen and in the settings panel; and a click takes it off.
TEST_F(WindowInput, TheFocusRingStandsOutInEveryPaletteAndAClickTakesItOff) {
    auto palettes = loadPalettes(testing::sourceData() + "/layouts/palettes.json");
    ASSERT_TRUE(palettes) << palettes.message();
    for (const Palette& palette : palettes.value().palettes) {
        ASSERT_TRUE(game.app().usePalette(palette)) << palette.name;
        for (const char* panel : {"", "settings_btn"}) {
            if (*panel) {
                ASSERT_EQ(game.press(panel), App::Press::Pressed);
                game.frames(1);
            }
            const std::size_t controls = focusOrder(*game.app().layout()).size();
            ASSERT_GT(controls, 0u);
            for (std::size_t i = 0; i < controls; ++i) {
                moveFocus(*game.app().layout(), 1);
                const Scene& s = scene.read(*game.app().layout());
                const SceneNode& n = s.nodes[static_cast<std::size_t>(s.focused())];
                const std::optional<FocusRing> ring = focusRing(s, n);
                ASSERT_TRUE(ring) << palette.name << " " << n.id;
                EXPECT_GE(contrastRatio(ring->outer, ring->around), 3.0) << palette.name << " " << n.id;
                EXPECT_GE(contrastRatio(ring->inner, ring->control), 3.0) << palette.name << " " << n.id;
            }
            if (*panel) {
                (void)game.press("settings_canvas");
                game.frames(1);
            }
        }
    }
    moveFocus(*game.app().layout(), 1);
    ASSERT_NE(game.app().tree()->focused(), nullptr);
    const SceneNode key = placed("B");
    input_->handle(mouse(SDL_MOUSEBUTTONDOWN, key.centreX, key.centreY, 1000));
    input_->handle(mouse(SDL_MOUSEBUTTONUP, key.centreX, key.centreY, 1050));
    EXPECT_EQ(game.app().tree()->focused(), nullptr) << "a click takes the ring off";
}

// The main screen drawn by the window's renderer into memory (SDL's software renderer needs no
// display), after a row of two red and four blue tiles.
TEST_F(WindowInput, TheSceneDrawsSpritesButtonStatesAndReadableLettersIntoPixels) {
    game.play("MARCHE");
    place();
    ASSERT_EQ(game.sprite("Button (1)"), "img_red");
    ASSERT_EQ(game.sprite("Button (2)"), "img_grey");
    ASSERT_EQ(TTF_Init(), 0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        sdl::SceneRenderer renderer2d(renderer, fixture.dir());
        const auto pixel = [&](float canvasX, float canvasY) {
            const int x = static_cast<int>(view.toPixelX(canvasX)),
                      y = static_cast<int>(view.toPixelY(canvasY));
            const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
            return std::array<int, 3>{p[0], p[1], p[2]};
        };
        // Inside a box, near its top-left corner: the sprite's colour, clear of the label.
        const auto corner = [&](const std::string& name) {
            const SceneNode& o = placed(name);
            return pixel(o.centreX - 0.33f * o.width, o.centreY - 0.33f * o.height);
        };
        const auto near = [](std::array<int, 3> got, std::array<int, 3> want) {
            for (int i = 0; i < 3; ++i)
                if (std::abs(got[static_cast<std::size_t>(i)] - want[static_cast<std::size_t>(i)]) > 3)
                    return false;
            return true;
        };
        // The palette's colour as bytes, times a tint.
        const Palette& palette = game.app().layout()->palette;
        const auto bytes = [&](const char* colour, const char* tint = nullptr) {
            Colour c = palette.find(colour)->rgb;
            if (tint) {
                const Colour t = palette.find(tint)->rgb;
                c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a};
            }
            const auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
            return std::array<int, 3>{byte(c.r), byte(c.g), byte(c.b)};
        };
        renderer2d.draw(scene.read(*game.app().layout()), view, {});
        EXPECT_TRUE(near(pixel(4, 4), bytes("background"))) << "the layout's background";
        EXPECT_TRUE(near(corner("Button (1)"), bytes("tile_red"))) << "red tile";
        EXPECT_TRUE(near(corner("Button (2)"), bytes("tile_grey"))) << "blue tile";
        EXPECT_TRUE(near(corner("Button (12)"), bytes("tile_white"))) << "white tile of the next row";
        EXPECT_TRUE(near(corner("Z"), bytes("tile_white"))) << "a key at rest";

        // The letter on the red tile is drawn light: light pixels in its box, no dark ones.
        const SceneNode& tile = placed("Button (1)");
        int light = 0, dark = 0;
        for (float y = tile.centreY - tile.height * 0.4f; y < tile.centreY + tile.height * 0.4f; y += 2)
            for (float x = tile.centreX - tile.width * 0.4f; x < tile.centreX + tile.width * 0.4f; x += 2) {
                const auto c = pixel(x, y);
                if (c[0] > 200 && c[1] > 200 && c[2] > 200) ++light;
                if (c[0] < 80 && c[1] < 80 && c[2] < 80) ++dark;
            }
        EXPECT_GT(light, 20);
        EXPECT_EQ(dark, 0);

        // A key held down is drawn in its selected colour (its tint over the white sprite).
        renderer2d.draw(scene.read(*game.app().layout()), view, game.app().tree()->handle(game.object("Z")));
        EXPECT_TRUE(near(corner("Z"), bytes("tile_white", "tint_key_down"))) << "a key held down";
        EXPECT_TRUE(renderer2d.text().problems.empty()) << renderer2d.text().problems;
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
}

// Every character of the layouts and of every text of texts.h has a glyph in the shipped font,
// the no-break spaces of French typography included.
TEST(WindowText, TheFontHasEveryCharacterOfThePlayersTexts) {
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont((testing::sourceData() + "/fonts/DejaVuSans-Bold.ttf").c_str(), 40);
    ASSERT_NE(font, nullptr);
    std::vector<std::string> all = testing::layoutTexts();
    const std::vector<std::string> code = testing::codeTexts();
    ASSERT_GT(code.size(), 100u);
    all.insert(all.end(), code.begin(), code.end());
    for (const std::string& text : all) {
        // UTF-8 decoded by hand: the layouts are well formed (the layout loader reads them).
        for (std::size_t i = 0; i < text.size();) {
            const auto byte = static_cast<unsigned char>(text[i]);
            const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
            Uint32 c = length == 1 ? byte : byte & (0xFF >> (length + 1));
            for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k)
                c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
            i += static_cast<std::size_t>(length);
            if (c == '\n') continue;
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << "U+" << std::hex << c << " in " << text;
        }
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

// The notice is one line on its card: the longest messages the screens put there fit inside it,
// at the size the layout gives its text (the hard mode's lock was wider than the card).
TEST(WindowText, TheLongestNoticesFitTheirCard) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    ASSERT_TRUE(game.start("SampleScene"));
    const UiObject* notice = game.object("notice");
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(notice->label(), nullptr);
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont((testing::sourceData() + "/fonts/DejaVuSans-Bold.ttf").c_str(),
                                  notice->label()->fontSize);
    ASSERT_NE(font, nullptr);
    const float width = std::fabs(notice->width * notice->scale.x);
    for (const std::string& text :
         {std::string(texts::kHardModeBetweenGames), std::string(texts::kBadChallengeCode),
          hardModeReason({HardModeBreach::Kind::KeepInPlace, 'W', 8, 1}),
          hardModeReason({HardModeBreach::Kind::UseLetter, 'W', 0, 3})}) {
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(font, text.c_str(), &w, &h), 0);
        EXPECT_LE(static_cast<float>(w) + 40, width) << text << ": " << w << " on a card of " << width;
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

// The house advertisement after a lost game: opaque over the whole canvas, so that nothing of the
// end panel beneath shows through; once closed, the end panel is drawn whole again.
TEST(WindowAdvertisement, CoversTheEndPanelWholeAndLeavesItReadableOnceClosed) {
    testing::FixtureResources fixture{testing::kHidden, testing::kGuesses};
    Game game{fixture.dir(), /*adDelay=*/0};
    game.useHouseAdvertisements();
    ASSERT_TRUE(game.start("SampleScene"));
    for (const char* w : {"MOUTON", "MARCHE", "MIMOSA", "MARRON", "MELONS", "MOTEUR"}) game.play(w);
    game.wait(Turn::kAdvertisementAfterPanelSeconds);
    ASSERT_TRUE(game.object("loose_canvas")->live());
    UiObject* ad = game.object(App::kAdvertisementPanel);
    ASSERT_TRUE(ad && ad->live()) << "the advertisement is shown at the end of the game";

    SceneView scene;
    const auto view = sdl::Viewport::fit(1080, 1920, 540, 960);
    ASSERT_EQ(TTF_Init(), 0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        sdl::SceneRenderer renderer2d(renderer, fixture.dir());
        const auto colours = [&](float top, float bottom) {
            std::set<std::array<int, 3>> seen;
            for (int y = static_cast<int>(view.toPixelY(top)); y < static_cast<int>(view.toPixelY(bottom));
                 ++y)
                for (int x = 0; x < surface->w; ++x) {
                    const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
                    seen.insert({p[0], p[1], p[2]});
                }
            return seen;
        };
        const UiObject* sheet = game.object("loose_canvas_card");
        const float cardTop = 960 + sheet->position.y - sheet->height / 2;
        // The advertisement's own labels made inactive: the whole canvas is one colour, nothing of
        // the end panel, the grid or the keyboard beneath shows through.
        for (const char* part : {"house_ad_title", "house_ad_text", App::kAdvertisementClose})
            game.object(part)->setActive(false);
        renderer2d.draw(scene.read(*game.app().layout()), view, {});
        EXPECT_EQ(colours(0, 1920).size(), 1u) << "the advertisement covers the canvas opaquely";
        for (const char* part : {"house_ad_title", "house_ad_text", App::kAdvertisementClose})
            game.object(part)->setActive(true);

        // Closed, the end panel is there: its card is drawn in its own light colour again.
        EXPECT_EQ(game.press(App::kAdvertisementClose), App::Press::Pressed);
        renderer2d.draw(scene.read(*game.app().layout()), view, {});
        const int x = static_cast<int>(view.toPixelX(540 - 400)),
                  y = static_cast<int>(view.toPixelY(cardTop + 30));
        const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        const Colour card = game.app().layout()->palette.find("card")->rgb;
        const auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
        EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}),
                  (std::array<int, 3>{byte(card.r), byte(card.g), byte(card.b)}));
        EXPECT_TRUE(renderer2d.text().problems.empty()) << renderer2d.text().problems;
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
}

// The rules carousel shows one dot a page under its pages, the centred page's lit, as the
// terminal does.
TEST(WindowRules, TheCarouselShowsItsPageDotsAndTheLitOneFollowsThePage) {
    Game game;
    ASSERT_TRUE(game.start("Tuto"));
    ASSERT_EQ(TTF_Init(), 0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        const sdl::Viewport view = sdl::Viewport::fit(1080, 1920, 540, 960);
        sdl::SceneRenderer renderer2d(renderer, testing::sourceData());
        SceneView sceneView;
        const auto brightness = [&](float canvasX, float canvasY) {
            const int x = static_cast<int>(view.toPixelX(canvasX)),
                      y = static_cast<int>(view.toPixelY(canvasY));
            const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
            return p[0] + p[1] + p[2];
        };
        UiObject& rules = *game.object("scrollObj");
        const int pages = scrollItemCount(*game.app().tree(), rules);
        ASSERT_GE(pages, 3);
        const Scene& scene = sceneView.read(*game.app().layout());
        const SceneNode& page = scene.nodes[static_cast<std::size_t>(
            scene.find(game.app().tree()->handle(game.object("page_0"))))];
        // Where the dots are: inside the page along its bottom, 48 canvas units apart, centred.
        const float y = page.centreY + std::fabs(page.height) * 0.5f - 60;
        const auto dotX = [&](int i) {
            return 540 + 48 * (static_cast<float>(i) - static_cast<float>(pages - 1) * 0.5f);
        };
        const auto litDot = [&] {
            renderer2d.draw(sceneView.read(*game.app().layout()), view, {});
            int lit = -1, shown = 0;
            for (int i = 0; i < pages; ++i) {
                const int b = brightness(dotX(i), y);
                if (b > 3 * 200) lit = lit < 0 ? i : -2;
                if (b > brightness(dotX(i) + 24, y) + 60) ++shown;  // brighter than the gap beside it
            }
            EXPECT_EQ(shown, pages) << "every page has its dot";
            return lit;
        };
        EXPECT_EQ(litDot(), 0);
        jumpScrollView(*game.app().tree(), rules, 2);
        EXPECT_EQ(litDot(), 2);
        EXPECT_TRUE(renderer2d.text().problems.empty()) << renderer2d.text().problems;
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
}

// Where the pointer rests on a control, the window names it: the icons say what they do, a
// size item says its letters; never a key, a tile or a name the control's own text says already.
TEST_F(WindowInput, ThePointerRestingOnAControlShowsItsNameAfterAMoment) {
    const struct {
        const char* over;
        double rest;      // seconds the pointer stays still
        const char* tip;  // "" for none
    } cases[] = {
        {"store_btn", 0.7, "Kestrum dans la boutique d'applications"},
        {"help_btn", 0.7, "Règles du jeu"},
        {"settings_btn", 0.7, "Réglages"},
        {"stats_btn", 0.7, "Statistiques"},
        {"reset_btn", 0.7, "Nouvelle grille"},
        {"size_7", 0.7, "7 lettres"},
        {"help_btn", 0.3, ""},  // not yet
        {"A", 0.7, ""},         // a letter key says its letter already
        {"Ok", 0.7, "Valider"},
        {"Button (0)", 0.7, ""},
    };
    const Scene& shown = scene.scene();
    for (const auto& c : cases) {
        sdl::Tooltip tooltip;
        const SceneNode& n = placed(c.over);
        tooltip.moved(n.centreX, n.centreY, 10.0);
        ASSERT_TRUE(tooltip.dueIn(10.0)) << c.over << ": a tip waits, so the window wakes for it";
        EXPECT_NEAR(*tooltip.dueIn(10.0), sdl::Tooltip::kRestSeconds, 1e-9) << c.over;
        const std::optional<sdl::Tooltip::Tip> tip = tooltip.shown(shown, 10.0 + c.rest);
        EXPECT_EQ(tip ? tip->text : "", c.tip) << c.over << " after " << c.rest << " s";
        if (tip) {
            EXPECT_EQ(shown.nodes[static_cast<std::size_t>(tip->node)].id, std::string_view(c.over));
        }
    }
    // A press or a key takes the tip away until the pointer moves again; a move starts the wait anew.
    sdl::Tooltip tooltip;
    const SceneNode& star = placed("stats_btn");
    tooltip.moved(star.centreX, star.centreY, 0);
    ASSERT_TRUE(tooltip.shown(shown, 1));
    EXPECT_FALSE(tooltip.dueIn(1)) << "shown: nothing more to wait for";
    tooltip.dismiss();
    EXPECT_FALSE(tooltip.shown(shown, 2));
    tooltip.moved(star.centreX + 1, star.centreY, 3);
    EXPECT_FALSE(tooltip.shown(shown, 3.2));
    EXPECT_TRUE(tooltip.shown(shown, 3.7));
}

// An address the desktop's opener cannot open (xdg-open fails, as with appstream:// where no
// software centre is installed) is handed on to be shown; one it opens is not.
TEST(WindowServices, AnAddressTheOpenerCouldNotOpenIsShown) {
    namespace fs = std::filesystem;
    const fs::path bin = fs::temp_directory_path() / ("kestrum-opener-" + std::to_string(::getpid()));
    fs::create_directories(bin);
    {
        // A stand-in xdg-open: it opens http addresses and nothing else.
        std::ofstream script(bin / "xdg-open");
        script << "#!/bin/sh\ncase \"$1\" in http*) exit 0;; *) exit 4;; esac\n";
    }
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    const std::string saved = path ? path : "";
    ::setenv("PATH", (bin.string() + ":" + saved).c_str(), 1);
    std::vector<std::string> shown;
    sdl::SdlUrlOpener opener([&](const std::string& url) { shown.push_back(url); });
    EXPECT_TRUE(opener.open("appstream://org.kestrum.game"));
    EXPECT_TRUE(opener.open("https://example.org/"));
    for (int i = 0; i < 500 && opener.waiting(); ++i) {
        ::usleep(10000);
        opener.reap();
    }
    ::setenv("PATH", saved.c_str(), 1);
    fs::remove_all(bin);
    EXPECT_FALSE(opener.waiting());
    EXPECT_EQ(shown, std::vector<std::string>{"appstream://org.kestrum.game"});
}

}  // namespace
}  // namespace kestrum
