#include "frontends/tty/view_parts.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace kestrum::tty {

namespace {

constexpr int kTileColumns = 3;  // a tile or a letter key: its letter and a mark on each side
constexpr int kWideKeyColumns = 7;

int centredLeft(const CellCanvas& canvas, int width) {
    return (canvas.width() - width) / 2;
}

std::string padCentre(const std::string& text, int columns, const CellCanvas& canvas) {
    const int free = std::max(columns - canvas.columns(text), 0);
    return std::string(static_cast<std::size_t>(free / 2), ' ') + text +
           std::string(static_cast<std::size_t>(free - free / 2), ' ');
}

// The live children of `node` in a role.
std::vector<int> childrenIn(const Scene& scene, int node, Role role) {
    std::vector<int> found;
    for (int child : scene.children(node))
        if (nodeAt(scene, child).role == role) found.push_back(child);
    return found;
}

// Index of each value among the distinct values, in increasing order.
std::map<int, int> ranks(const std::vector<int>& values) {
    std::map<int, int> rank;
    for (int v : values) rank.emplace(v, 0);
    int next = 0;
    for (auto& [value, r] : rank) r = next++;
    return rank;
}

// The keys of the keyboard by their row, each row in column order.
std::map<int, std::vector<const SceneNode*>> keyRows(const Scene& scene, int keyboard) {
    std::map<int, std::vector<const SceneNode*>> rows;
    for (int k : childrenIn(scene, keyboard, Role::Key)) {
        const SceneNode& key = nodeAt(scene, k);
        if (key.cell) rows[key.cell->row].push_back(&key);
    }
    for (auto& [row, keys] : rows)
        std::stable_sort(keys.begin(), keys.end(), [](const SceneNode* a, const SceneNode* b) {
            return a->cell->column < b->cell->column;
        });
    return rows;
}

}  // namespace

const SceneNode& nodeAt(const Scene& scene, int node) {
    return scene.nodes[static_cast<std::size_t>(node)];
}

