#pragma once
// The scene view: what a front-end reads of the live tree to draw it and to operate it, with
// nothing left to guess. Each frame the front-end calls `SceneView::read` and gets the live
// objects in draw order (parents before children, later ones over earlier ones), each with
//
//   - its role (tile, key, button, title, panel, selector, carousel, advertisement, ...);
//   - its geometry on the canvas (which has the screen's shape, platform/placement.h): centre,
//     size, the area a press reaches, and scale after the scales of its
//     ancestors and the centring of a `centreContent` parent, and how far an effect has moved it
//     from where the layout put it (a shaken row);
//   - what it looks like: the fill of its sprite (already multiplied by its button tint, at rest
//     and held down) and corner radius, its own text with font, size, colour and alignment;
//   - the colour state of a tile or key, and its cell (row, column, span) among its kind;
//   - whether a press operates it, and the accessible name a screen reader says for it;
//   - whether keyboard focus is on it (platform/focus.h moves the focus), and whether it is the
//     tile the next typed letter fills;
//   - for a selector or carousel: its items, the centred one and the scroll position.
//
// Front-ends press an object by handing `id` back to `App::press`; they never read meaning into
// it. Indexes, pointers and views of a Scene hold until the next `read`; across frames keep an
// UiHandle, which a replaced tree invalidates.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/layout.h"
#include "platform/placement.h"

namespace kestrum {

// The shortcuts of a list's two controls on a panel: the rows before those shown, and after
// (platform/commands.h and platform/pointer_gesture.h say what presses them).
inline constexpr std::string_view kListUp = "Up";
inline constexpr std::string_view kListDown = "Down";

struct SceneNode {
    UiHandle handle;
    std::string_view id;  // the object's name: what App::press takes
    Role role = Role::Group;
    int parent = -1;  // index of the parent node, -1 for a child of the root
    int depth = 0;    // 0 for a child of the root

    // Canvas units, y down, from the canvas's top-left corner.
    float centreX = 0, centreY = 0;
    float width = 0, height = 0;        // drawn size (signed like the scales)
    float scaleX = 1, scaleY = 1;       // the object's scale times its ancestors'
    float offsetX = 0, offsetY = 0;     // moved from its layout position by an effect, canvas units
    float hitWidth = 0, hitHeight = 0;  // the area a press reaches, centred: at least the drawn size

    bool filled = false;             // whether it has a sprite to draw
    Colour fill, fillPressed;        // the sprite's colour times the button tint at rest, held down
    std::string_view fillColour;     // the palette colour of the sprite ("button"), "" for a value
    float cornerRadius = 0;          // canvas units, before the scales
    const TextPart* text = nullptr;  // its own text, null for none
    // The final colour of its text, resolved once here for every front-end: the palette's ink for
    // the fill the text sits on (its own sprite, else the nearest one beneath it), else the colour
    // the layout gave it. `under` is that fill as drawn at rest (the background where none).
    Colour ink;
    Colour under;

    std::optional<ColourState> colourState;
    // A tile showing a hint: a letter found in its place in an earlier row, not yet typed in this
    // one. Its fill and ink are the blank tile's (it is no result); `hintColour` is the fill of
    // its colour state, which front-ends draw as an outline.
    bool hint = false;
    Colour hintColour;
    std::optional<Cell> cell;
    std::optional<TableCell> tableCell;  // its place in a table a screen reader reads
    bool silent = false;                 // a screen reader skips it (UiObject::silent)
    bool selectable = false;             // its text can be selected by hand (UiObject::selectable)

    bool pressable = false;       // a press calls an operation
    bool catchesPointer = false;  // a pointer on it stops here (a sprite, a button, a scroll view)
    bool scrollable = false;      // a selector or carousel that drags and snaps
    bool focused = false;
    bool typingCursor =
        false;  // the tile the next typed letter fills (UiTree::typingCursor), not under an overlay
    std::string accessibleName;
    bool announced = false;     // its text is told to a screen reader as it appears or changes
    bool installs = false;      // in a browser, it installs the game (UiObject::installs)
    std::string_view shortcut;  // the physical key that presses it ("A", "Enter", "Backspace")

    // Selectors and carousels: their items (nodes), the index among them of the centred one, and
    // the scroll position in items (1.5: half-way from item 1 to item 2).
    std::vector<int> items;
    int centredItem = -1;
    float scrollPosition = 0;

    bool contains(float x, float y) const;  // within the drawn size
    bool reaches(float x, float y) const;   // within the hit area
    std::string_view label() const { return text ? std::string_view(text->text) : std::string_view(); }
};

class Scene {
public:
    // The canvas takes the screen's shape (App::setScreenShape): its size, and whether the
    // layout's landscape arrangement is the one drawn.
    float canvasWidth = 1080, canvasHeight = 1920;
    bool landscape = false;
    Colour background;
    // Tiles and keys show a shape for their colour state besides the colour (Palette::marks).
    bool marks = false;
    std::uint64_t generation = 0;  // of the tree read: a new value means a new screen
    bool focusable = false;        // whether the focus ring has anything to visit (Tab)
    bool rowUnderWay = false;      // letters are typed on the row being typed (UiTree::rowUnderWay)
    std::vector<SceneNode> nodes;  // live objects, draw order

