// The loaders of the game's JSON files on the JSON reader. The shipped layouts and palettes load to
// what their text says (read here by nlohmann's parser), and a table of edge cases and faults loads
// to the outcomes recorded in tests/data/layout_loads.txt and tests/data/palette_loads.txt.
//
// A change to a loader or a format changes some of those outcomes on purpose: record them again
// and read the diff,
//
//   KESTRUM_RECORD_LOADS=1 build/dev/tests/kestrum_tests --gtest_filter='*Load*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "harness.h"
#include "layout_text.h"
#include "platform/json_reader.h"
#include "platform/layout.h"
#include "platform/services.h"
#include "platform/settings_file.h"

namespace kestrum {
namespace {

namespace fs = std::filesystem;

const std::string kLayouts = testing::sourceData() + "/layouts";

// The outcomes of a table of loads, recorded in a file of blocks "@@ <input>" then the outcome.
// The input is written on one line, its bytes outside printable ASCII as \xHH.
class RecordedLoads {
public:
    // The record is parsed whole before the first case is checked. Recording is on when the
    // environment variable exists at all, whatever its value, since only the pointer from getenv
    // is tested. If the file cannot be opened the map stays empty, and expect() then reports its
    // inputs as having no outcome.
    explicit RecordedLoads(const std::string& name)
        : path_(testing::sourceData() + "/../tests/data/" + name),
          recording_(std::getenv("KESTRUM_RECORD_LOADS")) {
        std::ifstream in(path_, std::ios::binary);
        std::string line, input, outcome;
        bool inBlock = false;
        // A header line closes the block before it and opens its own; other lines belong to the
        // outcome. An outcome therefore cannot hold a line that itself begins with "@@ ", as it
        // would be taken for the next input.
        while (std::getline(in, line)) {
            if (line.rfind("@@ ", 0) == 0) {
                // inBlock is false until the first header, so text above that header is dropped.
                // An input that appears twice keeps its later outcome.
                if (inBlock) recorded_[input] = outcome;
                input = line.substr(3);
                outcome.clear();
                inBlock = true;
            } else {
                // getline took the newline off, so it is put back. An outcome given to expect()
                // has to end in a newline to compare equal, as those from faultOf do.
                outcome += line + "\n";
            }
        }
        // The last block has no header after it to close it, so it is stored here.
        if (inBlock) recorded_[input] = outcome;
    }
    // Recording happens here, once, when the table goes out of scope. The file is replaced whole,
    // so cases taken out of the table leave the record too, and blocks stand in the order of the
    // expect() calls.
    ~RecordedLoads() {
        if (!recording_) return;
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out << written_;
    }

    // Looks the input up by its one-line form, which is also the header written for it. While
    // recording, the comparison is skipped and the outcome only collected, so such a run does not
    // tell whether the outcomes are right.
    void expect(const std::string& input, const std::string& outcome) {
        const std::string key = oneLine(input);
        written_ += "@@ " + key + "\n" + outcome;
        if (recording_) return;
        const auto found = recorded_.find(key);
        if (found == recorded_.end()) {
            ADD_FAILURE() << "no outcome recorded in " << path_ << " for " << key
                          << " (record them with KESTRUM_RECORD_LOADS=1)";
            return;
        }
        EXPECT_EQ(outcome, found->second) << key;
    }

private:
    static std::string oneLine(const std::string& text) {
        std::string out;
        for (const char c : text) {
            // Where char is signed, the byte C3 would be a negative number and print as FFFFFFC3.
            const auto b = static_cast<unsigned char>(c);
            if (b >= 0x20 && b < 0x7F && c != '\\') {
                out += c;
            } else {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
                out += escaped;
            }
        }
        return out;
    }

