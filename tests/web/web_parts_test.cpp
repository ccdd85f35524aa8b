// The browser front-end's C++ side on the headless host: its store (one JSON value of the page's
// storage), its input (taps, drags, keys) and the scene it hands the page to draw.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "frontends/web/web_fields.h"
#include "frontends/web/web_input.h"
#include "frontends/web/web_lists.h"
#include "frontends/web/web_scene.h"
#include "frontends/web/web_store.h"
#include "harness.h"
#include "platform/focus.h"
#include "platform/placement.h"
#include "platform/scroll_view.h"

namespace kestrum {
namespace {

using testing::Game;
using web::SliceKey;
using web::sliceName;

// Plays the page's storage for the store under test. Accepted texts are appended in order, so a
// test counts commits by the size of writes and reopens a store from the last one; a refused text
// is not recorded.
struct Storage {
    std::vector<std::string> writes;
    bool refuse = false;
    // The writer keeps a pointer to this Storage, which must therefore outlive the store and stay
    // where it is. It reads refuse at each call, so a test can change the answer after the store
    // is opened.
    web::StoreWriter writer() {
        return [this](const std::string& text) {
            if (refuse) return false;
            writes.push_back(text);
            return true;
        };
    }
};

TEST(WebStore, ACommitWritesTheWholeStoreOnceAndReadsBackTheSame) {
    Storage storage;
    auto opened = web::openWebStore("storage", "", storage.writer());
    ASSERT_TRUE(opened) << opened.message();
    SettingsStore& store = *opened.value();
    // Three values are set before the one commit, and a single write is expected: setting a value
    // writes nothing by itself.
    store.setInt("FirstOpen", 1);
    store.setInt("statsWin6", -7);
    // Quotes, a line feed and a two-byte UTF-8 letter: JSON has to escape the first two and keep
    // the third, and the reopened store must give back the same bytes.
    store.setString("Saved6", "MAISON;1;\"quoted\"\n\xC3\xA9");
    ASSERT_TRUE(store.commit());
    ASSERT_EQ(storage.writes.size(), 1u);
    ASSERT_TRUE(store.commit());  // nothing pending: nothing written
    EXPECT_EQ(storage.writes.size(), 1u);

    // Only one of the three values changes here. If the second write held just that one, the store
    // reopened from it would lack FirstOpen and Saved6.
    store.setInt("statsWin6", 2);
    ASSERT_TRUE(store.commit());
    ASSERT_EQ(storage.writes.size(), 2u);
    // Each write holds every value, not only the changed one.
    auto again = web::openWebStore("storage", storage.writes.back(), storage.writer());
    ASSERT_TRUE(again) << again.message();
    EXPECT_EQ(again.value()->values(), store.values());
    EXPECT_EQ(again.value()->getString("Saved6", ""), "MAISON;1;\"quoted\"\n\xC3\xA9");
}

TEST(WebStore, ARefusedWriteKeepsTheValuesPendingForTheNextCommit) {
    Storage storage;
    auto opened = web::openWebStore("the page's storage", "", storage.writer());
    ASSERT_TRUE(opened);
    SettingsStore& store = *opened.value();
    // Refusing starts after the open, so the failure met here is the commit's own.
    storage.refuse = true;
    store.setInt("row6", 3);
    Status refused = store.commit();
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.message().find("the page's storage"), std::string::npos) << refused.message();
    // A failed commit must leave the store dirty. Were the flag cleared, the next commit would
    // find nothing pending, write nothing, and the value would be lost without a word.
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.getInt("row6", 0), 3);
    storage.refuse = false;
    ASSERT_TRUE(store.commit());
    EXPECT_FALSE(store.dirty());
    ASSERT_EQ(storage.writes.size(), 1u);
    // Searched in the raw text, so this also fixes the spacing: no blank between the colon and the
    // value.
    EXPECT_NE(storage.writes[0].find("\"row6\":3"), std::string::npos) << storage.writes[0];
}

