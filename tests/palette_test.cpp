// The palettes file: the one table of colours that layouts, front-ends and share text take theirs from.

#include "platform/palette.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "harness.h"
#include "platform/layout.h"

namespace kestrum {
namespace {

namespace fs = std::filesystem;
using testing::sourceData;

// The palettes.json in the source tree, read by the tests that check shipped values. The tests of
// refusals and of switching palettes write their own files under the temp directory, so editing
// the shipped colours does not touch them.
const std::string kPalettes = sourceData() + "/layouts/palettes.json";

// Crosses each palette of the file with three screens, because a layout names its colours and a
// name missing from one palette would only show when that screen is loaded in it. The ASSERTs stop
// the test before value() is read from a failed load.
TEST(Palette, TheShippedPalettesLoadAndEveryLayoutDrawsInEachOfThem) {
    auto palettes = loadPalettes(kPalettes);
    ASSERT_TRUE(palettes) << palettes.message();
    for (const Palette& palette : palettes.value().palettes) {
        for (const char* screen : {"SampleScene", "Tuto", "Practice"}) {
            // The palette goes in by pointer and is used for this load; the tests that leave the
            // argument out get the default palette instead.
            auto layout = loadLayout(sourceData() + "/layouts/" + screen + ".json", &palette);
            ASSERT_TRUE(layout) << palette.name << " " << screen << ": " << layout.message();
            for (ColourState state : kColourStates) EXPECT_FALSE(layout.value().stateSprite(state).empty());
        }
        EXPECT_EQ(palette.square(ColourState::White), "") << "a blank tile has no square";
        for (ColourState state : {ColourState::Grey, ColourState::Yellow, ColourState::Red})
            EXPECT_FALSE(palette.square(state).empty()) << palette.name << " " << colourStateName(state);
    }
}

// Follows the whole chain for each state: the state gives a sprite name, the name gives the
// layout's sprite, and its colour must equal the rgb the default palette holds under the expected
// name.
TEST(Palette, TheLayoutsSpritesTakeTheirColoursFromThePalette) {
    auto palettes = loadPalettes(kPalettes);
    ASSERT_TRUE(palettes);
    const Palette& palette = palettes.value().defaultPalette();
    auto layout = loadLayout(sourceData() + "/layouts/SampleScene.json");
    ASSERT_TRUE(layout) << layout.message();
    const struct {
        ColourState state;
        const char* colour;
    } cases[] = {{ColourState::White, "tile_white"},
                 {ColourState::Grey, "tile_grey"},
                 {ColourState::Yellow, "tile_yellow"},
                 {ColourState::Red, "tile_red"}};
    for (const auto& c : cases) {
        const Sprite* sprite = layout.value().sprite(layout.value().stateSprite(c.state));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->colour, palette.find(c.colour)->rgb) << c.colour;
    }
    EXPECT_EQ(layout.value().background, palette.find("background")->rgb);
}

// Expected xterm numbers follow the 256-colour table: the cube is 16 + 36r + 6g + b over the
// levels 0, 95, 135, 175, 215, 255. #87AFD7 is exactly 135, 175, 215, steps 2, 3, 4, so 16 + 72 +
// 18 + 4 = 110. #F5F3EE is closer to the last grey, 238, 238, 238 at 255, than to the cube's white
// at 231.
TEST(Palette, TerminalColoursAreTheNearestOfTheTerminalsTables) {
    const struct {
        const char* rgb;
        int xterm, basic;
    } cases[] = {
        {"#000000", 16, 0}, {"#FFFFFF", 231, 7}, {"#F5F3EE", 255, 7}, {"#D9463B", 167, 1},
        {"#3F6FB5", 61, 6}, {"#3A8F5C", 65, 2},  {"#1D232C", 235, 0}, {"#87AFD7", 110, 7},
    };
    for (const auto& c : cases) {
        Colour colour;
        ASSERT_TRUE(parseColour(c.rgb, colour));
        EXPECT_EQ(nearestXterm(colour), c.xterm) << c.rgb;
        EXPECT_EQ(nearestBasic(colour), c.basic) << c.rgb;
    }
    auto palettes = loadPalettes(kPalettes);
    ASSERT_TRUE(palettes);
    const Palette& p = palettes.value().defaultPalette();
    // A palette entry may carry its own xterm or basic number, which then wins over the computed
    // one; these two fail if the loader recomputes them.
    EXPECT_EQ(p.find("tile_yellow")->xterm, 221) << "given by the palette over the nearest";
    EXPECT_EQ(p.find("ink_faint")->basic, 6) << "cyan, given by the palette";
}

TEST(Palette, BadPalettesFilesAreRefusedWithTheirFault) {
    const std::string path = (fs::temp_directory_path() / "kestrum-bad-palettes.json").string();
    // Each case breaks one rule and is otherwise well formed, so the fragment expected in the
    // message shows which check fired. In the last, palette "b" has only "y" while "a" has "x":
    // palettes of one file must share their colour names.
    const struct {
        const char* json;
        const char* mentions;
    } cases[] = {
        {"{\"palettes\": {}}", "malformed"},
        {"{\"default\": \"b\", \"palettes\": {\"a\": {\"colours\": {}}}}", "default palette \"b\""},
        {"{\"default\": \"a\", \"palettes\": {\"a\": {\"colours\": {\"x\": \"red\"}}}}", "colour \"x\""},
        {"{\"default\": \"a\", \"palettes\": {\"a\": {\"colours\": {\"x\": {\"rgb\": \"#000000\", \"xterm\": "
         "3}}}}}",
         "xterm"},
        {"{\"default\": \"a\", \"palettes\": {\"a\": {\"colours\": {\"x\": {\"rgb\": \"#000000\", \"basic\": "
         "\"pink\"}}}}}",
         "pink"},
        {"{\"default\": \"a\", \"palettes\": {\"a\": {\"colours\": {\"x\": \"#000000\"}, \"squares\": "
         "{\"blue\": \"b\"}}}}",
         "blue"},
        {"{\"default\": \"a\", \"palettes\": {\"a\": {\"colours\": {\"x\": \"#000000\"}}, "
         "\"b\": {\"colours\": {\"y\": \"#000000\"}}}}",
         "no colour \"x\""},
    };
    for (const auto& c : cases) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before loadPalettes opens it. Opening also truncates, so no case sees the text
        // of the one before.
        std::ofstream(path) << c.json;
        auto palettes = loadPalettes(path);
        ASSERT_FALSE(palettes) << c.json;
        EXPECT_NE(palettes.message().find(path), std::string::npos) << palettes.message();
        EXPECT_NE(palettes.message().find(c.mentions), std::string::npos) << palettes.message();
    }
    fs::remove(path);
}