    std::string path_;
    bool recording_;
    std::map<std::string, std::string> recorded_;
    std::string written_;
};

// A fault as an outcome: one line, after the file's path.
template <typename T>
std::string faultOf(const Result<T>& read, const std::string& path) {
    // The path is checked and then cut off, because it lies in the temporary directory and would
    // make the recorded outcomes differ between machines. EXPECT is used because ASSERT can only
    // return from a void function.
    EXPECT_EQ(read.message().rfind(path + ": ", 0), 0u) << read.message();
    EXPECT_EQ(read.message().find('\n'), std::string::npos) << read.message();
    // The 2 is for the colon and space. Taking the smaller length keeps substr from throwing when
    // a message is shorter than its expected prefix.
    return "fault: " + read.message().substr(std::min(read.message().size(), path.size() + 2)) + "\n";
}

// The objects of a layout's text, one line each (its name, its parent's, whether it starts
// active, its position), in the order the loader walks them: children in order, those given as
// an object in the order of their keys.
void objectLines(const nlohmann::json& objects, const std::string& parent, std::string& out) {
    if (objects.is_null()) return;
    for (const nlohmann::json& o : objects) {
        const std::string name = o.at("name").get<std::string>();
        std::vector<float> at = o.value("position", std::vector<float>{});
        // A position may leave out its last numbers: [1, 2] becomes 1,2,0 and an absent one 0,0,0,
        // which is what restPosition has to hold after the load.
        at.resize(3, 0.0f);
        std::ostringstream line;
        line << name << " <" << parent << "> " << (o.value("active", true) ? "+" : "-") << " " << at[0] << ","
             << at[1] << "," << at[2] << "\n";
        out += line.str();
        // The contains() check comes first because operator[] on a const json may not be used with
        // a missing key. The parent's line is already out, so each object stands before its
        // children.
        if (o.contains("children")) objectLines(o["children"], name, out);
    }
}

// Compares two separate readings of each layout, the text walked by objectLines and the tree built
// by loadLayout, both written as the same lines. One string comparison then covers names, parents,
// active flags, positions and order.
TEST(LayoutLoad, EveryShippedLayoutLoadsItsObjectsInEveryPalette) {
    auto palettes = loadPalettes(kLayouts + "/palettes.json");
    ASSERT_TRUE(palettes) << palettes.message();
    int loaded = 0;
    for (const auto& entry : fs::directory_iterator(kLayouts)) {
        const std::string name = entry.path().filename().string();
        if (name == "palettes.json" || name == "wording.json" || entry.path().extension() != ".json")
            continue;
        auto text = readWholeFile(entry.path().string());
        ASSERT_TRUE(text);
        std::string expected;
        objectLines(nlohmann::json::parse(text.value()).at("objects"), "", expected);
        for (const Palette& palette : palettes.value().palettes) {
            auto read = loadLayout(entry.path().string(), &palette);
            ASSERT_TRUE(read) << read.message();
            std::string objects;
            read.value().tree->forEach([&](UiObject& o) {
                std::ostringstream line;
                // A top-level object hangs under the tree's root, which has no parent of its own.
                // Its parent is then printed as empty, to match the empty name that objectLines
                // starts with.
                line << o.name() << " <" << (o.parent() && o.parent()->parent() ? o.parent()->name() : "")
                     << "> " << (o.active() ? "+" : "-") << " " << o.restPosition.x << "," << o.restPosition.y
                     << "," << o.restPosition.z << "\n";
                objects += line.str();
            });
            EXPECT_EQ(objects, expected) << name << " in " << palette.name;
            EXPECT_EQ(read.value().palette.name, palette.name);
            ++loaded;
        }
    }
    // Counts pairs of layout and palette. Without this check a directory with no layouts would
    // pass with nothing compared.
    EXPECT_GE(loaded, 3);
}

// The palette the table's layouts are read in: the colours they name, and no more.
Palette tablePalette() {
    Palette p;
    p.name = "table";
    p.colours["tile_white"] = {Colour{1, 1, 1, 1}, 231, 7};
    // These channels are powers of two, such as 0.0625 = 1/16, so a float holds them exactly.
    p.colours["ink_button"] = {Colour{0.0625f, 0.125f, 0.25f, 1}, 17, 4};
    p.colours["button"] = {Colour{0.5f, 0.25f, 0.75f, 1}, 97, 5};
    return p;
}

// A layout of one object, with the sprites and states the objects below may name.
std::string layoutWith(const std::string& objects, const std::string& more = "") {
    // The second argument is spliced in as raw text ahead of the objects, so it has to begin with
    // a comma. A key in it that repeats one given before, such as "states", replaces the whole
    // earlier value, because the last value of a repeated key counts: with a "states" that names
    // only blue, white and grey are gone.
    return "{\"sprites\": {\"img_white\": {\"colour\": \"tile_white\", \"radius\": 12}, \"img_grey\": "
           "{\"colour\": \"#3F6FB5\"}}, \"states\": {\"white\": \"img_white\", \"grey\": \"img_grey\"}, "
           "\"fonts\": {\"f\": \"fonts/f.ttf\"}" +
           more + ", \"objects\": " + objects + "}";
}

// Successes and faults share one record, so a case that moves from one to the other shows up as a
// changed outcome.
TEST(LayoutLoad, EdgeCasesAndFaultsLoadAsRecorded) {
    const std::string path = (fs::temp_directory_path() / "kestrum-layout-load-test.json").string();
    const Palette palette = tablePalette();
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
    RecordedLoads recorded("layout_loads.txt");
    for (const std::string& text : cases) {
        // The stream is a temporary, destroyed at the semicolon, so the text is flushed and the
        // file closed before loadLayout opens it. Binary mode keeps the bytes as the case gives
        // them.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        auto read = loadLayout(path, &palette);
        recorded.expect(text, read ? testing::layoutText(read.value()) : faultOf(read, path));
    }
    fs::remove(path);
}

// Names are looked up one way and counts compared as well, so a colour that is dropped or added
// fails, not just one that loads to a wrong value.
TEST(PalettesLoad, TheShippedPalettesLoadTheirColours) {
    const std::string path = kLayouts + "/palettes.json";
    auto read = loadPalettes(path);
    ASSERT_TRUE(read) << read.message();
    const nlohmann::json text = nlohmann::json::parse(readWholeFile(path).value());
    EXPECT_EQ(read.value().defaultName, text.at("default").get<std::string>());
    ASSERT_EQ(read.value().palettes.size(), text.at("palettes").size());
    for (const Palette& p : read.value().palettes) {
        const nlohmann::json& colours = text.at("palettes").at(p.name).at("colours");
        ASSERT_EQ(p.colours.size(), colours.size()) << p.name;
        for (const auto& [name, colour] : colours.items()) {
            // A colour is written either as a plain string or as an object with that string under
            // "rgb".
            const std::string rgb =
                colour.is_string() ? colour.get<std::string>() : colour.at("rgb").get<std::string>();
            Colour c;
            ASSERT_TRUE(parseColour(rgb, c)) << rgb;
            // ASSERT, because the next line dereferences what find returns.
            ASSERT_NE(p.find(name), nullptr) << p.name << " " << name;
            EXPECT_EQ(p.find(name)->rgb, c) << p.name << " " << name;
        }
    }
}

TEST(PalettesLoad, EdgeCasesAndFaultsLoadAsRecorded) {
    const std::string path = (fs::temp_directory_path() / "kestrum-palettes-load-test.json").string();
    const std::string cases[] = {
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
    // This table needs its own file: a recording run replaces the file whole, so two tables
    // sharing one would lose the outcomes of the first.
    RecordedLoads recorded("palette_loads.txt");
    for (const std::string& text : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        auto read = loadPalettes(path);
        recorded.expect(text, read ? testing::palettesText(read.value()) : faultOf(read, path));
    }
    fs::remove(path);
}

TEST(LayoutLoad, NumbersThatDoNotFitAnIntAreRefusedWhereTheDocumentWrappedThem) {
    const std::string path = (fs::temp_directory_path() / "kestrum-layout-load-range.json").string();
    // 4294967296 is 2 to the 32nd, which cut to 32 bits would come out as a plausible 0, and 1e10
    // is past 2147483647, the largest 32-bit int. Neither may reach the layout as some other
    // number, so the load has to fail.
    for (const char* text : {"{\"objects\": [{\"name\": \"a\", \"table\": [4294967296, 0]}]}",
                             "{\"objects\": [{\"name\": \"a\", \"cell\": [0, 1e10]}]}"}) {
        std::ofstream(path, std::ios::trunc) << text;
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
        // One level gives {"objects": [{"name": "o0", "children": []}]}. The first loop opens the
        // objects and the second closes them, so the highest number names the innermost object.
        std::string text = "{\"objects\": [";
        for (std::size_t i = 0; i < levels; ++i)
            text += "{\"name\": \"o" + std::to_string(i) + "\", \"children\": [";
        for (std::size_t i = 0; i < levels; ++i) text += "]}";
        return text + "]}";
    };
    // The root and its objects array take two of the allowed containers and each level two more. A
    // limit of 10 would give 4 levels, 2 + 2 * 4 = 10; a limit of 11 also gives 4, as a fifth
    // level needs 12. So this is the last depth that fits, whether the limit is odd or even.
    const std::size_t deepest = (JsonReader::kDeepest - 2) / 2;
    std::ofstream(path, std::ios::trunc) << nested(deepest);
    auto read = loadLayout(path, nullptr);
    ASSERT_TRUE(read) << read.message();
    // Climbs from the innermost object to the root and counts both ends, hence deepest + 1. If the
    // innermost object is missing the loop does not run, and the count of 0 fails the check.
    std::size_t depth = 0;
    for (const UiObject* o = read.value().tree->findAny("o" + std::to_string(deepest - 1)); o;
         o = o->parent())
        ++depth;
    EXPECT_EQ(depth, deepest + 1) << "every level, under the root";
    // One level past the limit pins the boundary; 100000 levels check that a far deeper text also
    // comes back as a fault rather than using up the stack.
    for (const std::size_t levels : {deepest + 1, std::size_t{100000}}) {
        std::ofstream(path, std::ios::trunc) << nested(levels);
        auto refused = loadLayout(path, nullptr);
        ASSERT_FALSE(refused) << levels;
        EXPECT_EQ(refused.message().rfind(path + ": malformed layout: line 1, column ", 0), 0u)
            << refused.message();
        EXPECT_NE(refused.message().find("nested too deep"), std::string::npos) << refused.message();
    }
    fs::remove(path);
}

TEST(SettingsLoad, TheSettingsFileIsReadAsBeforeAndEachFaultNamed) {
    const std::string path = (fs::temp_directory_path() / "kestrum-settings-load-test.json").string();
    auto shipped = loadGameSettings(testing::sourceData() + "/settings.json");
    ASSERT_TRUE(shipped) << shipped.message();
    // These two fragments are valid members without the outer braces, so the cases below can drop,
    // repeat or replace one part and keep the rest valid.
    const std::string ads =
        "\"advertisements\": {\"main_interstitial_unit\": \"m\\u00e9\", "
        "\"practice_interstitial_unit\": \"p\", \"load_seconds\": 2.5}";
    const std::string links = "\"store_page_url\": \"https://a.b/\", \"share_link\": \"\"";
    // The links fragment already holds an empty share_link, so this text gives the key twice and
    // the later value has to win.
    std::ofstream(path, std::ios::trunc)
        << "{" << ads << ", " << links << ", \"share_link\": \"https://c.d/\"}";
    auto read = loadGameSettings(path);
    ASSERT_TRUE(read) << read.message();
    EXPECT_EQ(read.value().mainInterstitialUnit, "m\u00e9");
    EXPECT_EQ(read.value().adLoadSeconds, 2.5);
    EXPECT_EQ(read.value().shareLink, "https://c.d/") << "a key given twice means its last value";
    // Each fault is a part that the message must contain. The place in the last case can be
    // counted: its second line holds the 50 characters of links, a comma at 51 and the closing
    // brace at 52, where a key had to follow. A load_seconds of "5" is refused for its type, while
    // -1 is a number and is refused for its range.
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
        EXPECT_NE(loaded.message().find(c.fault), std::string::npos) << loaded.message();
    }
    fs::remove(path);
}

}  // namespace
}  // namespace kestrum