TEST(WebStore, ValuesOfTheWrongKindAreSkippedAndTheRestIsKept) {
    Storage storage;
    const std::string saved = R"({"kestrum-settings": 1, "values": {"ok": 5, "text": "MAISON",
        "big": 4294967296, "huge": 18446744073709551615, "low": -2147483649, "min": -2147483648,
        "real": 1.5, "list": [1], "object": {"a": 1}, "null": null, "yes": true,
        "twice": 1, "twice": 2, "\u00e9t\u00e9": "\u00c9T\u00c9"}})";
    auto opened = web::openWebStore("storage", saved, storage.writer());
    ASSERT_TRUE(opened) << opened.message();
    const SettingsStore& store = *opened.value();
    EXPECT_EQ(store.getInt("ok", 0), 5);
    EXPECT_EQ(store.getString("text", ""), "MAISON");
    EXPECT_EQ(store.getInt("min", 0), INT32_MIN);
    EXPECT_EQ(store.getInt("twice", 0), 2) << "a key given twice: its last value";
    EXPECT_EQ(store.getString("\u00e9t\u00e9", ""), "\u00c9T\u00c9")
        << "escapes read as the text they stand for";
    // Asked with has() and not getInt(): 2^32 cut down to 32 bits is 0, which could not be told
    // from a fallback of 0.
    for (const char* skipped : {"big", "huge", "low", "real", "list", "object", "null", "yes"})
        EXPECT_FALSE(store.has(skipped)) << skipped;
}

TEST(WebStore, AStoredTextThatIsNotOursRefusesToOpenNamingTheStore) {
    // Each text fails for its own reason: cut short, no JSON, an array at the top, no marker, a
    // marker other than 1, values that are not an object, no values, and bytes that are not UTF-8.
    const char* damaged[] = {
        "{\"kestrum-settings\": 1, \"values\": ",  // cut short
        "not json at all",
        "[1, 2, 3]",
        "{\"values\": {}}",
        "{\"kestrum-settings\": 2, \"values\": {}}",
        "{\"kestrum-settings\": 1, \"values\": [1]}",
        "{\"kestrum-settings\": 1}",
        "\"\xFF\xFE\"",
    };
    // A text longer than any store: refused before it is read, and one just under it still reads.
    const std::string past =
        "{\"kestrum-settings\": 1, \"values\": {\"x\": \"" + std::string(1 << 20, 'A') + "\"}}";
    // The JSON around the letters takes 44 bytes, so this text is 1048512 + 44 = 1048556 bytes, 20
    // short of 1 << 20, while the other is 1048620. Lengthening the wrapper by more than 20 bytes
    // would push this one past 1 << 20 too.
    const std::string under =
        "{\"kestrum-settings\": 1, \"values\": {\"x\": \"" + std::string((1 << 20) - 64, 'A') + "\"}}";
    {
        Storage storage;
        auto opened = web::openWebStore("the browser's storage", past, storage.writer());
        ASSERT_FALSE(opened);
        // rfind with position 0 can match only at the start, so comparing its result with 0 asks
        // whether the message begins with this text.
        EXPECT_EQ(opened.message().rfind("the browser's storage: holds ", 0), 0u) << opened.message();
        auto read = web::openWebStore("the browser's storage", under, storage.writer());
        ASSERT_TRUE(read) << read.message();
        EXPECT_EQ(read.value()->getString("x", ""), std::string((1 << 20) - 64, 'A'));
    }
    for (const char* text : damaged) {
        Storage storage;
        auto opened = web::openWebStore("the browser's storage", text, storage.writer());
        ASSERT_FALSE(opened) << text;
        EXPECT_EQ(opened.message().rfind("the browser's storage: ", 0), 0u) << opened.message();
        // Opening must not write: a text that could not be read stays in the storage as it was.
        EXPECT_TRUE(storage.writes.empty());
    }
}

