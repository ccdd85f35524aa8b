// The scene view: what front-ends read of the live tree, by role, never by name.

#include "platform/scene_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

#include "harness.h"
#include "platform/focus.h"

namespace kestrum {
namespace {

using testing::Game;

// Checks the scene that drawing code receives: a flat list of nodes, each with a role, a place, a
// state and an accessible name. A test starts a game on fixture words, acts on it by typing,
// pressing or moving the focus, then has a SceneView read the live layout. Nodes refer to one
// another by index into the list, with -1 for none. A scene shows the moment it was read, so tests
// read again after each change. Later tests pass nodes to the functions that place marks, cursor
// bar and focus ring, and compare the geometry.
std::map<Role, int> roleCounts(const Scene& scene) {
    std::map<Role, int> counts;
    for (const SceneNode& n : scene.nodes) ++counts[n.role];
    return counts;
}

TEST(SceneView, TheMainScreenIsDescribedByRole) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    ASSERT_TRUE(game.start("SampleScene"));
    SceneView view;
    const Scene& scene = view.read(*game.app().layout());
    // Kept non-const because looking up a role with [] inserts a zero when no node has it.
    std::map<Role, int> counts = roleCounts(scene);
    EXPECT_EQ(counts[Role::Tile], 36) << "six rows of six live tiles";
    // Twenty-six letters plus the erase and submit keys.
    EXPECT_EQ(counts[Role::Key], 28);
    EXPECT_EQ(counts[Role::Grid], 1);
    EXPECT_EQ(counts[Role::Keyboard], 1);
    EXPECT_EQ(counts[Role::Selector], 1);
    EXPECT_EQ(counts[Role::SelectorItem], 4);
    EXPECT_EQ(counts[Role::Title], 1) << "the end panels are not live";
    // No panel is open, so there is no overlay index.
    EXPECT_EQ(scene.topOverlay(), -1);

    const SceneNode& selector = scene.nodes[static_cast<std::size_t>(scene.first(Role::Selector))];
    ASSERT_EQ(selector.items.size(), 4u);
    // Item 1 is the 6-letter entry, the grid the scene starts on.
    EXPECT_EQ(selector.centredItem, 1);
    // With the selector at rest, the position equals the index of the centred item.
    EXPECT_FLOAT_EQ(selector.scrollPosition, 1.0f);
    EXPECT_EQ(selector.accessibleName, "Taille de la grille");
    EXPECT_EQ(scene.nodes[static_cast<std::size_t>(selector.items[1])].accessibleName, "6 lettres");

    // Every key has a cell, and the keyboard's rows are those of the layout.
    std::map<int, std::string> rows;
    // Names are joined in node order, so the expected strings check the order of keys within a row
    // as well as which keys it holds. Names longer than one byte go in brackets, so a word cannot
    // pass for a run of letter keys.
    for (const SceneNode& n : scene.nodes) {
        if (n.role != Role::Key) continue;
        // The cell is optional and is dereferenced just below, so a key without one has to stop
        // the test here.
        ASSERT_TRUE(n.cell) << n.id;
        EXPECT_TRUE(n.pressable) << n.id;
        rows[n.cell->row] += n.accessibleName.size() == 1 ? n.accessibleName : "[" + n.accessibleName + "]";
    }
    EXPECT_EQ(rows[0], "AZERTYUIOP");
    EXPECT_EQ(rows[1], "QSDFGHJKLM");
    EXPECT_EQ(rows[2], "[Effacer]WXCVBN[Valider]");

