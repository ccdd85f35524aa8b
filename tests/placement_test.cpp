// The canvas takes the screen's shape: anchors, fits and hit areas, by hand and on the shipped
// layouts at the shapes of real screens.

#include "platform/placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/scene_view.h"
#include "platform/scroll_view.h"

namespace kestrum {
namespace {

// Checks how a canvas takes a screen's aspect and where objects land on it, first with small
// hand-built trees whose results can be worked out on paper, then with the shipped screens. A
// CanvasShape gives the canvas size beside the reference size the layout was written for, and
// place() turns the tree and that shape into centres, sizes and scales. The shipped screens take
// the longer way, through setScreenShape and a SceneView. The shape must be set before the view
// reads the layout, since positions follow from it.
TEST(CanvasShape, TheReferenceGrowsAlongOneAxisToTheScreensAspect) {
    // One axis keeps its reference length and the other grows, so nothing written for 1080 x 1920
    // is cut off. At 390 x 844 the height becomes 1080 * 844 / 390 = 2337.23. At 820 x 1180 the
    // width becomes 1920 * 820 / 1180 = 1334.24. A 0 x 0 screen has no aspect to divide by and
    // gets the reference.
    const struct {
        float screenWidth, screenHeight, width, height;
    } cases[] = {
        {0, 0, 1080, 1920},            // no screen: the reference itself
        {540, 960, 1080, 1920},        // the reference's own shape
        {390, 844, 1080, 2337.23f},    // a long phone: taller
        {820, 1180, 1334.24f, 1920},   // a tablet: wider
        {1920, 1080, 3413.33f, 1920},  // a landscape screen without a landscape layout: wider
    };
    for (const auto& c : cases) {
        const CanvasShape s = CanvasShape::around(1080, 1920, c.screenWidth, c.screenHeight);
        EXPECT_NEAR(s.width, c.width, 0.01f) << c.screenWidth << "x" << c.screenHeight;
        EXPECT_NEAR(s.height, c.height, 0.01f) << c.screenWidth << "x" << c.screenHeight;
        EXPECT_EQ(s.referenceWidth, 1080);
        EXPECT_EQ(s.referenceHeight, 1920);
    }
}

// Positions are offsets from the parent's centre with y pointing down, so on a canvas 200 tall a y
// of -90 is 10 from the top. The parent owns the new object; the returned reference is for setting
// more fields or adding children.
UiObject& add(UiObject& parent, const std::string& name, float x, float y, float w, float h,
              Anchor ax = Anchor::Centre, Anchor ay = Anchor::Centre) {
    auto o = std::make_unique<UiObject>(name);
    o->position = {x, y, 0};
    o->width = w;
    o->height = h;
    o->anchorX = ax;
    o->anchorY = ay;
    return parent.addChild(std::move(o));
}

// Throws on a missing object, so the test fails with its name instead of dereferencing null. The
// result points into the placement, so fetch it again after another place().
const PlacedObject& at(const Placement& p, const UiTree& tree, const std::string& name) {
    const PlacedObject* found = p.find(tree.findAny(name));
    if (!found) throw std::runtime_error("not placed: " + name);
    return *found;
}

TEST(Placement, ObjectsFollowTheirAnchorsAndAFitScalesItsContentIntoTheRoom) {
    UiTree tree;
    UiObject& canvas = add(tree.root(), "canvas", 0, 0, 100, 200, Anchor::Stretch, Anchor::Stretch);
    add(canvas, "header", 0, -90, 100, 20, Anchor::Centre, Anchor::Start);
    // On the reference canvas its centre is at 50 + 30 = 80, which is 20 from the right edge.
    // Anchor::End keeps that distance: on a canvas 150 wide it moves to 130.
    add(canvas, "footer", 30, 90, 40, 20, Anchor::End, Anchor::End);
    add(canvas, "middle", 0, 0, 10, 10);
    // Stretch keeps the margins, not the size. The room leaves 100 of the canvas's 200 height
    // free, so at 300 it becomes 200 tall; across, it has no margin and follows the full width.
    UiObject& room = add(canvas, "room", 0, 0, 100, 100, Anchor::Stretch, Anchor::Stretch);
    room.fit.most = 2;
    add(room, "tile", 25, 0, 50, 100);
    UiObject& key = add(canvas, "key", -40, 90, 10, 10);
    // The hit area is 20 x 16 around a drawn 10 x 10, so it reaches 10 sideways and 8 up or down
    // from the centre, against 5 for the drawing. The offsets of 9 and 7 below fall between the
    // two, and 11 falls outside both.
    key.hitWidth = 20;
    key.hitHeight = 16;
    key.button = ButtonPart{};

    Placement p;
    // On the reference canvas everything is where it was written.
    p.place(tree, CanvasShape{100, 200, 100, 200});
    EXPECT_FLOAT_EQ(at(p, tree, "header").centreY, 10);
    EXPECT_FLOAT_EQ(at(p, tree, "footer").centreX, 80);
    EXPECT_FLOAT_EQ(at(p, tree, "footer").centreY, 190);
    EXPECT_FLOAT_EQ(at(p, tree, "tile").scaleX, 1);
    EXPECT_FLOAT_EQ(at(p, tree, "tile").centreX, 75);

    // A canvas 100 taller and 50 wider: the header keeps to the top, the footer to the bottom
    // right, the middle to the centre; the room stretches and its content grows to fill it, up to
    // the fit's largest scale.
    p.place(tree, CanvasShape{150, 300, 100, 200});
    EXPECT_FLOAT_EQ(at(p, tree, "header").centreY, 10);
    EXPECT_FLOAT_EQ(at(p, tree, "header").width, 100) << "not stretched";
    EXPECT_FLOAT_EQ(at(p, tree, "footer").centreX, 130);
    EXPECT_FLOAT_EQ(at(p, tree, "footer").centreY, 290);
    EXPECT_FLOAT_EQ(at(p, tree, "middle").centreX, 75);
    EXPECT_FLOAT_EQ(at(p, tree, "middle").centreY, 150);
    EXPECT_FLOAT_EQ(at(p, tree, "room").width, 150);
    EXPECT_FLOAT_EQ(at(p, tree, "room").height, 200);
    EXPECT_FLOAT_EQ(at(p, tree, "tile").scaleX, 1.5f) << "the room is 1.5 times wider, 2 times taller";
    // The fit scales offsets as well as sizes: the tile's 25 from the centre becomes 37.5, which
    // puts it at 112.5. Scaling sizes alone would open gaps between neighbours.
    EXPECT_FLOAT_EQ(at(p, tree, "tile").centreX, 75 + 25 * 1.5f);

    p.place(tree, CanvasShape{1000, 2000, 100, 200});
    // The room is now 10 times wider and 19 times taller than written, so fit.most is what
    // decides.
    EXPECT_FLOAT_EQ(at(p, tree, "tile").scaleX, 2) << "never beyond the largest scale";

    // The hit area reaches beyond the drawn key, centred on it.
    p.place(tree, CanvasShape{100, 200, 100, 200});
    const PlacedObject& k = at(p, tree, "key");
    EXPECT_TRUE(k.reaches(k.centreX + 9, k.centreY + 7));
    EXPECT_FALSE(k.contains(k.centreX + 9, k.centreY + 7));
    EXPECT_FALSE(k.reaches(k.centreX + 11, k.centreY));
    EXPECT_EQ(p.hit(k.centreX + 9, k.centreY - 7), &k);
}

TEST(Placement, TheGridsOwnScaleCountsWithinItsRoom) {
    UiTree tree;
    UiObject& grid = add(tree.root(), "grid", 0, 0, 100, 100, Anchor::Stretch, Anchor::Stretch);
    grid.fit.most = 3;
    grid.centreContent = true;
    // The fit multiplies this scale rather than replacing it: 1.25 * 0.8 = 1.0. Ignoring it would
    // make the content look as if it fitted already, and it would be drawn 125 wide in a room of
    // 100.
    grid.scale = {1.25f, 1.25f, 1};
    add(grid, "a", -25, 0, 50, 50);
    add(grid, "b", 25, 0, 50, 50);
    Placement p;
    p.place(tree, CanvasShape{100, 100, 100, 100});
    // Content 100 x 50, at the grid's 1.25: 125 wide in a room of 100, so 0.8 of it.
    EXPECT_FLOAT_EQ(at(p, tree, "a").scaleX, 1.0f);
    EXPECT_FLOAT_EQ(at(p, tree, "b").centreX - at(p, tree, "a").centreX, 50);
}

TEST(Placement, ALandscapeArrangementIsTakenOnALandscapeCanvas) {
    UiTree tree;
    UiObject& canvas = add(tree.root(), "canvas", 0, 0, 100, 200, Anchor::Stretch, Anchor::Stretch);
    // The canvas needs a landscape size too, because stretching adds the extra room to the written
    // width: 200 + 50 = 250 on the canvas below.
    Arrangement wide;
    wide.width = 200;
    wide.height = 100;
    wide.anchorX = wide.anchorY = Anchor::Stretch;
    canvas.landscape = wide;
    UiObject& keys = add(canvas, "keys", 0, 80, 100, 40, Anchor::Centre, Anchor::End);
    Arrangement right;
    right.position = {50, 30, 0};
    right.width = 100;
    right.height = 40;
    right.anchorX = Anchor::End;
    right.anchorY = Anchor::End;
    keys.landscape = right;

    Placement p;
    p.place(tree, CanvasShape{100, 200, 100, 200});
    EXPECT_FLOAT_EQ(at(p, tree, "keys").centreX, 50);
    EXPECT_FLOAT_EQ(at(p, tree, "keys").centreY, 180);
    // The last field marks the shape as landscape, and the reference is now 200 x 100. The keys'
    // End anchor takes the full 50 of extra width, 25 of it from the shifted centre, so they stay
    // 50 from the right edge.
    p.place(tree, CanvasShape{250, 100, 200, 100, true});
    EXPECT_FLOAT_EQ(at(p, tree, "canvas").width, 250);
    EXPECT_FLOAT_EQ(at(p, tree, "keys").centreX, 125 + 50 + 25) << "its own place, kept to the right";
    EXPECT_FLOAT_EQ(at(p, tree, "keys").centreY, 80);
}

// The shipped main screen and tutorial at the shapes of real screens: every control on the
// canvas, none reaching over another, the keyboard at the bottom, the header at the top.
TEST(Placement, TheShippedScreensFitEveryShape) {
    const struct {
        float width, height;
    } screens[] = {{390, 844}, {320, 568}, {844, 390}, {820, 1180}, {800, 600}, {600, 1000}, {1180, 820}};
    for (const char* name : {"SampleScene", "Tuto"}) {
        testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
        testing::Game game(fixture.dir());
        ASSERT_TRUE(game.start(name, std::string(name) == "SampleScene"));
        const Layout& layout = *game.app().layout();
        for (const auto& s : screens) {
            game.app().setScreenShape(s.width, s.height);
            SceneView view;
            const Scene& scene = view.read(layout);
            const std::string where = std::string(name) + " at " + std::to_string(int(s.width)) + "x" +
                                      std::to_string(int(s.height));
            EXPECT_NEAR(scene.canvasWidth / scene.canvasHeight, s.width / s.height, 0.001f) << where;
            EXPECT_EQ(scene.landscape, s.width > s.height) << where;
            std::vector<const SceneNode*> controls;
            float keyboardBottom = 0, headerTop = scene.canvasHeight;
            for (const SceneNode& n : scene.nodes) {
                if (!n.pressable || isOverlay(n.role)) continue;
                if (n.role == Role::SelectorItem) continue;  // they scroll out of the screen
                controls.push_back(&n);
                const float w = std::max(std::fabs(n.width), n.hitWidth),
                            h = std::max(std::fabs(n.height), n.hitHeight);
                EXPECT_GE(n.centreX - w / 2, -0.5f) << where << ": " << n.id;
                EXPECT_LE(n.centreX + w / 2, scene.canvasWidth + 0.5f) << where << ": " << n.id;
                EXPECT_GE(n.centreY - h / 2, -0.5f) << where << ": " << n.id;
                EXPECT_LE(n.centreY + h / 2, scene.canvasHeight + 0.5f) << where << ": " << n.id;
                if (n.role == Role::Key)
                    keyboardBottom = std::max(keyboardBottom, n.centreY + n.height / 2);
                else
                    headerTop = std::min(headerTop, n.centreY - h / 2);
            }
            EXPECT_NEAR(keyboardBottom, scene.canvasHeight, 20)
                << where << ": the keyboard keeps to the bottom";
            if (std::string(name) == "SampleScene") {
                EXPECT_LT(headerTop, 20) << where << ": the header keeps to the top";
            }
            // Controls overlap only within one layer: an overlay's own controls (the rules'
            // buttons) lie over the screen's, which it takes the input of.
            const auto layerOf = [&](const SceneNode& n) {
                for (int p = n.parent; p >= 0; p = scene.nodes[static_cast<std::size_t>(p)].parent)
                    if (isOverlay(scene.nodes[static_cast<std::size_t>(p)].role)) return p;
                return -1;
            };
            for (std::size_t i = 0; i < controls.size(); ++i) {
                for (std::size_t j = i + 1; j < controls.size(); ++j) {
                    const SceneNode& a = *controls[i];
                    const SceneNode& b = *controls[j];
                    if (layerOf(a) != layerOf(b)) continue;
                    const float overlapX = (std::max(std::fabs(a.width), a.hitWidth) +
                                            std::max(std::fabs(b.width), b.hitWidth)) /
                                               2 -
                                           std::fabs(a.centreX - b.centreX);
                    const float overlapY = (std::max(std::fabs(a.height), a.hitHeight) +
                                            std::max(std::fabs(b.height), b.hitHeight)) /
                                               2 -
                                           std::fabs(a.centreY - b.centreY);
                    EXPECT_FALSE(overlapX > 0.5f && overlapY > 0.5f)
                        << where << ": " << a.id << " / " << b.id;
                }
            }
        }
    }
}

// Every text of the main screen's panels is on the canvas at every shape: « Appuie pour fermer »
// of the record and the settings too, which a landscape phone put under its screen's bottom.
TEST(Placement, ThePanelsTextsStayOnTheCanvasAtEveryShape) {
    const struct {
        float width, height;
    } screens[] = {{390, 844}, {320, 568}, {844, 390}, {820, 1180}, {800, 600}, {600, 1000}, {1180, 820}};
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    testing::Game game(fixture.dir());
    ASSERT_TRUE(game.start("SampleScene", true));
    const Layout& layout = *game.app().layout();
    for (const char* panel : {"stats_canvas", "settings_canvas"}) {
        UiObject* o = game.object(panel);
        ASSERT_NE(o, nullptr) << panel;
        // Opens the panel directly, without its button, so the check depends on the layout and not
        // on the press handling.
        o->setActive(true);
        for (const auto& s : screens) {
            game.app().setScreenShape(s.width, s.height);
            SceneView view;
            const Scene& scene = view.read(layout);
            const std::string where = std::string(panel) + " at " + std::to_string(int(s.width)) + "x" +
                                      std::to_string(int(s.height));
            for (const SceneNode& n : scene.nodes) {
                if (n.label().empty() || n.role == Role::SelectorItem) continue;
                // Only what the panel holds, drawn over the rest.
                bool inPanel = false;
                // Parents are indexes into scene.nodes, negative above the top. The walk goes all
                // the way up because a text may sit several levels below its panel.
                for (int up = n.parent; up >= 0; up = scene.nodes[static_cast<std::size_t>(up)].parent)
                    inPanel = inPanel || scene.nodes[static_cast<std::size_t>(up)].id == panel;
                if (!inPanel) continue;
                EXPECT_GE(n.centreY - std::fabs(n.height) / 2, -0.5f) << where << ": " << n.id;
                EXPECT_LE(n.centreY + std::fabs(n.height) / 2, scene.canvasHeight + 0.5f)
                    << where << ": " << n.id;
            }
        }
        // Closed again so that the next panel is measured without this one open.
        o->setActive(false);
    }
}

}  // namespace

const struct Shape {
    float width, height;
} kShapes[] = {{390, 844}, {320, 568}, {844, 390}, {820, 1180}, {800, 600}, {600, 1000}, {1180, 820}};

std::string shapeName(const char* what, const Shape& s) {
    return std::string(what) + " at " + std::to_string(int(s.width)) + "x" + std::to_string(int(s.height));
}

// How far the drawn boxes of two nodes cross, the least of the two axes (0 or less: apart).
float crossing(const SceneNode& a, const SceneNode& b) {
    const float x = (std::fabs(a.width) + std::fabs(b.width)) / 2 - std::fabs(a.centreX - b.centreX);
    const float y = (std::fabs(a.height) + std::fabs(b.height)) / 2 - std::fabs(a.centreY - b.centreY);
    return std::min(x, y);
}

bool under(const Scene& scene, const SceneNode& n, std::string_view ancestor) {
    for (int up = n.parent; up >= 0; up = scene.nodes[static_cast<std::size_t>(up)].parent)
        if (scene.nodes[static_cast<std::size_t>(up)].id == ancestor) return true;
    return false;
}

// The notices (a row refused, the mode that waits) cover nothing the player reads or presses at
// any shape: the screen's, over the board, no tile, control or text; the settings', over the
// panel, no choice, heading or title (it says why over its own choice's note).
TEST(Placement, TheNoticesCoverNothingAPlayerReadsOrPresses) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    testing::Game game(fixture.dir());
    ASSERT_TRUE(game.start("SampleScene", true));
    const Layout& layout = *game.app().layout();
    game.type("AI");  // a row under way, its tiles filled
    const struct {
        const char* notice;
        const char* panel;             // the overlay it is shown over, or none
        const char* coveredOnPurpose;  // the one object it may lie on
    } cases[] = {{"notice", nullptr, ""},
                 {"notice", "win_canvas", ""},
                 {"settings_notice", "settings_canvas", "settings_hard_note"}};
    for (const auto& c : cases) {
        UiObject* notice = game.object(c.notice);
        ASSERT_NE(notice, nullptr) << c.notice;
        notice->label()->text = "Le mode change entre deux parties";
        notice->setActive(true);
        UiObject* panel = c.panel ? game.object(c.panel) : nullptr;
        if (panel) panel->setActive(true);
        for (const Shape& s : kShapes) {
            game.app().setScreenShape(s.width, s.height);
            SceneView view;
            const Scene& scene = view.read(layout);
            const std::string where =
                shapeName(c.notice, s) + (c.panel ? std::string(" over ") + c.panel : "");
            const int shown = scene.find(game.app().tree()->handle(notice));
            ASSERT_GE(shown, 0) << where;
            const SceneNode& box = scene.nodes[static_cast<std::size_t>(shown)];
            EXPECT_FALSE(box.catchesPointer) << where << ": a press goes through a notice";
            for (const SceneNode& n : scene.nodes) {
                if (&n == &box || n.id == c.coveredOnPurpose || isOverlay(n.role)) continue;
                // Over a panel, only what the panel holds is in view.
                if (panel && !under(scene, n, c.panel)) continue;
                if (!panel && n.depth > 0 && [&] {
                        for (int up = n.parent; up >= 0;
                             up = scene.nodes[static_cast<std::size_t>(up)].parent)
                            if (isOverlay(scene.nodes[static_cast<std::size_t>(up)].role)) return true;
                        return false;
                    }())
                    continue;
                const bool seen = n.role == Role::Tile || n.pressable || !n.label().empty();
                if (!seen || n.role == Role::Keyboard || n.role == Role::Grid) continue;
                EXPECT_LE(crossing(box, n), 0.5f) << where << ": the notice covers " << n.id;
            }
        }
        notice->setActive(false);
        if (panel) panel->setActive(false);
    }
}