// The main screen with its input, read through the scene view as the page reads it.
struct Page {
    using Kind = Command::Kind;
    // Declared before the input, which is built on this game's app: members are destroyed in
    // reverse order, so the input goes first.
    Game game;
    SceneView view;
    std::unique_ptr<web::Input> in;
    // The input is made once the screen has started, which is why it is a pointer filled in here
    // and not a plain member.
    Page() {
        EXPECT_TRUE(game.start("SampleScene"));
        in = std::make_unique<web::Input>(game.app());
    }
    web::Input& input() { return *in; }
    // Reads the layout again at each call, so a test that needs a node across frames or input
    // keeps a copy of it.
    const Scene& scene() { return view.read(*game.app().layout()); }
    // Finds a control by its object's name, through the tree's handle, and returns a copy that
    // later reads cannot change. An unknown name is recorded as a failure and gives an empty node,
    // since a function returning a value cannot use the ASSERT macros.
    SceneNode at(const std::string& name) {
        const int node = scene().find(game.app().tree()->handle(game.object(name)));
        EXPECT_GE(node, 0) << name;
        return node >= 0 ? scene().nodes[static_cast<std::size_t>(node)] : SceneNode{};
    }
    // Down and up at the node's centre, 50 ms apart. Times must not run backwards, so successive
    // taps need starts more than 50 ms apart: 0 and 100 give events at 0, 50, 100 and 150.
    void tap(const SceneNode& n, double ms) {
        in->pointer(Kind::PointerDown, n.centreX, n.centreY, ms);
        in->pointer(Kind::PointerUp, n.centreX, n.centreY, ms + 50);
    }
    void frame() { game.frames(1); }
};

// The page's tests read the same fields as the headless dumps, on every screen and after a row has
// filled the letters known, the hints and the lists of tiles.
TEST(WebFields, TheFieldsAreTheHeadlessDumps) {
    for (const char* screen : {"SampleScene", "Tuto", "Practice"}) {
        SCOPED_TRACE(screen);
        Game game;
        game.useHouseAdvertisements();
        ASSERT_TRUE(game.start(screen));
        game.frames(2);
        // Both sides are compared as parsed JSON, so the order of keys and the spacing do not
        // count, only the values.
        const auto same = [&] {
            const nlohmann::json expected = {{"screen", game.app().screenName()},
                                             {"fields", screenFields(game.app())}};
            EXPECT_EQ(nlohmann::json::parse(web::fieldsJson(game.app())), expected);
        };
        same();
        const auto word = game.dump()["fields"]["word_oft_day"].get<std::string>();
        // A screen with no word to find has nothing to play, so its fields are compared only once.
        if (word.empty()) continue;
        // The first guess keeps the word's first letter and fills the rest with E, so a six-letter
        // word in M gives MEEEEE; the word itself follows. The row thus brings several letter
        // states before the fields are compared again.
        game.play(std::string(1, word[0]) + std::string(word.size() - 1, 'E'));
        game.play(word);
        game.wait(3);
        same();
    }
}

TEST(WebInput, ATapPressesTheKeyUnderItOnceAndPressesComeOneAFrame) {
    Page page;
    page.tap(page.at("Z"), 0);
    page.tap(page.at("E"), 100);
    EXPECT_TRUE(page.game.app().pressesPending());
    // Read after both taps but before any frame. The column then moves by one at each frame, which
    // shows that the presses wait in a queue and are neither merged nor applied together.
    const auto before = page.game.dump()["fields"]["current_col"];
    page.frame();
    EXPECT_EQ(page.game.dump()["fields"]["current_col"], before.get<int>() + 1);
    page.frame();
    EXPECT_EQ(page.game.dump()["fields"]["current_col"], before.get<int>() + 2);
    EXPECT_FALSE(page.game.app().pressesPending());
}

TEST(WebInput, KeysFoldAsInTheWindowAndNameTheControls) {
    Page page;
    // The first two keys give three letters: é folds to E, and œ to O then E. The digit adds none.
    page.input().key("\xC3\xA9");  // é
    page.input().key("\xC5\x93");  // œ
    page.input().key("1");
    page.input().key("Backspace");
    // The keys are only queued at this point, so this is still the column from before the typing.
    const auto before = page.game.dump()["fields"]["current_col"].get<int>();
    // Four frames for four presses, three letters and one erasure, as one press is taken a frame.
    // With fewer, the last presses would still be waiting when the column is read.
    for (int i = 0; i < 4; ++i) page.frame();
    // E, O, E typed, then one erased.
    EXPECT_EQ(page.game.dump()["fields"]["current_col"].get<int>(), before + 2);
}