Hit pressOf(const SceneNode& node) {
    return {Hit::Kind::Press, node.handle, 0};
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        lines.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

TileLook tileLook(std::optional<ColourState> state, const std::string& letter, bool colour, bool marks) {
    const std::string shown = letter.empty() ? " " : letter;
    Ink ink = Ink::KeyWide;
    std::string open = " ", close = " ";
    if (state) {
        switch (*state) {
            case ColourState::Red:
                ink = Ink::TileRed, open = "[", close = "]";
                break;
            case ColourState::Yellow:
                ink = Ink::TileYellow, open = "(", close = ")";
                break;
            case ColourState::Grey:
                ink = Ink::TileGrey, open = "-", close = "-";
                break;
            case ColourState::White:
                ink = Ink::TileWhite, open = ".", close = ".";
                break;
        }
    }
    // Without colour, and in a palette that marks the states, the marks around the letter say it.
    if (colour && !marks) return {ink, " " + shown + " "};
    return {ink, open + (letter.empty() && state == ColourState::White ? "_" : shown) + close};
}

// ---------------------------------------------------------------------------------------------
// The grid: the live tiles only, their columns closed up and centred.

int gridHeight(const Scene& scene, int grid, bool roomy) {
    std::vector<int> rows;
    for (int t : childrenIn(scene, grid, Role::Tile))
        if (nodeAt(scene, t).cell) rows.push_back(nodeAt(scene, t).cell->row);
    const int count = static_cast<int>(ranks(rows).size());
    return count == 0 ? 0 : roomy ? 2 * count - 1 : count;
}

void drawGrid(CellCanvas& canvas, const Scene& scene, int grid, int top, bool roomy, bool colour) {
    std::vector<const SceneNode*> tiles;
    for (int t : childrenIn(scene, grid, Role::Tile))
        if (nodeAt(scene, t).cell) tiles.push_back(&nodeAt(scene, t));
    std::vector<int> rows, columns;
    for (const SceneNode* t : tiles) rows.push_back(t->cell->row), columns.push_back(t->cell->column);
    const std::map<int, int> rowRank = ranks(rows), columnRank = ranks(columns);

    // A row that an effect moves aside (a shake) is drawn one cell aside.
    std::map<int, int> rowShift;
    for (const SceneNode* t : tiles) {
        if (t->offsetX > 0) rowShift[t->cell->row] = 1;
        if (t->offsetX < 0) rowShift[t->cell->row] = -1;
    }

    const float gridScale = nodeAt(scene, grid).scaleX;
    const int width = static_cast<int>(columnRank.size()) * (kTileColumns + 1) - 1;
    const int left = centredLeft(canvas, width);
    for (const SceneNode* t : tiles) {
        const int x = left + columnRank.at(t->cell->column) * (kTileColumns + 1) + rowShift[t->cell->row];
        const int y = top + rowRank.at(t->cell->row) * (roomy ? 2 : 1);
        const std::string letter(t->label());
        // A hint is drawn as the blank tile that holds a suggestion, its letter dim.
        TileLook look = tileLook(t->hint ? std::optional(ColourState::White) : t->colourState, letter, colour,
                                 scene.marks);
        const bool popped = gridScale != 0 && t->scaleX / gridScale > 1.01f;
        if (t->typingCursor) {
            // The tile the next letter fills: its place underlined, between marks without colour.
            look.text = colour ? " " + (letter.empty() ? std::string("_") : letter) + " "
                               : ">" + (letter.empty() ? std::string("_") : letter) + "<";
        }
        canvas.put(x, y, look.text, look.ink, popped || t->typingCursor);
        if (t->typingCursor) canvas.cell(x + 1, y).underline = true;
        if (t->hint && !letter.empty()) canvas.cell(x + 1, y).dim = true;
        canvas.setHit(x, y, kTileColumns, 1, pressOf(*t));
    }
}

// ---------------------------------------------------------------------------------------------
// The keyboard: its rows of keys, each row centred.

int keyboardHeight(const Scene& scene, int keyboard, bool roomy) {
    const int count = static_cast<int>(keyRows(scene, keyboard).size());
    return count == 0 ? 0 : roomy ? 2 * count - 1 : count;
}

void drawKeyboard(CellCanvas& canvas, const Scene& scene, int keyboard, int top, bool roomy, bool colour) {
    auto columnsOf = [](const SceneNode* key) {
        return key->cell->span > 1 ? kWideKeyColumns : kTileColumns;
    };
    int r = 0;
    for (const auto& [row, keys] : keyRows(scene, keyboard)) {
        int width = -1;
        for (const SceneNode* key : keys) width += columnsOf(key) + 1;
        int x = centredLeft(canvas, width);
        const int y = top + r++ * (roomy ? 2 : 1);
        for (const SceneNode* key : keys) {
            const int columns = columnsOf(key);
            const std::string letter(key->label());
            std::string text;
            Ink ink = Ink::KeyWide;
            if (columns == kTileColumns) {
                const TileLook look = tileLook(key->colourState, letter, colour, scene.marks);
                text = look.text, ink = look.ink;
            } else {
                text = padCentre(letter, columns - 2, canvas);
                text = colour ? " " + text + " " : "{" + text + "}";
            }
            canvas.put(x, y, text, ink);
            canvas.setHit(x, y, columns, 1, pressOf(*key));
            x += columns + 1;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The selector: its items in a row that slides with the view, the centred one marked.

void drawSelector(CellCanvas& canvas, const Scene& scene, int selector, int top) {
    const SceneNode& view = nodeAt(scene, selector);
    int spacing = 0;
    for (int item : view.items)
        spacing = std::max(spacing, canvas.columns(std::string(nodeAt(scene, item).label())) + 6);
    const bool unicode = canvas.unicode();
    for (std::size_t i = 0; i < view.items.size(); ++i) {
        const float away = static_cast<float>(i) - view.scrollPosition;
        const bool isCentred = static_cast<int>(i) == view.centredItem;
        const std::string label(nodeAt(scene, view.items[i]).label());
        const std::string text =
            isCentred ? (unicode ? "▶ " : "> ") + label + (unicode ? " ◀" : " <") : "  " + label + "  ";
        const int width = canvas.columns(text);
        const int x = canvas.width() / 2 + static_cast<int>(std::lround(away * static_cast<float>(spacing))) -
                      width / 2;
        if (x < 0 || x + width > canvas.width()) continue;
        canvas.put(x, top, text, isCentred ? Ink::ChipCentred : Ink::Chip, isCentred);
        canvas.setHit(x, top, width, 1, {Hit::Kind::Snap, view.handle, static_cast<int>(i)});
    }
}

// ---------------------------------------------------------------------------------------------
// The help panels of the tutorial: the live ones, as cards.

namespace {

// The help panels lie on top of one another, and the game leaves the previous step's panel
// active under the current one: only the last live one is seen, as in the window.
int shownHelpPanel(const Scene& scene, int helpPanels) {
    int shown = -1;
    for (int panel : childrenIn(scene, helpPanels, Role::HelpPanel))
        if (!nodeAt(scene, panel).label().empty()) shown = panel;
    return shown;
}

}  // namespace

int helpHeight(const Scene& scene, int helpPanels) {
    const int panel = shownHelpPanel(scene, helpPanels);
    return panel >= 0 ? static_cast<int>(splitLines(nodeAt(scene, panel).label()).size()) : 0;
}

void drawHelp(CellCanvas& canvas, const Scene& scene, int helpPanels, int top) {
    const int panel = shownHelpPanel(scene, helpPanels);
    if (panel < 0) return;
    const std::vector<std::string> lines = splitLines(nodeAt(scene, panel).label());
    int width = 0;
    for (const std::string& line : lines) width = std::max(width, canvas.columns(line) + 4);
    int y = top;
    for (const std::string& line : lines)
        canvas.put(centredLeft(canvas, width), y++, padCentre(line, width, canvas), Ink::Card);
}

}  // namespace kestrum::tty