    // The physical keys that press them.
    const struct {
        const char* key;
        const char* presses;
    } shortcuts[] = {{"Enter", "Valider"}, {"Backspace", "Effacer"}, {"A", "A"}, {"W", "W"}};
    for (const auto& c : shortcuts) {
        // Returns a node index, or -1 when the key presses nothing, as the digit at the end of
        // this test shows.
        const int node = scene.shortcut(c.key);
        ASSERT_GE(node, 0) << c.key;
        EXPECT_EQ(scene.nodes[static_cast<std::size_t>(node)].accessibleName, c.presses);
    }
    EXPECT_EQ(scene.shortcut("1"), -1);
}

TEST(SceneView, TilesCarryTheirCellColourStateAndAName) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    ASSERT_TRUE(game.start("SampleScene"));
    game.play("MIMOSA");  // against MAISON: M red, I yellow, M grey, then O, S, A yellow
    SceneView view;
    const Scene& scene = view.read(*game.app().layout());
    // The pointers lead into scene.nodes, so they are used before the view is read again further
    // down.
    std::map<std::pair<int, int>, const SceneNode*> tiles;
    for (const SceneNode& n : scene.nodes)
        if (n.role == Role::Tile) tiles[{n.cell->row, n.cell->column}] = &n;
    // A tile with neither letter nor hint, used as the reference for how an unscored tile is
    // filled and lettered.
    const SceneNode* blank = tiles[{1, 1}];
    ASSERT_NE(blank, nullptr);
    // Rows and columns count from 0 in the cells but from 1 in the spoken names: cell 0, 1 is
    // "ligne 1, colonne 2". The second M of MIMOSA is absent because MAISON has one M, already
    // matched in column 0.
    const struct {
        int row, column;
        ColourState state;
        bool hint;
        const char* name;
    } cases[] = {
        {0, 0, ColourState::Red, false, "ligne 1, colonne 1 : M, bien placée"},
        {0, 1, ColourState::Yellow, false, "ligne 1, colonne 2 : I, ailleurs dans le mot"},
        {0, 2, ColourState::Grey, false, "ligne 1, colonne 3 : M, absente"},
        // The hint of the next row: a suggestion drawn on the blank tile, never named a result.
        {1, 0, ColourState::Red, true, "ligne 2, colonne 1 : M, indice"},
        {1, 1, ColourState::White, false, "ligne 2, colonne 2 : vide"},
    };
    for (const auto& c : cases) {
        const SceneNode* tile = tiles[{c.row, c.column}];
        // Asking the map for an unknown cell yields a null pointer, so this guards the reads that
        // follow.
        ASSERT_NE(tile, nullptr) << c.name;
        EXPECT_EQ(tile->colourState, c.state) << c.name;
        EXPECT_EQ(tile->hint, c.hint) << c.name;
        EXPECT_EQ(tile->accessibleName, c.name);
        if (c.hint) {
            EXPECT_EQ(tile->fill, blank->fill) << c.name << ": a hint is not filled as a result";
            // The tile at 0, 0 is a scored red one, so its fill gives the colour expected for a
            // red hint's outline.
            EXPECT_EQ(tile->hintColour, (tiles[{0, 0}]->fill))
                << c.name << ": outlined in its state's colour";
            EXPECT_EQ(tile->ink, blank->ink) << c.name << ": lettered as an unscored tile";
        }
    }
    EXPECT_EQ(scene.stateWord(ColourState::Red), "bien placée");

    // A typed letter not scored yet is named without a state.
    game.type("A");
    const Scene& typed = view.read(*game.app().layout());
    for (const SceneNode& n : typed.nodes)
        if (n.role == Role::Tile && n.cell == Cell{1, 1, 1}) {
            EXPECT_EQ(n.accessibleName, "ligne 2, colonne 2 : A");
        }

    // Once the row is scored, its given letter is a result like any other.
    game.type("ISON");
    game.press("Ok");
    // Gives the row time to be scored before the scene is read again.
    game.wait(3);
    const Scene& won = view.read(*game.app().layout());
    for (const SceneNode& n : won.nodes)
        if (n.role == Role::Tile && n.cell && n.cell->row == 1 && n.cell->column == 0) {
            // The same tile was a hint while the row was open; scoring turns it into a result and
            // its name changes from "indice" to "bien placée".
            EXPECT_FALSE(n.hint);
            EXPECT_EQ(n.accessibleName, "ligne 2, colonne 1 : M, bien placée");
        }
}

TEST(SceneView, TheLiveTilesOfANarrowGridAreCentredOnTheGrid) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    ASSERT_TRUE(game.start("SampleScene"));
    SceneView view;
    const Scene& scene = view.read(*game.app().layout());
    const SceneNode& grid = scene.nodes[static_cast<std::size_t>(scene.first(Role::Grid))];
    // Starting values beyond any real coordinate, so the first tile replaces both.
    float left = 1e9f, right = -1e9f;
    for (int child : scene.children(scene.first(Role::Grid))) {
        const SceneNode& t = scene.nodes[static_cast<std::size_t>(child)];
        // Positions are centres, so an edge lies half a width away. After the loop, left and right
        // bound all the tiles together.
        left = std::min(left, t.centreX - t.width / 2);
        right = std::max(right, t.centreX + t.width / 2);
    }
    // The midpoint of the outer edges must match the grid's centre; tiles laid out from one side,
    // with the unused columns left empty on the other, would shift it.
    EXPECT_NEAR((left + right) / 2, grid.centreX, 0.01f);
    EXPECT_NEAR(grid.centreX, scene.canvasWidth / 2, 0.01f);
    EXPECT_GT(grid.scaleX, 1.0f) << "a six-letter grid is drawn larger";
}