TEST(WebInput, ADragOnTheSizeSelectorScrollsItWithoutPressing) {
    Page page;
    const int selector = page.scene().first(Role::Selector);
    ASSERT_GE(selector, 0);
    // A copy, as the next read of the scene may replace the nodes, while the moves below still
    // need this centre.
    const SceneNode v = page.scene().nodes[static_cast<std::size_t>(selector)];
    // The scroll position is read from the live object behind the node's handle, as the copied
    // node would not follow the drag.
    UiObject* view = page.game.app().tree()->resolve(v.handle);
    const float offset = view->scroll->offset;
    using Kind = Command::Kind;
    // The moves below are offsets from the node's centre, in canvas units: 10 stays under the slop
    // of 16 and is still a tap, 120 goes past it and becomes a drag.
    page.input().setUnitsPerPixel(2);
    page.input().pointer(Kind::PointerDown, v.centreX, v.centreY, 0);
    page.input().pointer(Kind::PointerMove, v.centreX - 10, v.centreY, 10);  // within the tap slop (16 units)
    EXPECT_FALSE(page.input().dragging());
    page.input().pointer(Kind::PointerMove, v.centreX - 120, v.centreY, 30);
    EXPECT_TRUE(page.input().dragging());
    // The finger goes left and the offset grows: the content follows the finger.
    EXPECT_GT(view->scroll->offset, offset);
    // The release comes 30 units beyond the last move and still on the selector. It must end the
    // drag and must not count as a tap on what lies under it.
    page.input().pointer(Kind::PointerUp, v.centreX - 150, v.centreY, 40);
    EXPECT_FALSE(page.game.app().pressesPending());
    EXPECT_FALSE(page.input().dragging());
}

TEST(WebScene, ControlsCarryTheirNameAndTheirLabelsAreHiddenFromReaders) {
    Page page;
    const Layout& layout = *page.game.app().layout();
    SceneView view;
    // The second argument names the key held down, here A; the other tests pass an empty one.
    const auto scene = nlohmann::json::parse(web::sceneJson(view.read(layout), "A"));
    EXPECT_EQ(scene["w"], layout.canvasWidth);
    bool sawKey = false, sawTile = false;
    for (const auto& o : scene["o"]) {
        if (o["n"] == "A") {
            sawKey = true;
            EXPECT_EQ(o["role"], "key");
            EXPECT_EQ(o["b"], 1);
            EXPECT_EQ(o["a"], "A");
            // Held down, the key shows its pressed fill.
            const SceneNode& key = view.scene().nodes[static_cast<std::size_t>(view.scene().shortcut("A"))];
            // Checked first, because with two equal fills the comparison below would pass whether
            // or not the key showed as pressed.
            EXPECT_NE(key.fill, key.fillPressed);
            Colour pressed;
            ASSERT_TRUE(parseColour(o["bg"].get<std::string>(), pressed));
            EXPECT_NEAR(pressed.r, key.fillPressed.r, 0.01f);
        }
        // Only the first tile in the scene's order is looked at, and it must be the one in row 1,
        // column 1. The label is compared by its start, so what follows the position is left free.
        if (o["role"] == "tile" && !sawTile) {
            sawTile = true;
            EXPECT_EQ(o["a"].get<std::string>().rfind("ligne 1, colonne 1", 0), 0u) << o.dump();
            EXPECT_FALSE(o.contains("ah"));
        }
        // Every control can be told by a name.
        if (o.contains("b")) {
            EXPECT_TRUE(o.contains("a")) << o.dump();
        }
    }
    // Without these two flags, a scene holding neither a key nor a tile would pass, since the
    // checks in the loop would never run.
    EXPECT_TRUE(sawKey);
    EXPECT_TRUE(sawTile);
}

