/*
 * Turns a screen's object tree into a flat list of nodes and answers questions about it: what lies
 * under a point, which control holds a node, what a table says. `SceneView::read` refills one
 * scene in place: it places the objects, fills a node from each, then builds the runs of children
 * and the items of scroll views. The list is depth first, so a parent comes before its children,
 * and searches that run backwards favour the later, deeper node. The free functions at the middle
 * of the flow derive dots, marks, a cursor bar and a focus ring from nodes already read.
 */
#include "platform/scene_view.h"

#include <algorithm>
#include <cmath>

#include "platform/focus.h"
#include "platform/scroll_view.h"

namespace kestrum {

namespace {

// `top` drawn over the opaque `below`.
Colour over(Colour top, Colour below) {
    // A channel of 1 at alpha 0.25 over a channel of 0 gives 0.25. The result has alpha 1, so it
    // can serve as `below` for the next layer.
    const float a = top.a;
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1};
}

// Alpha is multiplied too: a tint with alpha 0.5 halves the opacity, and opaque white changes
// nothing.
Colour multiply(Colour a, Colour b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

// `out` is cleared before `letter` and `names` are read, so neither may point into it.
void writeTileName(std::string& out, const TileNames& names, const Cell& cell, std::string_view letter,
                   ColourState state, TileColour colour) {
    const std::string& word = names.states[static_cast<std::size_t>(state)];
    // The order matters: a tile without a letter takes the empty pattern even when it is a hint,
    // and the scored pattern needs a word for the state.
    const std::string& pattern = letter.empty()               ? names.empty
                                 : colour == TileColour::Hint ? names.hint
                                 : word.empty()               ? names.letter
                                                              : names.scored;
    out.clear();
    // The fields are filled in as the pattern is copied, into the string's own room.
    for (std::size_t i = 0; i < pattern.size();) {
        // `compare` stops at the end of the pattern, so a field cut short there is a mismatch; its
        // characters are then copied as they stand, like those of an unknown field.
        auto field = [&](std::string_view name) { return pattern.compare(i, name.size(), name) == 0; };
        if (field("{row}")) {
            // Cells count from 0 and names from 1: row 0 is said as 1. The step of 5 is the length
            // of `{row}`, and the steps below follow their own fields likewise.
            out += std::to_string(cell.row + 1), i += 5;
        } else if (field("{column}")) {
            out += std::to_string(cell.column + 1), i += 8;
        } else if (field("{letter}")) {
            out += letter, i += 8;
        } else if (field("{state}")) {
            out += word, i += 7;
        } else {
            out += pattern[i++];
        }
    }
}

std::string tileName(const TileNames& names, const Cell& cell, std::string_view letter, ColourState state,
                     TileColour colour) {
    std::string name;
    writeTileName(name, names, cell, letter, state, colour);
    return name;
}

// The edge counts as inside: a width of 100 centred on 50 takes in 0 to 100. `fabs` makes a
// negative size work like a positive one.
bool SceneNode::contains(float x, float y) const {
    return std::fabs(x - centreX) <= std::fabs(width) * 0.5f &&
           std::fabs(y - centreY) <= std::fabs(height) * 0.5f;
}

// The hit size can widen the box but not shrink it: a width of 40 with a hit width of 60 reaches
// 30 to each side, while a width of 80 keeps its 40.
bool SceneNode::reaches(float x, float y) const {
    return std::fabs(x - centreX) <= std::max(std::fabs(width), hitWidth) * 0.5f &&
           std::fabs(y - centreY) <= std::max(std::fabs(height), hitHeight) * 0.5f;
}

// Runs are shifted by one, so slot 0 belongs to the nodes without a parent and `children(-1)`
// lists them. An index out of range gives an empty span. The span views the scene's own storage,
// which the next read rewrites.
std::span<const int> Scene::children(int node) const {
    const auto index = static_cast<std::size_t>(node + 1);
    if (index >= runs_.size()) return {};
    const auto [start, count] = runs_[index];
    return std::span<const int>(childIndex_)
        .subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
}

// Indices may change from one read to the next, so whoever keeps a node between events keeps its
// handle and looks the index up here again.
int Scene::find(UiHandle handle) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].handle == handle) return static_cast<int>(i);
    return -1;
}