TEST(SceneView, AnEndPanelIsTheOverlayAndItsControlsAreFound) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    ASSERT_TRUE(game.start("SampleScene"));
    // The hidden word itself, so the game is won and the end panel opens.
    game.play("MAISON");
    SceneView view;
    const Scene& scene = view.read(*game.app().layout());
    const int top = scene.topOverlay();
    // The index is used to address a node next, so -1 must stop the test here.
    ASSERT_GE(top, 0);
    const SceneNode& panel = scene.nodes[static_cast<std::size_t>(top)];
    EXPECT_EQ(panel.role, Role::Panel);
    // The panel is itself a control: pressing it closes it, hence its name.
    EXPECT_TRUE(panel.pressable);
    EXPECT_EQ(panel.accessibleName, "Fermer");
    // The point is near the top edge of the canvas, and the hit is the panel and not what lies
    // beneath it.
    EXPECT_EQ(scene.hit(scene.canvasWidth / 2, 10), top) << "the panel catches a click anywhere";
    // Its own "Partager", « Analyse », « Nouvelle grille » and « Défier un ami » are the controls it holds.
    const std::vector<int> controls = scene.controlsUnder(top);
    // The size is checked first because the four controls are then read by index, in the order
    // returned.
    ASSERT_EQ(controls.size(), 4u);
    EXPECT_EQ(scene.nodes[static_cast<std::size_t>(controls[0])].id, "win_share");
    EXPECT_EQ(scene.nodes[static_cast<std::size_t>(controls[1])].accessibleName, "Analyse de la partie");
    EXPECT_EQ(scene.nodes[static_cast<std::size_t>(controls[2])].accessibleName, "Nouvelle grille");
    EXPECT_EQ(scene.nodes[static_cast<std::size_t>(controls[3])].accessibleName, "Défier un ami");
    // Comes last because it acts on the tree, while the scene above describes the state before the
    // press.
    EXPECT_EQ(game.press(std::string(panel.id)), App::Press::Pressed);
}

TEST(SceneView, FocusIsMarkedAndAHandleDoesNotOutliveItsTree) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    ASSERT_TRUE(game.start("SampleScene"));
    UiTree* first = game.app().tree();
    UiObject* key = moveFocus(*game.app().layout(), 1);  // Tab: the first control of the screen
    ASSERT_NE(key, nullptr);
    SceneView view;
    const Scene& scene = view.read(*game.app().layout());
    int focused = 0;
    // Adds 1 for each focused node, so the total shows that exactly one is marked.
    for (const SceneNode& n : scene.nodes) focused += n.focused ? 1 : 0;
    EXPECT_EQ(focused, 1);
    // The handle links the two sides: the object in the tree gives it, and the scene finds the
    // node that carries it.
    EXPECT_TRUE(scene.nodes[static_cast<std::size_t>(scene.find(first->handle(key)))].focused);

    // Taken before the restart, because the pointers first and key belong to the old tree and are
    // not used after it.
    const UiHandle handle = first->handle(key);
    const std::uint64_t generation = first->generation();
    EXPECT_EQ(first->resolve(handle), key);
    game.restart();  // a new tree, maybe at the same address
    UiTree* second = game.app().tree();
    // Trees are told apart by generation, since an address can be reused and would prove nothing.
    EXPECT_NE(second->generation(), generation);
    // The old handle must resolve to nothing, not to whichever object holds the same place in the
    // new tree.
    EXPECT_EQ(second->resolve(handle), nullptr);
    EXPECT_EQ(second->focused(), nullptr);
    // A fresh scene does not know the old handle either, so a stored focus cannot land on an
    // unrelated node.
    EXPECT_EQ(view.read(*game.app().layout()).find(handle), -1);
}