// What a panel says as it opens is what a reader would not meet otherwise: the record says its
// title and its closing hint, not its table's cells (the bars' counts, « 0. 0. 0. 1. ») nor the
// lines the table reads already; an end panel says its lines.
TEST(WebScene, APanelSaysItsOwnLinesNotItsTablesCells) {
    Page page;
    page.game.press("stats_btn");
    page.game.wait(0.5);
    const auto scene = nlohmann::json::parse(web::sceneJson(page.scene(), ""));
    std::string said;
    // Fields with nothing to say may be absent from an object, so value() is used with a fallback
    // where a plain lookup on a constant object would fail.
    for (const auto& o : scene["o"])
        if (o.value("n", "") == "stats_canvas") said = o.value("say", "");
    // This stops the test when nothing is said: an empty text would satisfy both checks below.
    ASSERT_NE(said.find("Statistiques"), std::string::npos) << said;
    // Looks for two numbers in a row, each followed by a full stop and a blank, as in "0. 0. ". A
    // single number ending a sentence is still allowed.
    EXPECT_FALSE(std::regex_search(said, std::regex("(\\d+\\. ){2}"))) << said;
    EXPECT_EQ(said.find("Parties"), std::string::npos) << said;
}

// The scene's JSON is written as it goes: texts escaped as JSON wants them (a byte that is not
// UTF-8 read as U+FFFD), canvas units to two decimals, the page's fields as it reads them.
TEST(WebScene, TextsAreEscapedAndNumbersKeepTwoDecimals) {
    TextPart said;
    // Covers each kind of text in turn: a quote, a backslash, a line feed, a tab, a control byte,
    // valid two-byte letters, a lone byte that is never valid in UTF-8, and a three-byte sequence
    // cut after its second byte.
    said.text = "\"Oui\" \\ non\n\t\x01 \xC3\xA9t\xC3\xA9 \xFF! \xE2\x82?";
    said.fontSize = 44;
    Scene scene;
    scene.generation = 7;
    SceneNode node;
    node.id = "titre";
    node.role = Role::Title;
    // The node only points to the text, so said must live until the JSON is written.
    node.text = &said;
    // Values that show the rounding: 12.345 is written as 12.35 and 80.004 as 80, while -0.5 keeps
    // its sign.
    node.centreX = 12.345f;
    node.centreY = -0.5f;
    node.width = 300;
    node.height = 80.004f;
    node.scaleX = node.scaleY = 1;
    node.accessibleName = "Titre";
    scene.nodes.push_back(node);
    const auto out = nlohmann::json::parse(web::sceneJson(scene, ""));
    EXPECT_EQ(out["g"], 7);
    // The scene's width is not set above, so this is the default width of a Scene.
    EXPECT_EQ(out["w"], 1080);
    ASSERT_EQ(out["o"].size(), 1u);
    const auto& o = out["o"][0];
    EXPECT_EQ(o["n"], "titre");
    // Replacement goes byte by byte: the lone 0xFF gives one U+FFFD, and the cut sequence of two
    // bytes gives two, not one for the whole sequence.
    EXPECT_EQ(o["t"], "\"Oui\" \\ non\n\t\x01 \xC3\xA9t\xC3\xA9 \xEF\xBF\xBD! \xEF\xBF\xBD\xEF\xBF\xBD?");
    EXPECT_EQ(o["fs"], 44);
    EXPECT_EQ(o["a"], "Titre");
    EXPECT_DOUBLE_EQ(o["x"].get<double>(), 12.35);
    EXPECT_DOUBLE_EQ(o["y"].get<double>(), -0.5);
    EXPECT_DOUBLE_EQ(o["w"].get<double>(), 300);
    EXPECT_DOUBLE_EQ(o["h"].get<double>(), 80);
    EXPECT_FALSE(o.contains("b"));
}