// Going backwards lets a child win over its parent and a later sibling over an earlier one, even
// where just its enlarged hit area reaches the point.
int Scene::hit(float x, float y) const {
    for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
        const SceneNode& n = nodes[static_cast<std::size_t>(i)];
        if (n.catchesPointer && n.reaches(x, y)) return i;
    }
    return -1;
}

// The search starts with the node itself and climbs; with no pressable node on the way it ends at
// -1, which is also the answer for -1.
int Scene::controlOf(int node) const {
    while (node >= 0 && !nodes[static_cast<std::size_t>(node)].pressable)
        node = nodes[static_cast<std::size_t>(node)].parent;
    return node;
}

int Scene::scrollViewOf(int node) const {
    while (node >= 0 && !nodes[static_cast<std::size_t>(node)].scrollable)
        node = nodes[static_cast<std::size_t>(node)].parent;
    return node;
}

// The last overlay in the list wins, so one nested in another comes out on top.
int Scene::topOverlay() const {
    for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i)
        if (isOverlay(nodes[static_cast<std::size_t>(i)].role)) return i;
    return -1;
}

int Scene::overlayCloser() const {
    const int top = topOverlay();
    if (top < 0) return -1;
    const SceneNode& overlay = nodes[static_cast<std::size_t>(top)];
    // An overlay that a press on it does not close (the advertisement, the analysis) closes by its
    // last control: « Fermer ».
    if (overlay.role == Role::Advertisement || (overlay.role == Role::Panel && !overlay.pressable)) {
        const std::vector<int> controls = controlsUnder(top);
        return controls.empty() ? -1 : controls.back();
    }
    // A pressable panel is its own closer; an overlay of any other role has none.
    return overlay.role == Role::Panel ? top : -1;
}

// The node itself is left out. A control comes before those nested in it, so the result follows
// the order of the list and `back()` is the last control of the subtree.
std::vector<int> Scene::controlsUnder(int node) const {
    std::vector<int> found;
    for (int child : children(node)) {
        if (nodes[static_cast<std::size_t>(child)].pressable) found.push_back(child);
        const std::vector<int> below = controlsUnder(child);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

int Scene::shortcut(std::string_view key) const {
    for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
        const SceneNode& n = nodes[static_cast<std::size_t>(i)];
        // Without the test for an empty key, it would match controls that have no shortcut. Of two
        // controls with the same key, the later one is found.
        if (n.pressable && !key.empty() && n.shortcut == key) return i;
    }
    return -1;
}

int Scene::focused() const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].focused) return static_cast<int>(i);
    return -1;
}

// `first` may be null; otherwise it receives the index of the first cell met, or -1 when there is
// none.
std::vector<std::vector<std::string>> Scene::table(int node, int* first) const {
    std::vector<std::vector<std::string>> rows;
    if (first) *first = -1;
    if (node < 0 || static_cast<std::size_t>(node) >= nodes.size()) return rows;
    const int depth = nodes[static_cast<std::size_t>(node)].depth;
    // Depth first, the subtree of a node is the unbroken run of deeper nodes after it, so the
    // first node at the same depth or above ends it.
    for (std::size_t k = static_cast<std::size_t>(node) + 1; k < nodes.size() && nodes[k].depth > depth;
         ++k) {
        const SceneNode& n = nodes[k];
        if (!n.tableCell) continue;
        if (first && *first < 0) *first = static_cast<int>(k);
        const auto row = static_cast<std::size_t>(n.tableCell->row);
        const auto column = static_cast<std::size_t>(n.tableCell->column);
        // The table grows to fit the cell: one at row 2, column 1 met first makes three rows, the
        // first two empty and the third with two columns. Places without a cell stay empty, and a
        // second cell at the same place replaces the first.
        if (rows.size() <= row) rows.resize(row + 1);
        if (rows[row].size() <= column) rows[row].resize(column + 1);
        std::string said(n.accessibleName.empty() ? n.label() : std::string_view(n.accessibleName));
        // A label broken over lines is said as one.
        std::replace(said.begin(), said.end(), '\n', ' ');
        rows[row][column] = std::move(said);
    }
    return rows;
}

