// The loaders of the game's JSON files on the JSON reader. The layout and palettes loaders are held
// against the loaders they replaced (nlohmann's document, kept in tests/loader_reference.cpp): the
// shipped files, and a table of edge cases and faults, load alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "harness.h"
#include "loader_reference.h"
#include "platform/json_reader.h"
#include "platform/layout.h"
#include "platform/services.h"
#include "platform/settings_file.h"

namespace kestrum {
namespace {

namespace fs = std::filesystem;

// Initialised dynamically, normally before main runs, so testing::sourceData() must not need a
// global of another source file, which may not be constructed yet.
const std::string kLayouts = testing::sourceData() + "/layouts";

// Each layout is read twice under each palette: by loadLayout from the file, and by the reference
// from the text. The two results are compared as the text layoutText makes of them, so a property
// that layoutText leaves out is not compared here.
TEST(LayoutLoad, EveryShippedLayoutLoadsToTheSameObjectsInEveryPalette) {
    auto palettes = loadPalettes(kLayouts + "/palettes.json");
    ASSERT_TRUE(palettes) << palettes.message();
    // Counts comparisons, not files: one layout under three palettes adds 3.
    int loaded = 0;
    for (const auto& entry : fs::directory_iterator(kLayouts)) {
        const std::string name = entry.path().filename().string();
        // These two names are JSON files of the same directory that are not loaded as layouts.
        // Another such file has to be added here, or it would be given to loadLayout and fail the
        // test. The iterator's order is unspecified, so nothing below may depend on which file
        // comes first.
        if (name == "palettes.json" || name == "wording.json" || entry.path().extension() != ".json")
            continue;
        // The text is read once per file for the reference; loadLayout opens the path itself on
        // each pass.
        auto text = readWholeFile(entry.path().string());
        ASSERT_TRUE(text);
        for (const Palette& palette : palettes.value().palettes) {
            // Both loaders get a pointer to the same palette, which lives in `palettes` and so
            // outlasts both results.
            auto read = loadLayout(entry.path().string(), &palette);
            auto reference = testing::referenceLayout(text.value(), &palette);
            // ASSERT, not EXPECT, because value() below needs a result that loaded.
            ASSERT_TRUE(read) << read.message();
            ASSERT_TRUE(reference) << reference.message();
            EXPECT_EQ(testing::layoutText(read.value()), testing::layoutText(reference.value()))
                << name << " in " << palette.name;
            ++loaded;
        }
    }
    // A directory without layouts would run no comparison and pass, so a minimum is asked for. The
    // 3 is met by three layouts in one palette or by one layout in three.
    EXPECT_GE(loaded, 3);
}

// A layout of one object, with the sprites and states the objects below may name.
std::string layoutWith(const std::string& objects, const std::string& more = "") {
    // `more` is spliced in after the fonts, so it must be empty or start with a comma. A key it
    // repeats comes later than the one written here and so replaces it: a case that passes its own
    // "states" or "sprites" no longer has white, grey or the two images.
    return "{\"sprites\": {\"img_white\": {\"colour\": \"tile_white\", \"radius\": 12}, \"img_grey\": "
           "{\"colour\": \"#3F6FB5\"}}, \"states\": {\"white\": \"img_white\", \"grey\": \"img_grey\"}, "
           "\"fonts\": {\"f\": \"fonts/f.ttf\"}" +
           more + ", \"objects\": " + objects + "}";
}

// Each text goes to loadLayout through a file and to the reference directly. The two must agree on
// whether it loads, then on the objects or on the fault.
TEST(LayoutLoad, EdgeCasesAndFaultsLoadAsTheyDidWithTheDocument) {
    // Each test of this file that writes a file has its own name for it, so tests run side by side
    // in separate processes do not overwrite each other's text.
    const std::string path = (fs::temp_directory_path() / "kestrum-layout-load-test.json").string();
    auto palettes = loadPalettes(kLayouts + "/palettes.json");
    ASSERT_TRUE(palettes);
    // One palette is enough here, since the test above goes through all of them.
    const Palette& palette = palettes.value().defaultPalette();
    const std::string cases[] = {
        // Keys in any order, the name last; duplicates mean their last value, children included.
        layoutWith("[{\"position\": [1, 2], \"children\": [{\"name\": \"c\"}], \"name\": \"a\"}]"),
        layoutWith("[{\"name\": \"a\", \"position\": [1, 2], \"position\": [3.5, -4, 2]}]"),
        layoutWith(
            "[{\"name\": \"a\", \"children\": [{\"name\": \"x\"}], \"children\": [{\"name\": \"y\"}]}]"),
        layoutWith("[{\"name\": \"a\", \"name\": \"b\", \"n\\u0061me\": \"c\"}]"),
        layoutWith(
            "[{\"name\": \"a\", \"text\": \"plain\"}, {\"name\": \"b\", \"text\": {\"text\": \"\\u00e9\\n\", "
            "\"size\": 52.9, \"colour\": \"ink_button\", \"align\": \"left\"}}]"),
        layoutWith("[{\"name\": \"a\", \"button\": {\"on\": \"Go\", \"rest\": \"button\"}, \"image\": "
                   "\"img_white\", "
                   "\"state\": \"grey\", \"role\": \"key\", \"cell\": [1, 2, 2], \"shortcut\": \"A\"}]"),
        layoutWith("[{\"name\": \"a\", \"button\": \"not an object\"}]"),
        layoutWith(
            "[{\"name\": \"a\", \"scroll\": {\"content\": \"b\", \"spacing\": 120, \"start\": 2, \"shrink\": "
            "false}, \"fit\": {\"most\": 1.5, \"content\": [10, 20]}, \"anchor\": [\"left\", \"bottom\"], "
            "\"landscape\": {\"position\": [1, 2], \"size\": [3, 4], \"anchor\": [\"stretch\", \"top\"], "
            "\"fit\": {\"most\": 2}}, \"hit\": [50, 60], \"table\": [0, 3], \"silent\": true, \"live\": "
            "true, \"install\": false, \"centre_content\": true, \"active\": false, \"accessible\": \"x\"}]"),
        layoutWith("[{\"name\": \"a\", \"cell\": [1.9, -0.5]}]"),
        layoutWith(
            "[{\"name\": \"a\", \"children\": null}, {\"name\": \"b\", \"children\": {\"k\": {\"name\": "
            "\"c\"}}}]"),
        layoutWith("{\"k2\": {\"name\": \"second\"}, \"k1\": {\"name\": \"first\"}}"),
        layoutWith("[]",
                   ", \"canvas\": [720, 1280.5], \"landscape_canvas\": [1280, 720], \"background\": "
                   "\"#102030\", \"tile_names\": {\"empty\": \"e\", \"states\": {\"grey\": \"g\"}}, "
                   "\"key_states\": {\"grey\": \"img_white\"}, \"state_inks\": {\"grey\": \"ink_button\"}"),
        // Faults of the layout: the same message.
        layoutWith("[{\"name\": \"a\", \"image\": \"nope\"}]"),
        layoutWith("[{\"name\": \"a\", \"colour\": 1}]"),
        layoutWith("[{\"nom\": \"a\"}]"),
        layoutWith("[{\"name\": 7}]"),
        layoutWith("[\"a\"]"),
        layoutWith("[{\"name\": \"a\", \"size\": [1, 2, 3, 4]}]"),
        layoutWith("[{\"name\": \"a\", \"size\": 5}]"),
        layoutWith("[{\"name\": \"a\", \"table\": [1.5, 2]}]"),
        layoutWith("[{\"name\": \"a\", \"cell\": [1, 2, 0]}]"),
        layoutWith("[{\"name\": \"a\", \"anchor\": [\"left\", 1]}]"),
        layoutWith("[{\"name\": \"a\", \"anchor\": [\"up\", \"top\"]}]"),
        layoutWith("[{\"name\": \"a\", \"fit\": {\"most\": 0}}]"),
        layoutWith("[{\"name\": \"a\", \"role\": \"wizard\"}]"),
        layoutWith("[{\"name\": \"a\", \"state\": \"blue\"}]"),
        layoutWith("[{\"name\": \"a\", \"state\": \"yellow\"}]"),
        layoutWith("[{\"name\": \"a\", \"text\": {\"colour\": \"no_such_colour\"}}]"),
        layoutWith("[{\"name\": \"a\", \"button\": {\"rest\": \"#12345\"}}]"),
        layoutWith("[{\"name\": \"a\", \"landscape\": []}]"),
        layoutWith("[]", ", \"canvas\": [0, 100]"),
        layoutWith("[]", ", \"states\": {\"blue\": \"img_white\"}"),
        layoutWith("[]", ", \"key_states\": {\"grey\": \"nope\"}"),
        layoutWith("[]", ", \"state_inks\": {\"grey\": \"nope\"}"),
        layoutWith("[]", ", \"tile_names\": {\"states\": {\"grey\": 3}}"),
        // Faults of the values' types, and texts that are not JSON: malformed, both ways.
        layoutWith("[{\"name\": \"a\", \"active\": 1}]"),
        layoutWith("[{\"name\": \"a\", \"position\": [\"1\", 2]}]"),
        layoutWith("[{\"name\": \"a\", \"text\": 5}]"),
        layoutWith("[{\"name\": \"a\", \"text\": {\"size\": \"big\"}}]"),
        layoutWith("[{\"name\": \"a\", \"scroll\": {}}]"),
        layoutWith("[{\"name\": \"a\", \"landscape\": {\"size\": [1, 2]}}]"),
        layoutWith("[{\"name\": \"a\", \"button\": {\"on\": 1}}]"),
        layoutWith("[]", ", \"canvas\": [100]"),
        layoutWith("[]", ", \"canvas\": \"wide\""),
        layoutWith("[]", ", \"sprites\": {\"s\": {\"radius\": 2}}"),
        "{\"canvas\": [1080, 1920]}",
        "[]",
        "{\"objects\": [",
        "{\"objects\": [{\"name\": \"a\", \"position\": [1e999, 2]}]}",
        "{\"objects\": [{\"name\": \"a\\ud800\"}]}",
        "{\"objects\": [{\"name\": \"a\", \"text\": \"\xC3\x28\"}]}",
        "{\"objects\": [], }",
    };
    for (const std::string& text : cases) {
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before loadLayout opens it. Truncating keeps the tail of a
        // longer earlier case out of a shorter one, and binary mode writes the bytes unchanged,
        // which matters for the case with invalid UTF-8.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        auto read = loadLayout(path, &palette);
        auto reference = testing::referenceLayout(text, &palette);
        // If only one of them loads, the message of the one that failed is printed. Past this line
        // both loaded or both failed, so the code below tests `read` alone. A failed ASSERT leaves
        // the test before the file is removed; the next run truncates what is left.
        ASSERT_EQ(bool(read), bool(reference))
            << text << "\n-> " << (read ? reference.message() : read.message());
        if (read) {
            EXPECT_EQ(testing::layoutText(read.value()), testing::layoutText(reference.value())) << text;
            continue;
        }
        // rfind with position 0 can match only at the very start, so a result of 0 means "starts
        // with". The loader puts the path in front of its fault; the reference is given no path.
        EXPECT_EQ(read.message().rfind(path + ": ", 0), 0u) << read.message();
        // A message has to stay on one line, even when the text at fault does not.
        EXPECT_EQ(read.message().find('\n'), std::string::npos) << read.message();
        // The 2 is the length of ": ", so what remains can be compared with the reference's
        // message, which has no path.
        const std::string fault = read.message().substr(path.size() + 2);
        // Texts that are malformed are described by two different parsers, so only the prefix has
        // to match. The other faults must have the same message word for word.
        if (reference.message().rfind("malformed layout: ", 0) == 0)
            EXPECT_EQ(fault.rfind("malformed layout: ", 0), 0u) << text << "\n-> " << fault;
        else
            EXPECT_EQ(fault, reference.message()) << text;
    }
    // Reached when no ASSERT has ended the test early.
    fs::remove(path);
}

// The same scheme as for the layouts: a file for the loader, the text itself for the reference,
// and the reference decides what is right.
TEST(PalettesLoad, TheShippedPalettesAndEachFaultLoadAsTheyDidWithTheDocument) {
    const std::string path = (fs::temp_directory_path() / "kestrum-palettes-load-test.json").string();
    auto shipped = readWholeFile(kLayouts + "/palettes.json");
    ASSERT_TRUE(shipped);
    const std::string cases[] = {
        shipped.value(),
        // Palettes in the order of their names, a name given twice meaning its last palette.
        "{\"default\": \"b\", \"palettes\": {\"b\": {\"colours\": {\"x\": \"#000000\"}}, \"a\": "
        "{\"colours\": "
        "{\"x\": \"#FFFFFF\"}}, \"b\": {\"colours\": {\"x\": {\"rgb\": \"#102030\", \"xterm\": 17, "
        "\"basic\": \"cyan\"}}, \"squares\": {\"grey\": \"\\ud83d\\udfe6\"}, \"marks\": true, \"inks\": "
        "{\"x\": "
        "\"x\"}}}}",
        "{\"palettes\": {}}",
        "{\"default\": \"b\", \"palettes\": {\"a\": {\"colours\": {}}}}",
        "{\"default\": 1, \"palettes\": {}}",
        "{\"default\": \"a\", \"palettes\": {\"a\": {\"colours\": {\"x\": \"red\"}}}}",
        "{\"default\": \"a\", \"palettes\": {\"a\": {\"colours\": {\"x\": {\"rgb\": \"#000000\", \"xterm\": "
        "3}}}}}",
        "{\"default\": \"a\", \"palettes\": {\"a\": {\"colours\": {\"x\": {\"rgb\": \"#000000\", \"xterm\": "
        "\"3\"}}}}}",
        "{\"default\": \"a\", \"palettes\": {\"a\": {\"colours\": {\"x\": {\"rgb\": \"#000000\", \"basic\": "
        "\"pink\"}}}}}",
        "{\"default\": \"a\", \"palettes\": {\"a\": {\"colours\": {\"x\": {\"basic\": \"red\"}}}}}",
        "{\"default\": \"a\", \"palettes\": {\"a\": {\"colours\": {\"x\": {\"rgb\": \"#000000\", \"alpha\": "
        "1}}}}}",
        "{\"default\": \"a\", \"palettes\": {\"a\": {\"colours\": {\"x\": \"#000000\"}, \"squares\": "
        "{\"blue\": "
        "\"b\"}}}}",
        "{\"default\": \"a\", \"palettes\": {\"a\": {\"colours\": {\"x\": \"#000000\"}, \"inks\": {\"x\": "
        "\"y\"}}}}",
        "{\"default\": \"a\", \"palettes\": {\"a\": {\"colours\": {\"x\": \"#000000\"}, \"marks\": 1}}}",
        "{\"default\": \"a\", \"palettes\": {\"a\": {\"colours\": {\"x\": \"#000000\"}}, \"b\": "
        "{\"colours\": "
        "{\"y\": \"#000000\"}}}}",
        "{\"default\": \"a\", \"palettes\": {\"a\": {\"colours\": {\"x\": \"#000000\"}}, \"b\": "
        "{\"colours\": "
        "{\"x\": \"#000000\", \"y\": \"#000000\"}}}}",
        "{\"default\": ",
    };
    for (const std::string& text : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        auto read = loadPalettes(path);
        auto reference = testing::referencePalettes(text);
        // Values or messages can be compared only when both sides agree on whether the text loads.
        ASSERT_EQ(bool(read), bool(reference))
            << text << "\n-> " << (read ? reference.message() : read.message());
        if (read) {
            // Palettes are compared with their own ==, not through a text as layouts are, so a
            // failure prints the case and not the member that differs.
            EXPECT_TRUE(read.value().defaultName == reference.value().defaultName &&
                        read.value().palettes == reference.value().palettes)
                << text;
            continue;
        }
        EXPECT_EQ(read.message().rfind(path + ": ", 0), 0u) << read.message();
        EXPECT_EQ(read.message().find('\n'), std::string::npos) << read.message();
        const std::string fault = read.message().substr(path.size() + 2);
        // As for layouts, the parsers' own wording may differ after the prefix, while a fault of
        // the palettes themselves must read the same.
        if (reference.message().rfind("malformed palettes: ", 0) == 0)
            EXPECT_EQ(fault.rfind("malformed palettes: ", 0), 0u) << text << "\n-> " << fault;
        else
            EXPECT_EQ(fault, reference.message()) << text;
    }
    fs::remove(path);
}

// The reference is not called, because here the two differ on purpose. 4294967296 is 2^32, which
// becomes 0 when cut to 32 bits, so the table would have passed for [0, 0]. 1e10 is past the
// largest int, 2147483647.
TEST(LayoutLoad, NumbersThatDoNotFitAnIntAreRefusedWhereTheDocumentWrappedThem) {
    const std::string path = (fs::temp_directory_path() / "kestrum-layout-load-range.json").string();
    for (const char* text : {"{\"objects\": [{\"name\": \"a\", \"table\": [4294967296, 0]}]}",
                             "{\"objects\": [{\"name\": \"a\", \"cell\": [0, 1e10]}]}"}) {
        std::ofstream(path, std::ios::trunc) << text;
        // The texts name no colours, so no palette is passed.
        auto read = loadLayout(path, nullptr);
        ASSERT_FALSE(read) << text;
        EXPECT_NE(read.message().find("number out of range"), std::string::npos) << read.message();
    }
    fs::remove(path);
}

TEST(LayoutLoad, ObjectsNestedToTheReadersLimitLoadAndDeeperOnesAreRefusedByName) {
    const std::string path = (fs::temp_directory_path() / "kestrum-layout-load-deep.json").string();
    // Each object is two containers deep (itself and its children), under the root and its objects.
    const auto nested = [](std::size_t levels) {
        // nested(1) gives {"objects": [{"name": "o0", "children": []}]}. The names count from the
        // outside in, so the innermost of n objects is o(n-1).
        std::string text = "{\"objects\": [";
        for (std::size_t i = 0; i < levels; ++i)
            text += "{\"name\": \"o" + std::to_string(i) + "\", \"children\": [";
        // Closes the children and the object of each level; the line below closes the objects and
        // the root.
        for (std::size_t i = 0; i < levels; ++i) text += "]}";
        return text + "]}";
    };
    // With n levels the text is 2 + 2n containers deep. For a limit of 10 this gives (10 - 2) / 2
    // = 4 levels, exactly 10 deep. For 11 it also gives 4, and a fifth level would need 12, so one
    // more level is past the limit whether it is even or odd.
    const std::size_t deepest = (JsonReader::kDeepest - 2) / 2;
    std::ofstream(path, std::ios::trunc) << nested(deepest);
    auto read = loadLayout(path, nullptr);
    ASSERT_TRUE(read) << read.message();
    std::size_t depth = 0;
    // Climbs from the innermost object to the root, counting both ends. If the object is not found
    // the loop does not run, and the count of 0 fails below instead of crashing.
    for (const UiObject* o = read.value().tree->findAny("o" + std::to_string(deepest - 1)); o;
         o = o->parent())
        ++depth;
    // One for each nested object and one for the tree's root, which has no level in the text.
    EXPECT_EQ(depth, deepest + 1) << "every level, under the root";
    // The first value is just past the limit. The second is deep enough to exhaust the stack of a
    // reader that recursed without a limit, so it shows that the refusal comes in time. The braces
    // give both values the one type the list needs.
    for (const std::size_t levels : {deepest + 1, std::size_t{100000}}) {
        std::ofstream(path, std::ios::trunc) << nested(levels);
        auto refused = loadLayout(path, nullptr);
        ASSERT_FALSE(refused) << levels;
        // The text has no line breaks, so the line is 1; the column depends on the depth and is
        // left open.
        EXPECT_EQ(refused.message().rfind(path + ": malformed layout: line 1, column ", 0), 0u)
            << refused.message();
        EXPECT_NE(refused.message().find("nested too deep"), std::string::npos) << refused.message();
    }
    fs::remove(path);
}

// There is no reference loader for the settings, so the expected values and faults are written out
// by hand.
TEST(SettingsLoad, TheSettingsFileIsReadAsBeforeAndEachFaultNamed) {
    const std::string path = (fs::temp_directory_path() / "kestrum-settings-load-test.json").string();
    // Only checked to load: its values may change without changing this test.
    auto shipped = loadGameSettings(testing::sourceData() + "/settings.json");
    ASSERT_TRUE(shipped) << shipped.message();
    // `ads` and `links` are correct members without the outer braces, so that a case can keep one
    // of them and spoil the other.
    const std::string ads =
        "\"advertisements\": {\"main_interstitial_unit\": \"m\\u00e9\", "
        "\"practice_interstitial_unit\": \"p\", \"load_seconds\": 2.5}";
    const std::string links = "\"store_page_url\": \"https://a.b/\", \"share_link\": \"\"";
    // `links` already holds an empty share_link, so the one added here is the second and must win.
    std::ofstream(path, std::ios::trunc)
        << "{" << ads << ", " << links << ", \"share_link\": \"https://c.d/\"}";
    auto read = loadGameSettings(path);
    ASSERT_TRUE(read) << read.message();
    EXPECT_EQ(read.value().mainInterstitialUnit, "m\u00e9");
    EXPECT_EQ(read.value().adLoadSeconds, 2.5);
    EXPECT_EQ(read.value().shareLink, "https://c.d/") << "a key given twice means its last value";
    // `fault` is a part of the message, not the whole. In the last case the second line ends in a
    // comma and a brace: the members take 50 columns, the comma is the 51st, and the brace, found
    // where a key should be, is the 52nd.
    const struct {
        std::string text;
        const char* fault;
    } cases[] = {
        {"{" + links + "}", "malformed settings file: key 'advertisements' not found"},
        {"{\"advertisements\": [], " + links + "}",
         "malformed settings file: type must be object, but is array"},
        {"{" + ads + ", \"store_page_url\": 1, \"share_link\": \"\"}",
         "malformed settings file: type must be string, but is number"},
        {"{\"advertisements\": {\"main_interstitial_unit\": \"m\", \"practice_interstitial_unit\": \"p\", "
         "\"load_seconds\": \"5\"}, " +
             links + "}",
         "malformed settings file: type must be number, but is string"},
        {"{\"advertisements\": {\"main_interstitial_unit\": \"m\", \"practice_interstitial_unit\": \"p\", "
         "\"load_seconds\": -1}, " +
             links + "}",
         "load_seconds must be 0 or more"},
        {"{" + ads + ",\n" + links + ",}", "malformed settings file: line 2, column 52: expected a key"},
    };
    for (const auto& c : cases) {
        std::ofstream(path, std::ios::trunc) << c.text;
        auto loaded = loadGameSettings(path);
        ASSERT_FALSE(loaded) << c.text;
        EXPECT_EQ(loaded.message().rfind(path + ": ", 0), 0u) << loaded.message();
        // Searched for anywhere in the message, since the path stands in front.
        EXPECT_NE(loaded.message().find(c.fault), std::string::npos) << loaded.message();
    }
    fs::remove(path);
}

}  // namespace
}  // namespace kestrum