// The page paints the marks, the cursor and the ring the scene view placed, in the units of the
// node's element: sized before the node's scales, which the page applies about its centre.
TEST(WebScene, TheMarksTheCursorAndTheRingGoToThePageInTheElementsUnits) {
    Page page;
    // The focus is moved on the live layout before the scene is copied, so the copy comes from a
    // screen that has a focus.
    ASSERT_NE(moveFocus(*page.game.app().layout(), 1), nullptr);
    // A copy of a real scene, whose nodes are then replaced by a single tile. The mark, the cursor
    // and the ring are worked out from the scene and the node together, so its other values stay
    // those of the screen.
    Scene scene = page.scene();
    scene.marks = true;
    TextPart letter;
    letter.text = "E";
    SceneNode tile;
    tile.id = "tile";
    tile.role = Role::Tile;
    tile.filled = true;
    tile.text = &letter;
    tile.colourState = ColourState::Red;
    tile.typingCursor = true;
    tile.focused = true;
    tile.centreX = 100;
    tile.centreY = 300;
    tile.width = tile.height = 200;  // drawn: 100 x 100 before a scale of 2
    tile.scaleX = tile.scaleY = 2;
    scene.nodes = {tile};
    const auto out = nlohmann::json::parse(web::sceneJson(scene, ""));
    ASSERT_EQ(out["o"].size(), 1u);
    const auto& o = out["o"][0];
    // The expected places come from the scene view's own functions, in canvas units. The results
    // are used without a check, so the tile above has to qualify for all three: a coloured state
    // with marks on, the typing cursor and the focus.
    const StateMark mark = *stateMark(scene, tile);
    const CursorBar bar = *cursorBar(scene, tile);
    const FocusRing ring = *focusRing(scene, tile);
    // From canvas to element: take off the centre, undo the scale of 2, then add half the unscaled
    // side of 100. For a centre of 100, the drawn left edge at 0 gives (0 - 100) / 2 + 50 = 0 and
    // the right edge at 200 gives 100.
    const auto local = [](float canvas, float centre) { return (canvas - centre) / 2 + 50; };
    // The JSON keeps two decimals, so a value may be off by about 0.005; 0.01 leaves room for
    // that.
    const auto near = [](const nlohmann::json& value, double want) {
        return std::fabs(value.get<double>() - want) < 0.01;
    };
    EXPECT_EQ(o["mk"]["k"], "corner");
    EXPECT_TRUE(near(o["mk"]["x"], local(mark.left, 100))) << o["mk"];
    EXPECT_TRUE(near(o["mk"]["y"], local(mark.top, 300))) << o["mk"];
    // Sizes are only divided by the scale; the shift by the centre concerns positions alone.
    EXPECT_TRUE(near(o["mk"]["w"], mark.size / 2)) << o["mk"];
    EXPECT_TRUE(near(o["cur"]["x"], local(bar.left, 100))) << o["cur"];
    EXPECT_TRUE(near(o["cur"]["y"], local(bar.top, 300))) << o["cur"];
    EXPECT_TRUE(near(o["cur"]["w"], bar.width / 2)) << o["cur"];
    EXPECT_TRUE(near(o["cur"]["h"], bar.height / 2)) << o["cur"];
    EXPECT_EQ(o["f"], 1);
    EXPECT_TRUE(near(o["ring"]["iw"], ring.innerWidth / 2)) << o["ring"];
    EXPECT_TRUE(near(o["ring"]["ow"], ring.outerWidth / 2)) << o["ring"];
    Colour inner, outer;
    ASSERT_TRUE(parseColour(o["ring"]["i"].get<std::string>(), inner));
    ASSERT_TRUE(parseColour(o["ring"]["o"].get<std::string>(), outer));
    EXPECT_NEAR(inner.r, ring.inner.r, 0.01f);
    EXPECT_NEAR(outer.g, ring.outer.g, 0.01f);
    EXPECT_FALSE(o["ring"].contains("fill")) << "a filled control shows its own fill inside";
}

// The guess list as the page hands it over: announced in slices, the slices the start-up asked
// for, then the whole list, each checked, and the messages naming the file at fault.
WordTable tableOf(std::string text) {
    auto table = WordTable::split(std::move(text));
    EXPECT_TRUE(table);
    return table.take();
}