int Scene::first(Role role) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].role == role) return static_cast<int>(i);
    return -1;
}

std::string_view Scene::stateWord(ColourState state) const {
    return layout_ ? std::string_view(layout_->tileNames.states[static_cast<std::size_t>(state)])
                   : std::string_view();
}

const Palette& Scene::palette() const {
    // Returning a reference needs an object that outlives the call, even before a layout has been
    // read.
    static const Palette none;
    return layout_ ? layout_->palette : none;
}

Colour Scene::colour(std::string_view name) const {
    const PaletteColour* c = palette().find(name);
    // An unknown name gives alpha 0, which `focusRing` relies on to skip colours the palette
    // lacks.
    return c ? c->rgb : Colour{0, 0, 0, 0};
}

std::string_view Scene::fontFile(std::string_view font) const {
    if (!layout_ || layout_->fonts.empty()) return {};
    auto it = layout_->fonts.find(font);
    // An unknown font falls back to the first one in the map, so the result is empty just when
    // there is no layout or no font listed.
    if (it == layout_->fonts.end()) it = layout_->fonts.begin();
    return it->second;
}

PageDots pageDots(const Scene& scene, int carousel) {
    PageDots dots;
    if (carousel < 0 || static_cast<std::size_t>(carousel) >= scene.nodes.size()) return dots;
    const SceneNode& c = scene.nodes[static_cast<std::size_t>(carousel)];
    const int count = static_cast<int>(c.items.size());
    // One page needs no dots, and without a valid centred page there is nowhere to put them.
    if (count < 2 || c.centredItem < 0 || c.centredItem >= count) return dots;
    // How far above the bottom of the centred page the row of dots is: inside the page, where
    // nothing else is, not on whatever lies under it (the keyboard, in the tutorial).
    constexpr float kGap = 60;
    const SceneNode& page =
        scene.nodes[static_cast<std::size_t>(c.items[static_cast<std::size_t>(c.centredItem)])];
    dots.count = count;
    dots.lit = c.centredItem;
    // Heights grow downwards: a page centred on 500 and 800 high puts the dots at 500 + 400 - 60 =
    // 840.
    dots.y = page.centreY + std::fabs(page.height) * 0.5f - kGap;
    // There is one gap fewer than dots: four of them start 1.5 spacings left of the carousel's
    // centre.
    dots.left = c.centreX - dots.spacing * static_cast<float>(count - 1) * 0.5f;
    dots.on = scene.colour("ink_light");
    dots.off = scene.colour("ink_faint");
    return dots;
}

std::optional<StateMark> stateMark(const Scene& scene, const SceneNode& node) {
    // A mark needs the palette to ask for marks and a filled tile with both a state and text.
    if (!scene.marks || !node.colourState || !node.text || !node.filled) return std::nullopt;
    const float width = std::fabs(node.width), height = std::fabs(node.height);
    const float right = node.centreX + width * 0.5f, top = node.centreY - height * 0.5f;
    const float side = std::min(width, height);
    StateMark mark;
    mark.colour = node.ink;
    if (*node.colourState == ColourState::Red) {
        mark.shape = StateMark::Shape::Corner;
        mark.size = side * 0.34f;
        // The corner mark sits flush with the top right: on a side of 100 it measures 34.
        mark.left = right - mark.size;
        mark.top = top;
    } else if (*node.colourState == ColourState::Yellow) {
        mark.shape = StateMark::Shape::Dot;
        mark.size = side * 0.16f;
        // The dot keeps the same gap to the right and the top, 0.8 of its size: on a side of 100
        // it measures 16 and stands 12.8 from both edges.
        mark.left = right - mark.size * 1.8f;
        mark.top = top + mark.size * 0.8f;
    } else {
        return std::nullopt;
    }
    return mark;
}

