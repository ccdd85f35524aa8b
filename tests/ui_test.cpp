/*
 * Exercises the tree of UI objects, scroll views, the layout reader and the switching of screens
 * in the App. The tree tests build small trees by hand from detached nodes and check look-ups,
 * handles and copies. The layout tests read JSON files, some written or edited on the spot, and
 * compare the results as text. The App tests register small screens of their own on the main
 * screen's layout; most of these write to a shared list of events, whose order shows when a screen
 * starts, runs and is destroyed. That list is declared before the App in each such test, because
 * screens still write to it while the App is being destroyed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "harness.h"
#include "platform/app.h"
#include "platform/layout.h"
#include "platform/scroll_view.h"
#include "screens/common/names.h"
#include "screens/main/main_screen.h"

namespace kestrum {
namespace {

// The object comes back detached, so its parts can be set before addChild takes ownership of it.
// The flag is the object's own: a node made active under an inactive parent is still not live.
std::unique_ptr<UiObject> node(const std::string& name, bool active = true) {
    auto o = std::make_unique<UiObject>(name);
    o->setActive(active);
    return o;
}

TEST(UiTree, LookUpFindsLiveObjectsOnlyFirstInTreeOrder) {
    UiTree tree;
    UiObject& hidden = tree.root().addChild(node("panel", false));
    hidden.addChild(node("label"));  // live? no: its parent is inactive
    UiObject& shown = tree.root().addChild(node("panel2"));
    UiObject& second = shown.addChild(node("label"));
    shown.addChild(node("off", false));

    EXPECT_EQ(tree.find("label"), &second) << "the inactive panel hides its child";
    EXPECT_EQ(tree.findAny("label"), hidden.child(0)) << "findAny sees the first in tree order";
    EXPECT_EQ(tree.find("off"), nullptr);
    // Being inactive itself hides "off" from find just as an inactive parent hides "label", while
    // findAny ignores both.
    EXPECT_NE(tree.findAny("off"), nullptr);
    EXPECT_FALSE(hidden.child(0)->live());
    EXPECT_TRUE(second.live());

    // The child's own flag was on all along, so switching its parent on is enough to make it live,
    // and being earlier in tree order it now wins over the one under "panel2".
    hidden.setActive(true);
    EXPECT_EQ(tree.find("label"), hidden.child(0));
}

// Look-ups and the lists of scroll views, overlays and texts come from an index of the tree:
// it must follow the tree as objects join it, anywhere and in any order.
TEST(UiTree, LookUpsAndListsFollowTheTreeAsItGrows) {
    UiTree tree;
    UiObject& top = tree.root().addChild(node("top"));
    UiObject& late = tree.root().addChild(node("late"));
    EXPECT_EQ(tree.findAny("label"), nullptr);
    EXPECT_TRUE(tree.scrollViews().empty());

    // Added after the first look-up, deeper in a later object, then earlier in tree order.
    UiObject& second = late.addChild(node("label"));
    // The findAny above has already missed "label", so a result kept from that look-up would be
    // stale here.
    EXPECT_EQ(tree.find("label"), &second);
    UiObject& first = top.addChild(node("label"));
    EXPECT_EQ(tree.find("label"), &first) << "the first in tree order, though added last";
    // "top" goes inactive without any object joining or leaving, so find must pass over the first
    // match and go on to the next one with that name, while findAny stays on the first.
    top.setActive(false);
    EXPECT_EQ(tree.find("label"), &second) << "liveness is read at each look-up";
    EXPECT_EQ(tree.findAny("label"), &first);

    // Parts and roles given before an object joins the tree are in the lists, in tree order.
    auto withParts = [](const std::string& name, bool scroll, Role role, bool text) {
        // Builds an object with its parts already on it, so that joining the tree is the only
        // moment at which the lists can learn of them.
        auto o = node(name);
        if (scroll) o->scroll = ScrollPart{};
        o->role = role;
        if (text) o->text = TextPart{name, "", 40};
        return o;
    };
    UiObject& panel = late.addChild(withParts("panel", false, Role::Panel, true));
    UiObject& rules = top.addChild(withParts("rules", true, Role::Carousel, false));
    UiObject& selector = panel.addChild(withParts("selector", true, Role::Selector, true));
    // The panel was added before the rules, yet "top" comes before "late" under the root, so the
    // rules are listed first. The selector has a scroll part but its role does not make it an
    // overlay.
    EXPECT_EQ(tree.scrollViews(), (std::vector<UiObject*>{&rules, &selector}));
    EXPECT_EQ(tree.overlays(), (std::vector<UiObject*>{&rules, &panel}));
    EXPECT_EQ(tree.texts(), (std::vector<UiObject*>{&panel, &selector}));
    EXPECT_EQ(tree.topOverlay(), &panel) << "the last live overlay; rules lie under an inactive object";
    panel.setActive(false);
    // The rules are still under the inactive "top", so with the panel off no overlay is live and
    // the result is null.
    EXPECT_EQ(tree.topOverlay(), nullptr);
    top.setActive(true);
    EXPECT_EQ(tree.topOverlay(), &rules);

    // Objects built in another tree leave this one's look-ups as they were.
    UiTree other;
    other.root().addChild(node("label"));
    EXPECT_EQ(tree.find("label"), &first);
    EXPECT_EQ(tree.find("nothing"), nullptr);
}

TEST(UiTree, AHandleResolvesOnlyThroughTheTreeItCameFrom) {
    // The optional lets a second tree be built in the storage of the first, which two separate
    // variables could not guarantee.
    std::optional<UiTree> slot;
    slot.emplace();
    UiObject& tile = slot->root().addChild(node("tile"));
    const UiHandle handle = slot->handle(&tile);
    EXPECT_EQ(slot->resolve(handle), &tile);
    EXPECT_EQ(slot->resolve(UiHandle{}), nullptr);
    // The handle of a null object converts to false, and a default handle resolves to null, so
    // neither needs a check before use.
    EXPECT_FALSE(slot->handle(nullptr));

    // A new tree at the very address of the old one, with an object of the same name.
    const UiTree* oldAddress = &*slot;
    // The reference `tile` dangles from here on; only the handle, held by value, is used again.
    slot.reset();
    slot.emplace();
    slot->root().addChild(node("tile"));
    // This is the precondition of the next check: with equal addresses, a handle that relied on
    // the tree's address alone would still resolve.
    ASSERT_EQ(&*slot, oldAddress) << "the optional reuses its storage";
    EXPECT_EQ(slot->resolve(handle), nullptr) << "a replaced tree invalidates the handles of the old one";
    UiTree other;
    EXPECT_NE(other.generation(), slot->generation());
}

TEST(UiTree, LabelIsTheObjectsOwnTextElseTheFirstDescendantsWhetherActiveOrNot) {
    UiObject panel("panel");
    UiObject& off = panel.addChild(node("off", false));
    UiObject& deep = off.addChild(node("deep"));
    // This text sits two levels down under an inactive object, and still comes before "second" on
    // a direct child: the search goes depth first and does not look at the active flag.
    deep.text = TextPart{"first", "", 40};
    UiObject& later = panel.addChild(node("later"));
    later.text = TextPart{"second", "", 40};
    ASSERT_NE(panel.label(), nullptr);
    EXPECT_EQ(panel.label()->text, "first");
    // Once the object has a text of its own, its descendants' texts no longer count.
    panel.text = TextPart{"own", "", 40};
    EXPECT_EQ(panel.label()->text, "own");
}

TEST(ScrollView, OnlyALiveViewMovesOrCountsAsMoving) {
    UiTree tree;
    UiObject& panel = tree.root().addChild(node("panel"));
    UiObject& view = panel.addChild(node("view"));
    view.scroll = ScrollPart{};
    // The content is given by name, so the child added on the next line must be called exactly
    // this.
    view.scroll->content = "items";
    UiObject& items = view.addChild(node("items"));
    for (const char* name : {"a", "b", "c"}) items.addChild(node(name));
    layoutScrollView(tree, view);
    // Snapping sets where the view is to go but does not jump there: the offset is still 0 after
    // the ten updates below, and the movement happens in updateScrollViews.
    snapScrollView(view, 2);

    // Under an inactive parent the view keeps still and nothing asks for frames.
    panel.setActive(false);
    // The ten updates make up a sixth of a second, during which a live view would have started to
    // move.
    for (int i = 0; i < 10; ++i) updateScrollViews(tree, 1.0 / 60);
    EXPECT_EQ(view.scroll->offset, 0.0f);
    EXPECT_FALSE(anyScrollViewMoving(tree));

    // Live again, it moves until item 2 is centred, then rests.
    panel.setActive(true);
    EXPECT_TRUE(anyScrollViewMoving(tree));
    int frames = 0;
    // The limit of 600 frames, ten seconds at 60 a second, turns a view that never comes to rest
    // into a failed test instead of an endless loop.
    while (anyScrollViewMoving(tree) && frames < 600) {
        updateScrollViews(tree, 1.0 / 60);
        ++frames;
    }
    EXPECT_LT(frames, 600);
    EXPECT_EQ(centredItem(tree, view), 2);
    // Scale shows which item is centred: item 2 is at full size, while item 0 is drawn at 0.8 in x
    // and y, with z left at 1.
    EXPECT_EQ(items.child(2)->scale, (Vec3{1, 1, 1}));
    EXPECT_EQ(items.child(0)->scale, (Vec3{0.8f, 0.8f, 1}));
}

TEST(Layout, BadLayoutsNameTheFileAndTheFault) {
    namespace fs = std::filesystem;
    const std::string path = (fs::temp_directory_path() / "kestrum-layout-test.json").string();
    struct Case {
        const char* json;
        // A fragment the error message must contain; the full wording is left free.
        const char* mentions;
    };
    // The two table cases share one message: [1] has too few numbers and [-1, 2] has the right
    // count but a negative row.
    const Case cases[] = {
        {"{\"objects\": [{\"name\": \"a\", \"image\": \"nope\"}]}", "unknown sprite"},
        {"{\"objects\": [{\"name\": \"a\", \"colour\": 1}]}", "unknown property"},
        {"{\"objects\": [{\"nom\": \"a\"}]}", "needs a \"name\""},
        {"{\"objects\": [", "malformed"},
        {"{\"objects\": [{\"name\": \"a\", \"table\": [1]}]}", "table: expected [row, column]"},
        {"{\"objects\": [{\"name\": \"a\", \"table\": [-1, 2]}]}", "table: expected [row, column]"},
        {"{\"sprites\": {\"s\": {\"colour\": \"red\"}}, \"objects\": []}", "colour"},
    };
    for (const Case& c : cases) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before loadLayout opens it. Each case overwrites the one before.
        std::ofstream(path) << c.json;
        auto layout = loadLayout(path);
        // This has to be an ASSERT, since the lines after it read the message of a failed result.
        ASSERT_FALSE(layout) << c.json;
        EXPECT_NE(layout.message().find(path), std::string::npos) << layout.message();
        EXPECT_NE(layout.message().find(c.mentions), std::string::npos) << layout.message();
    }
    EXPECT_FALSE(loadLayout(path + ".missing"));
    fs::remove(path);
}

// What a player could tell apart in two trees: every object's place, state and parts.
std::string treeText(const UiTree& tree) {
    // Writes one line for each object in tree order, with its parent's name in angle brackets, so
    // two trees give the same text only if objects, order and nesting agree. Numbers go through
    // std::to_string, which keeps six decimals. Selection, focus and fonts are not written, so
    // tests that care about them check them separately; a new property has to be added here before
    // these comparisons can notice it.
    std::string out;
    tree.forEach([&](UiObject& o) {
        // The root has no parent, so its brackets stay empty.
        out += o.name() + "<" + (o.parent() ? o.parent()->name() : "") + ">" + (o.active() ? "+" : "-");
        out += std::to_string(o.position.x) + "," + std::to_string(o.position.y) + "," +
               std::to_string(o.scale.x) + "," + std::to_string(o.width) + "x" + std::to_string(o.height);
        if (o.image) out += " image:" + o.image->sprite;
        if (o.text)
            out +=
                " text:" + o.text->text + "/" + o.text->colourName + "/" + std::to_string(o.text->colour.r);
        if (o.button) out += " button:" + o.button->operation + "/" + std::to_string(o.button->rest.g);
        if (o.scroll) out += " scroll:" + o.scroll->content;
        if (o.cell) out += " cell:" + std::to_string(o.cell->row) + "," + std::to_string(o.cell->column);
        out += " " + std::string(roleName(o.role)) + "/" + o.accessibleName + "/" + o.shortcut + "\n";
    });
    return out;
}

TEST(Layout, ALayoutReadAgainIsAFreshCopyAndAChangedFileIsReadAnew) {
    namespace fs = std::filesystem;
    // The copies below go into this fixture's directory, so the files edited here are not the ones
    // in the source data.
    const testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    const std::string path = fixture.dir() + "/edited.json";
    fs::copy_file(testing::sourceData() + "/layouts/SampleScene.json", path);
    fs::copy_file(testing::sourceData() + "/layouts/palettes.json", fixture.dir() + "/palettes.json");

    auto first = loadLayout(path);
    auto second = loadLayout(path);
    ASSERT_TRUE(first && second);
    // Compared before anything is changed, so a difference here comes from the reading itself.
    EXPECT_EQ(treeText(*second.value().tree), treeText(*first.value().tree));
    EXPECT_EQ(second.value().sprites.size(), first.value().sprites.size());
    EXPECT_EQ(second.value().palette, first.value().palette);
    // Two trees of their own: what a screen does to one leaves the other as read, and a handle on
    // one does not resolve in the other.
    UiObject* ok = first.value().tree->findAny("Ok");
    ASSERT_NE(ok, nullptr);
    const std::string label = ok->label()->text;
    // From here on the first tree differs from the file. A third load and the second tree must
    // both show the values as read, which fails if loads share objects or if a kept copy is handed
    // out directly.
    ok->label()->text = "changed";
    ok->setActive(false);
    EXPECT_EQ(loadLayout(path).value().tree->findAny("Ok")->label()->text, label);
    EXPECT_TRUE(second.value().tree->findAny("Ok")->active());
    // The second tree does have an object called "Ok", but a handle belongs to one tree and is not
    // matched by name.
    EXPECT_EQ(second.value().tree->resolve(first.value().tree->handle(ok)), nullptr);

    // Another palette gives other colours, not the kept ones.
    auto palettes = loadPalettes(fixture.dir() + "/palettes.json");
    // At least two palettes are required, so that the last one is a different entry from the
    // first.
    ASSERT_TRUE(palettes && palettes.value().palettes.size() > 1);
    const Palette& other = palettes.value().palettes.back();
    auto repainted = loadLayout(path, &other);
    ASSERT_TRUE(repainted);
    EXPECT_EQ(repainted.value().palette, other);

    // The file edited on disk is read as it now is.
    std::string text;
    {
        // The inner scope closes the input stream before the same path is opened for writing.
        std::ifstream in(path);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t at = text.find("\"Ok\"");
    ASSERT_NE(at, std::string::npos);
    // The four characters "Ok" with its quotes become four others, so the file keeps its exact
    // length: noticing the edit cannot rest on the file's size alone.
    text.replace(at, 4, "\"Oq\"");
    std::ofstream(path) << text;
    auto edited = loadLayout(path);
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited.value().tree->findAny("Ok"), nullptr);
    EXPECT_NE(edited.value().tree->findAny("Oq"), nullptr);
}

TEST(UiTree, ACopyHoldsEveryObjectAndPointsAtItsOwnSelectedAndFocusedObjects) {
    UiTree tree;
    UiObject& panel = tree.root().addChild(node("panel"));
    UiObject& button = panel.addChild(node("button"));
    button.text.emplace();
    button.text->text = "Ok";
    panel.addChild(node("hidden", false));
    // Three pointers are set on two objects, so the copy has to translate each one to its own
    // object. Taken over unchanged, they would point into the original tree.
    tree.select(&button);
    tree.setFocused(&panel);
    tree.setTypingCursor(&button);

    const std::unique_ptr<UiTree> copy = tree.copy();
    EXPECT_EQ(treeText(*copy), treeText(tree));
    // A generation of its own means that handles from the original do not resolve in the copy.
    EXPECT_NE(copy->generation(), tree.generation());
    UiObject* twin = copy->findAny("button");
    ASSERT_NE(twin, nullptr);
    EXPECT_NE(twin, &button);
    EXPECT_EQ(copy->selected(), twin);
    EXPECT_EQ(copy->typingCursor(), twin);
    EXPECT_EQ(copy->focused(), copy->findAny("panel"));
    EXPECT_EQ(twin->parent(), copy->findAny("panel"));
    EXPECT_FALSE(copy->findAny("hidden")->active());
}

TEST(UiTree, ACopySharesNamesAndFontsUntilOneIsGivenAnother) {
    // Longer than a short string's room, so that a copy of its own would be an allocation.
    UiTree tree;
    UiObject& label = tree.root().addChild(node("a label with a long name"));
    label.text.emplace();
    label.text->font = std::string("dejavu-sans-bold");
    const std::unique_ptr<UiTree> copy = tree.copy();
    UiObject* twin = copy->findAny("a label with a long name");
    ASSERT_NE(twin, nullptr);
    // Equal addresses, not just equal text, show that both objects refer to one stored name; the
    // c_str comparison below does the same for the font.
    EXPECT_EQ(&twin->name(), &label.name());
    EXPECT_EQ(twin->text->font.c_str(), label.text->font.c_str());

    // Assigning a font gives this object another string and leaves the shared one alone, so the
    // original keeps "dejavu-sans-bold".
    twin->text->font = "another-font-name";
    EXPECT_EQ(twin->text->font, "another-font-name");
    EXPECT_EQ("font " + twin->text->font + "!", "font another-font-name!");
    EXPECT_EQ(label.text->font, "dejavu-sans-bold");
    // A copy of the copy carries the new font, not the one the first copy started with.
    EXPECT_EQ(copy->copy()->findAny("a label with a long name")->label()->font.str(), "another-font-name");
    EXPECT_TRUE(TextPart{}.font.empty());
    EXPECT_EQ(TextPart{}.font, "");
}

TEST(Layout, MainLayoutHoldsEveryObjectTheGameNeedsInAzertyOrder) {
    auto layout = loadLayout(testing::sourceData() + "/layouts/SampleScene.json");
    ASSERT_TRUE(layout) << layout.message();
    UiTree& tree = *layout.value().tree;
    std::vector<std::string> keys;
    tree.forEach([&](UiObject& o) {
        // Only direct children of "keyboard_obj" are taken, in the order the layout lists them.
        if (o.parent() && o.parent()->name() == "keyboard_obj") keys.push_back(o.name());
    });
    std::string order;
    // One-letter keys are joined directly and longer names get a space on either side, so M, Supp,
    // W reads "M Supp W" and the expected text ends with a space after "Ok".
    for (const auto& k : keys) order += k.size() == 1 ? k : " " + k + " ";
    EXPECT_EQ(order, "AZERTYUIOPQSDFGHJKLM Supp WXCVBN Ok ");
    UiObject* sizes = tree.findAny("gridSizes");
    ASSERT_NE(sizes, nullptr);
    // Each item shows the size the selector gives it, and is named with it: the layout and the
    // code agree on the order.
    ASSERT_EQ(sizes->childCount(), names::kSelectorSizes.size());
    for (std::size_t i = 0; i < sizes->childCount(); ++i) {
        // Three sources are held together for each index: the layout's text and accessible name,
        // SizeSelector::sizeForItem and the names table. Changing the order or the sizes in one
        // means changing the others.
        const std::string size = std::to_string(SizeSelector::sizeForItem(i));
        EXPECT_EQ(sizes->child(i)->label()->text, size) << "item " << i;
        EXPECT_EQ(sizes->child(i)->accessibleName, size + " lettres") << "item " << i;
        EXPECT_EQ(SizeSelector::sizeForItem(i), names::kSelectorSizes[i]);
    }
    EXPECT_EQ(sizes->child(1)->accessibleName, "6 lettres")
        << "the start-up selects item 1, the 6-letter grid";
}

// A host whose screens record what happens to them.
struct Recorder {
    // Entries are in the order in which things happened, across all the screens of a test. Screens
    // hold this by reference and add to it from their destructors, so it must outlive the App.
    std::vector<std::string> events;
};

// Start-up refuses a layout whose control calls an operation the screen does not have; these test
// screens borrow the main screen's layout, so they answer each of its operations with `answer`.
template <typename Bind>
void bindEveryOperationOf(const UiTree& tree, Bind&& bind) {
    // Calls `bind` once for each control, not once for each name, so an operation used by several
    // controls is passed several times and `bind` must accept repeats.
    tree.forEach([&](UiObject& o) {
        if (o.button && !o.button->operation.empty()) bind(o.button->operation);
    });
}

// Reports its construction-to-destruction life under its name, and asks for a switch either from
// start, when it is called "first", or when "Go" is pressed. Each request is followed by a later
// event of the same screen, which shows that the screen outlives the request.
class RecordingScreen final : public Screen {
public:
    RecordingScreen(const Context& c, Recorder& r, std::string name, std::string switchTo)
        : Screen(c), recorder_(r), name_(std::move(name)), switchTo_(std::move(switchTo)) {
        // Empty actions are enough to get through the start-up check; these controls are not what
        // the tests press.
        bindEveryOperationOf(ui, [this](const std::string& operation) { bindOperation(operation, [] {}); });
        bindOperation("Go", [this] {
            recorder_.events.push_back(name_ + ": go pressed by " + selectedName());
            host.switchScreen(switchTo_);
        });
    }
    ~RecordingScreen() override { recorder_.events.push_back(name_ + ": gone"); }
    Status start() override {
        recorder_.events.push_back(name_ + ": start");
        // Only "first" switches here. "second" names "first" as its next screen, so without this
        // condition the two would keep replacing each other.
        if (name_ == "first") host.switchScreen(switchTo_);
        recorder_.events.push_back(name_ + ": start goes on");
        return {};
    }
    void update() override { recorder_.events.push_back(name_ + ": frame"); }
    void dumpFields(FieldSink&) const override {}

private:
    Recorder& recorder_;
    std::string name_, switchTo_;
};

TEST(App, ScreenSwitchesTakeEffectAfterTheCurrentCallAndFrame) {
    testing::Game game;  // for its platform
    Recorder recorder;
    ScreenRegistry registry;
    auto add = [&](const std::string& name, const std::string& next) {
        // The name and the next screen are captured by value because the factory runs long after
        // `add` has returned; the recorder outlives both and is captured by reference.
        registry.add(name, {"layouts/SampleScene.json", [&recorder, name, next](const Screen::Context& c) {
                                return std::make_unique<RecordingScreen>(c, recorder, name, next);
                            }});
    };
    add("first", "second");
    add("second", "first");
    Platform& platform = game.platform();
    App app(platform, registry);
    ASSERT_TRUE(app.start("first"));
    // No frame is run: a switch asked for in start is carried out before app.start returns, but
    // only after that start has finished. "second" has not reported its end because the App is
    // still alive.
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"first: start", "first: start goes on", "first: gone",
                                        "second: start", "second: start goes on"}));
}

// A screen that has every operation of its layout but the one it leaves out.
class ScreenLeavingOneOut final : public Screen {
public:
    ScreenLeavingOneOut(const Context& c, const std::string& leftOut) : Screen(c) {
        // Capturing by reference is enough here, since the lambda is used only during this
        // constructor.
        bindEveryOperationOf(ui, [&](const std::string& operation) {
            if (operation != leftOut) bindOperation(operation, [] {});
        });
    }
    Status start() override { return {}; }
    void update() override {}
    void dumpFields(FieldSink&) const override {}
};

// A renamed operation would leave a dead button: start-up names the control and the operation.
TEST(App, StartUpStopsOnAControlWhoseOperationTheScreenDoesNotHave) {
    testing::Game game;
    // The first value leaves nothing out and must start, which shows that the refusals of the
    // other two come from the missing operation and not from the screen or its layout.
    for (const std::string leftOut : {"", "OpenSettings", "Keyboard"}) {
        SCOPED_TRACE("left out: " + leftOut);
        ScreenRegistry registry;
        registry.add("main", {"layouts/SampleScene.json", [leftOut](const Screen::Context& c) {
                                  return std::make_unique<ScreenLeavingOneOut>(c, leftOut);
                              }});
        App app(game.platform(), registry);
        const Status started = app.start("main");
        if (leftOut.empty()) {
            EXPECT_TRUE(started);
            continue;
        }
        ASSERT_FALSE(started);
        // The message has to lead from the layout file to the control, the operation and the
        // screen's registered name, so that a renamed operation can be traced from the log alone.
        EXPECT_NE(started.message().find("layouts/SampleScene.json: the control \""), std::string::npos)
            << started.message();
        EXPECT_NE(started.message().find("calls \"" + leftOut + "\", which screen main does not have"),
                  std::string::npos)
            << started.message();
    }
}

// A screen whose one routine waits for ever, holding in its frame an object that reports when the
// routine ends and whether the screen was still there then.
class ScreenWithRoutine final : public Screen {
public:
    // The screen's own end and its routine's end both go to the recorder, so their order can be
    // read from it.
    ScreenWithRoutine(const Context& c, Recorder& r) : Screen(c), recorder_(r) {
        bindEveryOperationOf(ui, [this](const std::string& operation) { bindOperation(operation, [] {}); });
    }
    ~ScreenWithRoutine() override {
        // A destructor's body runs before the members and the base class are destroyed, so a
        // routine still running at this point would see the flag off and report the wrong order.
        alive_ = false;
        recorder_.events.push_back("screen gone");
    }
    Status start() override {
        routines.start(holdForEver());
        return {};
    }
    void update() override {}
    void dumpFields(FieldSink&) const override {}

private:
    // Reads members of the screen in its destructor, which is valid only while the screen still
    // exists; that is the order the test demands.
    struct EndReport {
        ScreenWithRoutine& screen;
        ~EndReport() {
            screen.recorder_.events.push_back(screen.alive_ ? "routine ended, screen there"
                                                            : "routine ended after its screen");
        }
    };
    Routine holdForEver() {
        // A local of the coroutine lives in its frame. The condition awaited below is never true,
        // so the report is destroyed only when the suspended routine itself is destroyed.
        EndReport report{*this};
        co_await waitUntil([] { return false; });
    }
    Recorder& recorder_;
    bool alive_ = true;
};

TEST(App, RoutinesEndBeforeTheScreenThatOwnsThem) {
    testing::Game game;
    Recorder recorder;
    ScreenRegistry registry;
    registry.add("held", {"layouts/SampleScene.json", [&recorder](const Screen::Context& c) {
                              return std::make_unique<ScreenWithRoutine>(c, recorder);
                          }});
    // The same two lines are expected for both ways of leaving a screen: a switch and the end of
    // the App.
    const std::vector<std::string> expected{"routine ended, screen there", "screen gone"};
    {
        App app(game.platform(), registry);
        ASSERT_TRUE(app.start("held"));
        // Leaving the screen for another one (here, itself again) ends its routine first.
        app.switchScreen("held");
        // The switch takes effect in this frame. The new "held" screen records nothing when it
        // starts, so the list holds only the end of the old one.
        ASSERT_TRUE(app.frame(1.0 / 60));
        EXPECT_EQ(recorder.events, expected);
        // Emptied so that the check after the scope sees only what the App's destruction adds.
        recorder.events.clear();
    }
    EXPECT_EQ(recorder.events, expected) << "and so does the end of the App";
}

TEST(App, PressSelectsTheLiveObjectAndCallsItsOperationThenSwitchesAtTheEndOfTheFrame) {
    testing::Game game;
    Recorder recorder;
    ScreenRegistry registry;
    registry.add("a", {"layouts/SampleScene.json", [&recorder](const Screen::Context& c) {
                           auto s = std::make_unique<RecordingScreen>(c, recorder, "a", "b");
                           return s;
                       }});
    registry.add("b", {"layouts/SampleScene.json", [&recorder](const Screen::Context& c) {
                           return std::make_unique<RecordingScreen>(c, recorder, "b", "missing");
                       }});
    Platform& platform = game.platform();
    App app(platform, registry);
    ASSERT_TRUE(app.start("a"));
    // Bind a tile to the recording operation, then press it.
    UiObject* tile = app.tree()->findAny("Button (3)");
    // Changed after start-up, so the check of the layout's operations has already passed; "Go" is
    // bound by the recording screen itself. The tile belongs to the tree of screen "a" and must
    // not be used after the switch.
    tile->button->operation = "Go";
    recorder.events.clear();
    EXPECT_EQ(app.press("Button (3)"), App::Press::Pressed);
    EXPECT_EQ(app.tree()->selected(), tile);
    EXPECT_EQ(app.screenName(), "a") << "not before the end of the frame";
    ASSERT_TRUE(app.frame(1.0 / 60));
    // The press records its line before any frame is run, and names the tile because the selection
    // is set before the operation is called. The old screen still gets its frame, and is destroyed
    // before the new one starts.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"a: go pressed by Button (3)", "a: frame", "a: gone",
                                                         "b: start", "b: start goes on"}));
    EXPECT_EQ(app.screenName(), "b");

    // Presses that a player could not make.
    EXPECT_EQ(app.press("nothing by that name"), App::Press::Unknown);
    app.tree()->findAny("win_canvas")->setActive(false);
    // An object that exists but is inactive is told apart from an unknown name, and "grid" from
    // both, since it is found but has nothing to call.
    EXPECT_EQ(app.press("win_canvas"), App::Press::NotLive);
    EXPECT_EQ(app.press("grid"), App::Press::NoOperation);

    // A switch to a screen that does not exist is logged and the screen stays.
    app.tree()->findAny("Button (4)")->button->operation = "Go";
    // Earlier lines are thrown away so that the last line read below comes from the refused
    // switch. Screen "b" was registered with "missing" as its next screen, a name the registry
    // does not hold.
    game.log.drain();
    app.press("Button (4)");
    // The frame still succeeds: a switch that cannot be made is not an error that stops the App.
    ASSERT_TRUE(app.frame(2.0 / 60));
    EXPECT_EQ(app.screenName(), "b");
    auto lines = game.log.drain();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("missing"), std::string::npos);
}

}  // namespace
}  // namespace kestrum