// The four sizes of the selector are on the screen whichever of them is centred, at every shape.
TEST(Placement, TheFourSizesAreOnScreenWhicheverIsCentred) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    testing::Game game(fixture.dir());
    ASSERT_TRUE(game.start("SampleScene", true));
    const Layout& layout = *game.app().layout();
    UiTree& tree = *game.app().tree();
    UiObject& selector = *game.object("scroller");
    for (const Shape& s : kShapes) {
        game.app().setScreenShape(s.width, s.height);
        for (int centred = 0; centred < scrollItemCount(tree, selector); ++centred) {
            jumpScrollView(tree, selector, centred);
            SceneView view;
            const Scene& scene = view.read(layout);
            const std::string where =
                shapeName("selector", s) + ", item " + std::to_string(centred) + " centred";
            int seen = 0;
            for (const SceneNode& n : scene.nodes) {
                if (n.role != Role::SelectorItem) continue;
                ++seen;
                EXPECT_GE(n.centreX - std::fabs(n.width) / 2, -0.5f) << where << ": " << n.id;
                EXPECT_LE(n.centreX + std::fabs(n.width) / 2, scene.canvasWidth + 0.5f)
                    << where << ": " << n.id;
            }
            EXPECT_EQ(seen, 4) << where;
        }
    }
}