std::optional<CursorBar> cursorBar(const Scene& scene, const SceneNode& node) {
    if (!node.typingCursor) return std::nullopt;
    // Half the tile wide, under the centre by 0.28 of its height.
    const float width = std::fabs(node.width), height = std::fabs(node.height);
    CursorBar bar;
    bar.width = width * 0.5f;
    bar.height = height * 0.07f;
    bar.left = node.centreX - bar.width * 0.5f;
    // On a tile 100 high centred on 50, the bar runs from 78 to 85, clear of the bottom edge.
    bar.top = node.centreY + height * 0.28f;
    // `read` works out an ink just for nodes with text, so a blank tile needs a colour of its own.
    bar.colour = node.text ? node.ink : scene.colour("ink_dark");
    return bar;
}

std::optional<FocusRing> focusRing(const Scene& scene, const SceneNode& node) {
    if (!node.focused) return std::nullopt;
    FocusRing ring;
    ring.around = scene.background;
    // The ring's surroundings are the nearest ancestor fill that is more than half opaque; fainter
    // ones are passed over, and the screen's background is the last resort.
    for (int p = node.parent; p >= 0; p = scene.nodes[static_cast<std::size_t>(p)].parent) {
        if (const SceneNode& a = scene.nodes[static_cast<std::size_t>(p)]; a.filled && a.fill.a > 0.5f) {
            ring.around = a.fill;
            break;
        }
    }
    ring.control = node.filled && node.fill.a > 0.5f ? node.fill : ring.around;
    // The strict comparison keeps the earlier colour on a tie, so `focus_ring` gives way just to
    // an ink with more contrast.
    const auto best = [&](Colour against) {
        Colour pick = scene.colour("focus_ring");
        for (const char* ink : {"focus_ring", "ink_light", "ink_dark"}) {
            const Colour c = scene.colour(ink);
            if (c.a > 0 && contrastRatio(c, against) > contrastRatio(pick, against)) pick = c;
        }
        return pick;
    };
    ring.outer = best(ring.around);
    ring.inner = best(ring.control);
    ring.fillsInside = !node.filled;
    return ring;
}