TEST(SlicedList, ServesItsSlicesAsksForTheOthersAndBecomesWholeForEveryHandle) {
    const std::string text = "MAISON\nMARCHE\nMOUTON\nBONJOUR\nBALCONS\n";
    // Six entries for five words: the final line break leaves an empty entry after it, and that
    // one is counted too.
    auto sliced = std::make_shared<web::SlicedList>(6);
    const WordTable list = WordTable::from(sliced);
    // Copied before any slice has come, to show later that a copy shares the source and needs no
    // refresh.
    const WordTable heldByAScreen = list;
    EXPECT_FALSE(list.whole());
    EXPECT_EQ(list.size(), 6u) << "the count is known before the words";
    sliced->addSlice({6, 'M'}, {"MAISON", "MARCHE", "MOUTON"});
    // Asked in lower case and answered from the slice stored under the capital: the letter is
    // folded before the slice is looked up.
    EXPECT_EQ(buildCandidates(list, 6, 'm'), (WordList{"MAISON", "MARCHE", "MOUTON"}));
    // 7B is asked twice and 8B once. Both answer with an empty list instead of failing, and each
    // is noted a single time for takeMissing(), which also empties the record.
    EXPECT_TRUE(buildCandidates(list, 7, 'B').empty());
    EXPECT_TRUE(buildCandidates(list, 7, 'B').empty());
    EXPECT_TRUE(buildCandidates(list, 8, 'B').empty());
    const std::vector<web::SliceKey> missing = sliced->takeMissing();
    EXPECT_EQ(missing, (std::vector<web::SliceKey>{{7, 'B'}, {8, 'B'}})) << "each once, in the order asked";
    EXPECT_TRUE(sliced->takeMissing().empty());

    // The full text agrees with what was announced: six entries, and the same three words for 6M.
    // From here on, answers no longer depend on which slices came.
    ASSERT_TRUE(sliced->complete(tableOf(text)));
    EXPECT_TRUE(heldByAScreen.whole()) << "every handle sees the whole list";
    EXPECT_EQ(buildCandidates(heldByAScreen, 7, 'B'), (WordList{"BONJOUR", "BALCONS"}));
    EXPECT_EQ(heldByAScreen[3], "BONJOUR");
    EXPECT_EQ(web::sliceName({7, 'B'}), "7B");
}

TEST(SlicedList, ARestThatDisagreesWithItsSlicesIsRefused) {
    struct Case {
        const char* name;
        const char* rest;
        const char* mentions;
    };
    // The list announces 4 entries and holds 6M as MAISON, MARCHE. The first text has 2 words and
    // the empty last entry, so 3. The other two do have 4 entries, but their six-letter words in M
    // are MAISON, MOUTON and then MAISON, MARCHE, MOUTON.
    const Case cases[] = {
        {"another count", "MAISON\nMARCHE\n", "has 3 entries where its slices announced 4"},
        {"another slice", "MAISON\nMOUTON\nBONJOUR\n", "slice 6M"},
        {"a word more in the slice", "MAISON\nMARCHE\nMOUTON\n", "slice 6M"},
    };
    for (const Case& c : cases) {
        web::SlicedList list(4);
        list.addSlice({6, 'M'}, {"MAISON", "MARCHE"});
        Status s = list.complete(tableOf(c.rest));
        ASSERT_FALSE(s) << c.name;
        EXPECT_NE(s.message().find(c.mentions), std::string::npos) << c.name << ": " << s.message();
        // A refused rest must not be taken in, even in part: the list goes on as one known by its
        // slices.
        EXPECT_FALSE(list.whole()) << c.name;
    }
}