// The header's title is in the middle of the screen held upright, between two buttons on each
// side at the same distances, whatever the screen hides: « Installer » (★) where a browser offers
// no install, ↻ on the word of the day.
TEST(Placement, TheHeadersTitleStaysInTheMiddleWhateverIsHidden) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    testing::Game game(fixture.dir());
    ASSERT_TRUE(game.start("SampleScene", true));
    const Layout& layout = *game.app().layout();
    for (const char* hidden : {"", "store_btn", "reset_btn"}) {
        if (*hidden) game.object(hidden)->setActive(false);
        for (const Shape& s : kShapes) {
            if (s.width > s.height) continue;  // held sideways, the header has a part over each half
            game.app().setScreenShape(s.width, s.height);
            SceneView view;
            const Scene& scene = view.read(layout);
            const std::string where =
                shapeName("header", s) + (*hidden ? std::string(", ") + hidden + " hidden" : "");
            const auto x = [&](const char* name) {
                const int n = scene.find(game.app().tree()->handle(game.object(name)));
                return n < 0 ? -1.0f : scene.nodes[static_cast<std::size_t>(n)].centreX;
            };
            const float middle = scene.canvasWidth / 2;
            EXPECT_NEAR(x("title"), middle, 0.5f) << where;
            EXPECT_NEAR(middle - x("help_btn"), x("stats_btn") - middle, 0.5f) << where;
            if (game.object("reset_btn")->live()) {
                EXPECT_NEAR(middle - x("settings_btn"), x("reset_btn") - middle, 0.5f) << where;
            }
        }
        if (*hidden) game.object(hidden)->setActive(true);
    }
}

}  // namespace kestrum