// The result refers to the view's own scene, which the next read overwrites. The scene keeps
// pointers to the layout and to texts in its tree, so both must outlive its use.
const Scene& SceneView::read(const Layout& layout) {
    Scene& s = scene_;
    // Cleared before the early return below, so that a layout without a tree leaves no children
    // from the last read.
    s.childIndex_.clear();
    s.runs_.clear();
    s.layout_ = &layout;
    const CanvasShape shape = layout.shape();
    s.canvasWidth = shape.width;
    s.canvasHeight = shape.height;
    s.landscape = shape.landscape;
    s.background = layout.background;
    s.marks = layout.palette.marks;
    if (!layout.tree) {
        s.nodes.clear();
        return s;
    }
    const UiTree& tree = *layout.tree;
    // The centring of a grid is remembered per object: a new tree may reuse the old addresses.
    if (s.generation != tree.generation()) placement_.forget();
    // Stored after the comparison above, which needs the generation of the last read.
    s.generation = tree.generation();

    const std::vector<PlacedObject>& placed = placement_.place(tree, shape);
    // The focus as the ring shows it: gone when a panel opened over it or its control went away.
    const UiObject* focused = currentFocus(layout);
    s.focusable = !focusOrder(layout).empty();
    s.rowUnderWay = tree.rowUnderWay();
    // The nodes of the last read are filled in again, so their strings and lists keep their room.
    s.nodes.resize(placed.size());
    // Placement lists the live objects depth first, so a node's parent is already there.
    std::vector<const UiObject*>& objects = objects_;
    std::vector<int>& open = open_;  // the chain of nodes from the top to the last one
    objects.clear();
    open.clear();
    for (const PlacedObject& p : placed) {
        const UiObject& o = *p.object;
        // `objects` grows at the end of the loop body, so until then its size is the index of the
        // node being filled.
        SceneNode& n = s.nodes[objects.size()];
        {
            std::string name = std::move(n.accessibleName);
            std::vector<int> items = std::move(n.items);
            // The reset matters because many fields below are set on some paths only; without it
            // they would keep the values of whatever node had this index before.
            n = SceneNode{};
            name.clear();
            items.clear();
            n.accessibleName = std::move(name);
            n.items = std::move(items);
        }
        n.handle = tree.handle(p.object);
        n.id = o.name();
        n.role = o.role;
        while (!open.empty() && objects[static_cast<std::size_t>(open.back())] != o.parent()) open.pop_back();
        // What is left on top of the chain is the parent. For a parent A with children B and C,
        // the chain at C is A, B: B is popped and A remains. An empty chain means a top node.
        if (!open.empty()) {
            n.parent = open.back();
            n.depth = s.nodes[static_cast<std::size_t>(n.parent)].depth + 1;
        }
        open.push_back(static_cast<int>(objects.size()));
        n.centreX = p.centreX;
        n.centreY = p.centreY;
        n.width = p.width;
        n.height = p.height;
        n.scaleX = p.scaleX;
        n.scaleY = p.scaleY;
        n.hitWidth = p.hitWidth;
        n.hitHeight = p.hitHeight;
        // Positions are in the parent's units, so the object's own scale is divided out: placed at
        // 1.5 with its own scale 0.5, the parent's is 3 and a move of 10 becomes 30. A scale of 0
        // falls back to 1 to avoid the division.
        const float parentScaleX = o.scale.x != 0 ? p.scaleX / o.scale.x : 1;
        const float parentScaleY = o.scale.y != 0 ? p.scaleY / o.scale.y : 1;
        n.offsetX = (o.position.x - o.restPosition.x) * parentScaleX;
        n.offsetY = (o.position.y - o.restPosition.y) * parentScaleY;
        // A hint is drawn on the blank tile, its state's colour kept for the outline.
        const bool hint = o.hint && o.role == Role::Tile && o.colourState;
        if (hint) {
            // `hint` is set on the node only if the state's sprite exists; otherwise the tile goes
            // on as an ordinary one.
            if (const Sprite* found = layout.sprite(o.image ? std::string_view(o.image->sprite) : "")) {
                n.hint = true;
                n.hintColour = found->colour;
            }
        }
        const std::string_view spriteName =
            n.hint    ? std::string_view(layout.stateSprite(ColourState::White, o.role))
            : o.image ? std::string_view(o.image->sprite)
                      : std::string_view();
        if (o.image && !spriteName.empty()) {
            if (const Sprite* sprite = layout.sprite(spriteName)) {
                n.filled = true;
                n.fill = n.fillPressed = sprite->colour;
                // Without a button the pressed fill is the same as the resting one; with one, both
                // are the sprite's colour under the button's tints.
                if (o.button) {
                    n.fill = multiply(sprite->colour, o.button->rest);
                    n.fillPressed = multiply(sprite->colour, o.button->selected);
                }
                n.cornerRadius = sprite->cornerRadius;
                n.fillColour = sprite->colourName;
            }
        }
        if (o.text) n.text = &*o.text;
        // The fill under the text: its own, else the nearest ancestor's (composited over what is
        // under that one), else the screen's background.
        std::string_view fillName;
        if (n.filled) {
            fillName = n.fillColour;
        } else {
            for (int a = n.parent; a >= 0; a = s.nodes[static_cast<std::size_t>(a)].parent)
                if (s.nodes[static_cast<std::size_t>(a)].filled) {
                    fillName = s.nodes[static_cast<std::size_t>(a)].fillColour;
                    break;
                }
        }
        {
            // The ancestor's `under` already includes all that lies beneath it, and parents are
            // filled in first, so one step is enough. Over a black background, a white panel at
            // alpha 0.5 gives 0.5, and a black child at alpha 0.5 on it gives 0.25.
            Colour below = s.background;
            for (int a = n.parent; a >= 0; a = s.nodes[static_cast<std::size_t>(a)].parent)
                if (s.nodes[static_cast<std::size_t>(a)].filled) {
                    below = s.nodes[static_cast<std::size_t>(a)].under;
                    break;
                }
            n.under = n.filled ? over(n.fill, below) : below;
        }
        if (n.text) {
            const std::string& blankInk = layout.stateInks[static_cast<std::size_t>(ColourState::White)];
            const std::string_view textColour = n.hint && !blankInk.empty()
                                                    ? std::string_view(blankInk)
                                                    : std::string_view(n.text->colourName);
            // The ink is chosen by the names of the fill and the text colour, so `fillName` must
            // be settled first. A name the palette knows supplies the hue while the text keeps its
            // own alpha.
            const std::string_view inkName = layout.palette.inkOn(fillName, textColour);
            const PaletteColour* resolved = inkName.empty() ? nullptr : layout.palette.find(inkName);
            const Colour given = n.hint && !blankInk.empty() ? layout.colour(blankInk) : n.text->colour;
            n.ink = resolved ? Colour{resolved->rgb.r, resolved->rgb.g, resolved->rgb.b, n.text->colour.a}
                             : given;
        }
        n.colourState = o.colourState;
        n.cell = o.cell;
        // A button without an operation is not pressable but still catches the pointer below;
        // `controlOf` then climbs from it to a pressable ancestor, if there is one.
        n.pressable = o.button && !o.button->operation.empty();
        // A notice is a message over the screen, never in the way: a press goes through it.
        n.catchesPointer = (o.image && o.role != Role::Notice) || o.button || o.scroll;
        n.scrollable = o.scroll.has_value();
        n.focused = &o == focused;
        n.typingCursor = &o == tree.typingCursor();
        n.shortcut = o.shortcut;
        n.announced = o.announced;
        n.installs = o.installs;
        n.tableCell = o.tableCell;
        n.silent = o.silent;
        n.selectable = o.selectable;
        if (o.role == Role::Tile && o.cell) {
            // `label()` and the hint flag feed the name, so this has to come after both the text
            // and the hint are set. A tile without a state is named as a white one.
            writeTileName(n.accessibleName, layout.tileNames, *o.cell, n.label(),
                          o.colourState.value_or(ColourState::White),
                          n.hint ? TileColour::Hint : TileColour::Result);
        } else {
            n.accessibleName.assign(o.accessibleName);
        }
        if (o.scroll) {
            n.centredItem = centredItem(tree, o);
            // The position is counted in items: an offset of 450 with a spacing of 300 is 1.5,
            // halfway between two. A spacing of 0 gives 0.
            n.scrollPosition = o.scroll->spacing > 0 ? o.scroll->offset / o.scroll->spacing : 0;
        }
        objects.push_back(&o);
    }

    // Children runs, the root's first; then the items of each scroll view (its content's children).
    std::vector<int>& counts = counts_;
    // A counting sort by parent, with slot 0 for the top nodes. Parents -1, 0, 0, 1 give counts 1,
    // 2, 1, 0, 0 and so starts 0, 1, 3, 4, 4.
    counts.assign(s.nodes.size() + 1, 0);
    for (const SceneNode& n : s.nodes) ++counts[static_cast<std::size_t>(n.parent + 1)];
    s.runs_.resize(counts.size());
    int start = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // The count starts at 0 because the next loop uses it as its write position; it ends as
        // the true number of children.
        s.runs_[i] = {start, 0};
        start += counts[i];
    }
    s.childIndex_.resize(s.nodes.size());
    for (std::size_t i = 0; i < s.nodes.size(); ++i) {
        auto& run = s.runs_[static_cast<std::size_t>(s.nodes[i].parent + 1)];
        // Nodes are visited in list order, so siblings keep theirs within a run.
        s.childIndex_[static_cast<std::size_t>(run.first + run.second++)] = static_cast<int>(i);
    }
    for (std::size_t i = 0; i < s.nodes.size(); ++i) {
        const UiObject& o = *objects[i];
        if (!o.scroll) continue;
        // The content is the first node of that name after the scroll view. Its items come from
        // `children`, so the runs must be complete by now.
        for (std::size_t k = i + 1; k < s.nodes.size(); ++k) {
            if (objects[k]->name() != o.scroll->content) continue;
            for (int item : s.children(static_cast<int>(k))) s.nodes[i].items.push_back(item);
            break;
        }
    }
    // Letters are not typed under an overlay: the cursor beneath one is not shown.
    if (const int top = s.topOverlay(); top >= 0)
        for (int i = 0; i < top; ++i) s.nodes[static_cast<std::size_t>(i)].typingCursor = false;
    return s;
}

}  // namespace kestrum