TEST(WebLists, SlicesAreCheckedAndTheRestMustAgreeWithThem) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("kestrum-web-lists-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before its path is returned. Binary mode keeps the line breaks and bytes as given.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    };
    const std::string list = write("dicoProposer", "MAISON\nMARCHE\nBONJOUR\n");
    web::PageLists lists;
    // The page hears of each slice as the start-up first finds it missing, so it can fetch it while
    // the start-up goes on; asked again, a slice is not told again.
    std::vector<std::string> asked;
    lists.onAsked(
        [&](const std::string& path, SliceKey key) { asked.push_back(path + " " + sliceName(key)); });
    // And of the slice of every candidate list built, there or not, before and after the list is
    // whole (the page keeps the last ones for the next visit).
    std::vector<std::string> used;
    lists.onUsed([&](const std::string& path, SliceKey key) { used.push_back(path + " " + sliceName(key)); });
    // Three words and the empty entry after the last line break make 4.
    lists.expectInSlices(list, 4);
    // This pointer is kept to the end of the test: the same table answers from slices first and
    // from the whole list later.
    const WordTable* table = sharedLists(*lists.kept()).find(list);
    ASSERT_TRUE(table);
    EXPECT_TRUE(buildCandidates(*table, 6, 'M').empty());
    EXPECT_EQ(asked, (std::vector<std::string>{list + " 6M"}));
    EXPECT_TRUE(buildCandidates(*table, 5, '1').empty());
    // The small m is folded to 6M, which was already asked for, so asked does not grow; used does,
    // as it records every candidate list built.
    EXPECT_TRUE(buildCandidates(*table, 6, 'm').empty());
    EXPECT_EQ(asked, (std::vector<std::string>{list + " 6M", list + " 51"}));
    // Letters travel as character codes: 77 is M and 49 is the digit 1. Taking the list empties
    // it, but a slice already told through onAsked is still in asked.
    EXPECT_EQ(nlohmann::json::parse(lists.takeMissing()),
              nlohmann::json::parse(R"([{"list": ")" + list + R"(", "size": 6, "letter": 77},
                                        {"list": ")" +
                                    list + R"(", "size": 5, "letter": 49}])"));
    EXPECT_EQ(lists.takeMissing(), "[]");
    // A path the page would misread unescaped comes back as it was given.
    const std::string odd = "/data/a \"list\"\\x\n";
    EXPECT_EQ(nlohmann::json::parse(web::slicesJson({{odd, SliceKey{7, 'E'}}})),
              (nlohmann::json{{{"list", odd}, {"size", 7}, {"letter", 69}}}));

    struct Case {
        const char* name;
        const char* text;
        const char* mentions;
    };
    const Case refused[] = {
        {"a word of another size", "MAISON\nMARCHES\n",
         "line 2: \"MARCHES\" is not a word of 6 letters starting with M"},
        {"a word of another letter", "BALCON\n", "line 1: \"BALCON\" is not a word"},
        {"no final line break", "MAISON\nMARCHE", "does not end with a line break"},
        {"a byte past ASCII", "MAIS\xC3\x94N\n", "unexpected byte 0xC3"},
    };
    for (const Case& c : refused) {
        // The file is rewritten under the same name for each case, and the message must start with
        // that file's path, not with the list's.
        const std::string slice = write("6M", c.text);
        Status s = lists.addSlice(list, {6, 'M'}, slice);
        ASSERT_FALSE(s) << c.name;
        EXPECT_EQ(s.message().rfind(slice, 0), 0u) << c.name << ": the file is not named: " << s.message();
        EXPECT_NE(s.message().find(c.mentions), std::string::npos) << c.name << ": " << s.message();
    }
    // Accepted after four refusals for the same slice, so a refused file leaves nothing behind
    // that would block a good one. Lower-case words are raised to capitals.
    ASSERT_TRUE(lists.addSlice(list, {6, 'M'}, write("6M", "maison\nMARCHE\n")));
    ASSERT_TRUE(lists.addSlice(list, {5, '1'}, "")) << "a slice the site does not have: no word";
    EXPECT_EQ(buildCandidates(*table, 6, 'M'), (WordList{"MAISON", "MARCHE"}));
    EXPECT_FALSE(lists.whole());

    // Still 4 entries, so the count agrees, but 6M now holds MOUTON where the slice had MARCHE.
    write("dicoProposer", "MAISON\nMOUTON\nBONJOUR\n");
    Status disagreeing = lists.complete(list);
    ASSERT_FALSE(disagreeing);
    EXPECT_EQ(disagreeing.message(), list + ": does not hold the words of its slice 6M");
    write("dicoProposer", "MAISON\nMARCHE\nBONJOUR\n");
    // The same call succeeds once the file agrees: a refusal is not final, and completing may be
    // tried again.
    ASSERT_TRUE(lists.complete(list));
    EXPECT_TRUE(lists.whole());
    EXPECT_EQ(buildCandidates(*table, 7, 'B'), (WordList{"BONJOUR"}));
    // One entry for each of the five candidate lists built above, in order, repeats included. The
    // last, 7B, was built after the list became whole and was never asked for as a slice.
    EXPECT_EQ(used, (std::vector<std::string>{list + " 6M", list + " 51", list + " 6M", list + " 6M",
                                              list + " 7B"}));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kestrum