    std::span<const int> children(int node) const;
    std::span<const int> roots() const { return children(-1); }

    // Indexes into `nodes`, -1 for none.
    int find(UiHandle handle) const;
    // The topmost node that catches a pointer whose hit area holds the point.
    int hit(float x, float y) const;
    // The node itself or its nearest ancestor that a press operates / that scrolls.
    int controlOf(int node) const;
    int scrollViewOf(int node) const;
    // The overlay drawn on top (panel, carousel or advertisement), which takes the player's input.
    int topOverlay() const;
    // What a press closes the top overlay with: a panel that a press closes, else the last control
    // of an advertisement or a panel (« Fermer »); -1 for none (no overlay, or a carousel, which
    // closes from its last page).
    int overlayCloser() const;
    // The pressable nodes below `node` (not itself), in draw order.
    std::vector<int> controlsUnder(int node) const;
    // The pressable node a physical key presses ("A" to "Z", "Enter", "Backspace"), the topmost.
    int shortcut(std::string_view key) const;
    // The table whose cells lie under `node` (an overlay): rows of cells, row 0 the column
    // headers, each cell its accessible name else its text (line breaks read as spaces); empty
    // for none. `first` is the first of its cells in draw order, where a reader meets it.
    std::vector<std::vector<std::string>> table(int node, int* first = nullptr) const;
    // The node the focus is on, -1 for none.
    int focused() const;
    // The first node of a role, in draw order.
    int first(Role role) const;
    bool has(Role role) const { return first(role) >= 0; }

    // The word the layout gives a colour state ("bien placée"), "" for none.
    std::string_view stateWord(ColourState state) const;
    // The palette the scene is drawn in, and one of its colours (transparent black for none).
    const Palette& palette() const;
    Colour colour(std::string_view name) const;
    // The file of a text's font, relative to the resources: the layout's font of that name, else
    // its first one; "" when it has none.
    std::string_view fontFile(std::string_view font) const;

private:
    friend class SceneView;
    std::vector<int> childIndex_;            // children of every node, one run per node
    std::vector<std::pair<int, int>> runs_;  // per node + 1 (the root first): start and count
    const Layout* layout_ = nullptr;
};

class SceneView {
public:
    // Reads the live tree of `layout` as it is now.
    const Scene& read(const Layout& layout);
    const Scene& scene() const { return scene_; }

private:
    Placement placement_;
    Scene scene_;
    // Room kept from one read to the next.
    std::vector<const UiObject*> objects_;
    std::vector<int> open_, counts_;
};

// The page dots of a carousel: one a page, in a row along the bottom of its centred page (inside
// it), the centred one lit.
// Every front-end that draws the rules draws them here. `count` is 0 for a carousel of fewer
// than two pages.
struct PageDots {
    int count = 0, lit = -1;
    float left = 0, y = 0;            // canvas units: the centre of the first dot
    float spacing = 48, radius = 12;  // canvas units
    Colour on, off;                   // the lit dot's colour, the others'
    float x(int dot) const { return left + spacing * static_cast<float>(dot); }
};
PageDots pageDots(const Scene& scene, int carousel);

// Whether a tile's colour state is the result of its row or a hint carried from an earlier one.
enum class TileColour { Result, Hint };

// The shape of a tile's or key's colour state, in a palette that marks them (Scene::marks): a
// corner for the right place, a dot for elsewhere, in the letter's colour. `left`, `top` and
// `size` are the square it lies in, canvas units: the corner fills its top-right half, the dot is
// the disc inside it. None for a node without a mark.
struct StateMark {
    enum class Shape { Corner, Dot };
    Shape shape = Shape::Corner;
    float left = 0, top = 0, size = 0;
    Colour colour;
};
std::optional<StateMark> stateMark(const Scene& scene, const SceneNode& node);

// The bar under the letter place of the tile the next typed letter fills, with round ends, in the
// ink of its text. Canvas units; none where the node is not the typing cursor.
struct CursorBar {
    float left = 0, top = 0, width = 0, height = 0;
    Colour colour;
};
std::optional<CursorBar> cursorBar(const Scene& scene, const SceneNode& node);

// The focus ring round the focused control, following its shape: an inner band next to it in the
// palette's ink that stands out most on the control, an outer band beyond in the one that stands
// out most on what lies around it (3:1 asked of each). A control with no fill of its own shows
// `around` inside the ring. Widths in canvas units; none where the node has no focus.
struct FocusRing {
    float innerWidth = 5, outerWidth = 9;
    Colour inner, outer;
    Colour around, control;  // what the bands stand out on
    bool fillsInside = false;
};
std::optional<FocusRing> focusRing(const Scene& scene, const SceneNode& node);

// The accessible name of a tile, from its cell, letter and colour state.
std::string tileName(const TileNames& names, const Cell& cell, std::string_view letter, ColourState state,
                     TileColour colour = TileColour::Result);

}  // namespace kestrum