// A layout drawn in a second palette: every named colour follows it; one it lacks changes nothing.
TEST(Palette, ALayoutTakesAnotherPaletteAtRunTime) {
    const fs::path dir = fs::temp_directory_path() / "kestrum-palette-switch";
    fs::create_directories(dir);
    std::ofstream(dir / "palettes.json") << R"({"default": "dark", "palettes": {
        "dark": {"colours": {"bg": "#000000", "tile": "#111111", "ink": "#222222", "tint": "#FFFFFF"}},
        "light": {"colours": {"bg": "#FFFFFF", "tile": "#EEEEEE", "ink": "#DDDDDD", "tint": "#CCCCCC"}}}})";
    // Uses a palette colour in four places that are resolved separately: the background, a sprite,
    // a button's rest tint and a text.
    std::ofstream(dir / "screen.json") << R"({"background": "bg", "sprites": {"s": {"colour": "tile"}},
        "objects": [{"name": "a", "image": "s", "button": {"rest": "tint"}, "text": {"text": "A", "colour": "ink"}}]})";
    auto palettes = loadPalettes((dir / "palettes.json").string());
    ASSERT_TRUE(palettes) << palettes.message();
    // No palette is passed, so the colours come from the palettes.json beside the screen, in its
    // default "dark": sprite "s" starts as #111111 and turns #EEEEEE under "light".
    auto loaded = loadLayout((dir / "screen.json").string());
    ASSERT_TRUE(loaded) << loaded.message();
    Layout& layout = loaded.value();
    EXPECT_EQ(layout.sprite("s")->colour, palettes.value().find("dark")->find("tile")->rgb);

    ASSERT_TRUE(layout.applyPalette(*palettes.value().find("light")));
    const Palette& light = *palettes.value().find("light");
    EXPECT_EQ(layout.background, light.find("bg")->rgb);
    EXPECT_EQ(layout.sprite("s")->colour, light.find("tile")->rgb);
    EXPECT_EQ(layout.tree->findAny("a")->text->colour, light.find("ink")->rgb);
    EXPECT_EQ(layout.tree->findAny("a")->button->rest, light.find("tint")->rgb);

    // Has "bg" but not "tile", so one name resolves before another fails. Checking the background
    // afterwards catches an applyPalette that writes colours as it goes instead of resolving them
    // all first.
    Palette lacking;
    lacking.name = "lacking";
    lacking.colours["bg"] = PaletteColour{};
    const Status refused = layout.applyPalette(lacking);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.message().find("tile"), std::string::npos) << refused.message();
    EXPECT_EQ(layout.background, light.find("bg")->rgb) << "a refused palette changes nothing";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kestrum