// The colour states' marks, the typing cursor and the focus ring are placed once, here, for
// every front-end that draws them: on the tile's own box, only where the palette marks states,
// only on the cursor tile and the focused control.
TEST(SceneView, TheMarksTheCursorAndTheRingArePlacedOnTheirNodes) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    ASSERT_TRUE(game.start("SampleScene"));
    game.play("MIMOSA");  // against MAISON: M red, I yellow, M grey
    SceneView view;
    // A copy, because the test turns marks on in it without touching the view's own scene.
    Scene scene = view.read(*game.app().layout());
    const auto tile = [&](int row, int column) -> const SceneNode& {
        for (const SceneNode& n : scene.nodes)
            if (n.role == Role::Tile && n.cell && n.cell->row == row && n.cell->column == column) return n;
        // A reference must be returned even when no tile matches, so the failure is recorded and
        // the first node stands in.
        ADD_FAILURE() << "no tile " << row << "," << column;
        return scene.nodes.front();
    };
    // The tile is scored red and would have a mark, so the scene's marks flag alone accounts for
    // its absence.
    EXPECT_FALSE(stateMark(scene, tile(0, 0))) << "a palette that does not mark states";
    scene.marks = true;

    // On a 100 by 100 tile the corner mark is 34 wide and touches the top-right corner. The dot is
    // 16 wide, and its right and top edges lie 0.8 × 16 = 12.8 inside the tile's.
    const struct {
        int column;
        std::optional<StateMark::Shape> shape;
        float share;               // of the tile's shorter side
        float fromRight, fromTop;  // the square's top-right corner from the tile's, in sizes
    } cases[] = {
        {0, StateMark::Shape::Corner, 0.34f, 0, 0},
        {1, StateMark::Shape::Dot, 0.16f, 0.8f, 0.8f},
        {2, std::nullopt, 0, 0, 0},  // absent: no shape
    };
    for (const auto& c : cases) {
        const SceneNode& n = tile(0, c.column);
        const std::optional<StateMark> mark = stateMark(scene, n);
        // Both sides must agree on whether there is a mark, so the dereferences below the next
        // line are valid.
        ASSERT_EQ(mark.has_value(), c.shape.has_value()) << "column " << c.column;
        if (!mark) continue;
        // fabs keeps the lengths positive whatever the sign of the node's width and height.
        const float size = c.share * std::min(std::fabs(n.width), std::fabs(n.height));
        EXPECT_EQ(mark->shape, *c.shape) << "column " << c.column;
        EXPECT_NEAR(mark->size, size, 0.01f) << "column " << c.column;
        EXPECT_NEAR(mark->left + mark->size, n.centreX + std::fabs(n.width) / 2 - c.fromRight * size, 0.01f);
        // Vertical positions grow downwards, so the tile's top edge is its centre minus half the
        // height.
        EXPECT_NEAR(mark->top, n.centreY - std::fabs(n.height) / 2 + c.fromTop * size, 0.01f);
        EXPECT_EQ(mark->colour, n.ink) << "in the letter's colour";
    }

    // One cursor bar, on the tile the next letter fills, under its centre and half its width.
    int bars = 0;
    // Goes through all the nodes, keys and panels included, so a bar placed on a wrong one would
    // raise the count or fail the cell check.
    for (const SceneNode& n : scene.nodes) {
        const std::optional<CursorBar> bar = cursorBar(scene, n);
        if (!bar) continue;
        ++bars;
        EXPECT_TRUE(n.typingCursor);
        EXPECT_EQ(n.cell, (Cell{1, 1, 1})) << "the hint fills the next row's first tile";
        EXPECT_NEAR(bar->left + bar->width / 2, n.centreX, 0.01f);
        EXPECT_NEAR(bar->width, std::fabs(n.width) / 2, 0.01f);
        // The bar sits in the lower half of the tile and, by the next check, ends before its
        // bottom edge.
        EXPECT_GT(bar->top, n.centreY);
        EXPECT_LT(bar->top + bar->height, n.centreY + std::fabs(n.height) / 2);
    }
    EXPECT_EQ(bars, 1);

    // No ring until the focus is on a control; then on it alone.
    for (const SceneNode& n : scene.nodes) EXPECT_FALSE(focusRing(scene, n)) << n.id;
    ASSERT_NE(moveFocus(*game.app().layout(), 1), nullptr);
    // Read again because the copy above dates from before the focus moved.
    const Scene& focused = view.read(*game.app().layout());
    int rings = 0;
    for (const SceneNode& n : focused.nodes) {
        const std::optional<FocusRing> ring = focusRing(focused, n);
        if (!ring) continue;
        ++rings;
        EXPECT_TRUE(n.focused);
        // A control without a fill of its own has the ring's inside filled, while a filled one
        // keeps its own.
        EXPECT_EQ(ring->fillsInside, !n.filled) << n.id;
        EXPECT_GT(ring->innerWidth, 0);
        EXPECT_GT(ring->outerWidth, 0);
    }
    EXPECT_EQ(rings, 1);
}

TEST(SceneView, AShakenTileIsOffItsLayoutPosition) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    ASSERT_TRUE(game.start("SampleScene"));
    // Five letters are enough to fill the row, as the given M stands in column 0; the guess is
    // MAAAAA.
    game.type("AAAAA");
    game.press("Ok");  // not a word: the row shakes
    // One frame catches the row while it is still moving.
    game.frames(1);
    SceneView view;
    bool moved = false;
    // One displaced tile in the first row is enough, as a shaken tile may cross its rest position
    // at the moment of reading.
    for (const SceneNode& n : view.read(*game.app().layout()).nodes)
        if (n.role == Role::Tile && n.cell->row == 0 && n.offsetX != 0) moved = true;
    EXPECT_TRUE(moved);
    game.wait(2);
    for (const SceneNode& n : view.read(*game.app().layout()).nodes)
        if (n.role == Role::Tile) {
            // Once the shake is over the offset must be exactly 0, so no drift is left on the
            // tiles.
            EXPECT_EQ(n.offsetX, 0) << n.id;
        }
}

}  // namespace
}  // namespace kestrum
