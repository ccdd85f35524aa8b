#include "frontends/tty/view_parts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "frontends/tty/scene.h"
#include "platform/scroll_view.h"
#include "screens/common/names.h"

namespace kestrum::tty {

namespace {

constexpr int kTileColumns = 3;  // a tile or a letter key: its letter and a mark on each side
constexpr int kWideKeyColumns = 7;

int centredLeft(const CellCanvas& canvas, int width) { return (canvas.width() - width) / 2; }

std::string padCentre(const std::string& text, int columns, const CellCanvas& canvas) {
    const int free = std::max(columns - canvas.columns(text), 0);
    return std::string(static_cast<std::size_t>(free / 2), ' ') + text +
           std::string(static_cast<std::size_t>(free - free / 2), ' ');
}

struct PlacedTile {
    const UiObject* tile;
    int row, column;  // in the layout's rows of nine
};

std::vector<PlacedTile> liveTiles(const UiObject& grid) {
    std::vector<PlacedTile> tiles;
    const std::string prefix = "Button (";
    for (const auto& child : grid.children()) {
        const std::string& name = child->name();
        if (!child->active() || !child->image || name.rfind(prefix, 0) != 0) continue;
        int n = -1;
        std::from_chars(name.data() + prefix.size(), name.data() + name.size(), n);
        if (n < 0) continue;
        tiles.push_back({child.get(), n / names::kLayoutColumns, n % names::kLayoutColumns});
    }
    return tiles;
}

// Index of each value among the distinct values, in increasing order.
std::map<int, int> ranks(const std::vector<int>& values) {
    std::map<int, int> rank;
    for (int v : values) rank.emplace(v, 0);
    int next = 0;
    for (auto& [value, r] : rank) r = next++;
    return rank;
}

std::vector<std::vector<const UiObject*>> keyRows(const UiObject& keyboard) {
    std::vector<const UiObject*> keys;
    for (const auto& child : keyboard.children())
        if (child->active() && child->button) keys.push_back(child.get());
    std::stable_sort(keys.begin(), keys.end(), [](const UiObject* a, const UiObject* b) {
        if (std::abs(a->position.y - b->position.y) > 20) return a->position.y < b->position.y;
        return a->position.x < b->position.x;
    });
    std::vector<std::vector<const UiObject*>> rows;
    for (const UiObject* key : keys) {
        if (rows.empty() || std::abs(rows.back().front()->position.y - key->position.y) > 20) rows.emplace_back();
        rows.back().push_back(key);
    }
    return rows;
}

}  // namespace

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

TileLook tileLook(const std::string& sprite, const std::string& letter, bool colour) {
    const std::string shown = letter.empty() ? " " : letter;
    Ink ink = Ink::KeyWide;
    std::string open = " ", close = " ";
    if (sprite == names::kImgRed) {
        ink = Ink::TileRed, open = "[", close = "]";
    } else if (sprite == names::kImgYellow) {
        ink = Ink::TileYellow, open = "(", close = ")";
    } else if (sprite == names::kImgGrey) {
        ink = Ink::TileGrey, open = "-", close = "-";
    } else if (sprite == names::kImgWhite) {
        ink = Ink::TileWhite, open = ".", close = ".";
    }
    if (colour) return {ink, " " + shown + " "};
    return {ink, open + (letter.empty() && sprite == names::kImgWhite ? "_" : shown) + close};
}

// ---------------------------------------------------------------------------------------------
// The grid: the live tiles only, their columns closed up and centred.

int gridHeight(const UiObject& grid, bool roomy) {
    std::vector<int> rows;
    for (const PlacedTile& t : liveTiles(grid)) rows.push_back(t.row);
    const int count = static_cast<int>(ranks(rows).size());
    return count == 0 ? 0 : roomy ? 2 * count - 1 : count;
}

void drawGrid(CellCanvas& canvas, const UiObject& grid, const UiObject* cursor, int top, bool roomy, bool colour) {
    const std::vector<PlacedTile> tiles = liveTiles(grid);
    std::vector<int> rows, columns;
    for (const PlacedTile& t : tiles) rows.push_back(t.row), columns.push_back(t.column);
    const std::map<int, int> rowRank = ranks(rows), columnRank = ranks(columns);

    // A shaken row is off the x its column has in the other rows: drawn one cell aside.
    std::map<int, std::map<float, int>> columnXs;
    for (const PlacedTile& t : tiles) ++columnXs[t.column][t.tile->position.x];
    auto restX = [&](int column) {
        const auto& xs = columnXs[column];
        return std::max_element(xs.begin(), xs.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    };
    std::map<int, int> rowShift;
    for (const PlacedTile& t : tiles) {
        const float off = t.tile->position.x - restX(t.column);
        if (off > 0.5f) rowShift[t.row] = 1;
        if (off < -0.5f) rowShift[t.row] = -1;
    }

    const int width = static_cast<int>(columnRank.size()) * (kTileColumns + 1) - 1;
    const int left = centredLeft(canvas, width);
    for (const PlacedTile& t : tiles) {
        const int x = left + columnRank.at(t.column) * (kTileColumns + 1) + rowShift[t.row];
        const int y = top + rowRank.at(t.row) * (roomy ? 2 : 1);
        const TextPart* label = t.tile->label();
        const std::string letter = label ? label->text : "";
        TileLook look = tileLook(t.tile->image->sprite, letter, colour);
        const bool popped = t.tile->scale.x > 1.01f;
        if (t.tile == cursor) {
            // The tile the next letter fills: its place underlined, between marks without colour.
            look.text = colour ? " " + (letter.empty() ? std::string("_") : letter) + " "
                               : ">" + (letter.empty() ? std::string("_") : letter) + "<";
        }
        canvas.put(x, y, look.text, look.ink, popped || t.tile == cursor);
        if (t.tile == cursor) canvas.cell(x + 1, y).underline = true;
        canvas.setHit(x, y, kTileColumns, 1, {Hit::Kind::Press, t.tile->name(), 0});
    }
}

// ---------------------------------------------------------------------------------------------
// The keyboard: the layout's rows of keys, each row centred.

int keyboardHeight(const UiObject& keyboard, bool roomy) {
    const int count = static_cast<int>(keyRows(keyboard).size());
    return count == 0 ? 0 : roomy ? 2 * count - 1 : count;
}

void drawKeyboard(CellCanvas& canvas, const UiObject& keyboard, int top, bool roomy, bool colour) {
    const auto rows = keyRows(keyboard);
    float narrowest = 0;
    for (const auto& row : rows)
        for (const UiObject* key : row)
            if (narrowest == 0 || key->width < narrowest) narrowest = key->width;
    auto columnsOf = [&](const UiObject* key) {
        return key->width > narrowest * 1.5f ? kWideKeyColumns : kTileColumns;
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        int width = -1;
        for (const UiObject* key : rows[r]) width += columnsOf(key) + 1;
        int x = centredLeft(canvas, width);
        const int y = top + static_cast<int>(r) * (roomy ? 2 : 1);
        for (const UiObject* key : rows[r]) {
            const int columns = columnsOf(key);
            const std::string letter = ownText(*key);
            const std::string sprite = key->image ? key->image->sprite : "";
            std::string text;
            Ink ink = Ink::KeyWide;
            if (columns == kTileColumns) {
                const TileLook look = tileLook(sprite, letter, colour);
                text = look.text, ink = look.ink;
            } else {
                text = padCentre(letter, columns - 2, canvas);
                text = colour ? " " + text + " " : "{" + text + "}";
            }
            canvas.put(x, y, text, ink);
            canvas.setHit(x, y, columns, 1, {Hit::Kind::Press, key->name(), 0});
            x += columns + 1;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The size selector: its items in a row that slides with the view, the centred one marked.

void drawSelector(CellCanvas& canvas, const UiTree& tree, const UiObject& view, int top) {
    const UiObject* content = tree.findAny(view.scroll->content);
    if (!content || view.scroll->spacing <= 0) return;
    const int centred = centredItem(tree, view);
    int spacing = 0;
    for (const auto& item : content->children()) spacing = std::max(spacing, canvas.columns(ownText(*item)) + 6);
    const bool unicode = canvas.unicode();
    for (std::size_t i = 0; i < content->childCount(); ++i) {
        const UiObject& item = *content->child(i);
        const float away = (static_cast<float>(i) * view.scroll->spacing - view.scroll->offset) / view.scroll->spacing;
        const bool isCentred = static_cast<int>(i) == centred;
        const std::string label = ownText(item);
        const std::string text = isCentred ? (unicode ? "▶ " : "> ") + label + (unicode ? " ◀" : " <")
                                           : "  " + label + "  ";
        const int width = canvas.columns(text);
        const int x = canvas.width() / 2 + static_cast<int>(std::lround(away * static_cast<float>(spacing))) - width / 2;
        if (x < 0 || x + width > canvas.width()) continue;
        canvas.put(x, top, text, isCentred ? Ink::ChipCentred : Ink::Chip, isCentred);
        canvas.setHit(x, top, width, 1, {Hit::Kind::Snap, view.name(), static_cast<int>(i)});
    }
}

// ---------------------------------------------------------------------------------------------
// The help panels of the tutorial: the live ones, as cards.

namespace {

// The help panels lie on top of one another, and the game leaves the previous step's panel
// active under the current one: only the last live one is seen, as in the window.
const UiObject* shownHelpPanel(const UiObject& helpPanels) {
    const UiObject* shown = nullptr;
    for (const auto& panel : helpPanels.children())
        if (panel->active() && !ownText(*panel).empty()) shown = panel.get();
    return shown;
}

}  // namespace

int helpHeight(const UiObject& helpPanels) {
    const UiObject* panel = shownHelpPanel(helpPanels);
    return panel ? static_cast<int>(splitLines(ownText(*panel)).size()) : 0;
}

void drawHelp(CellCanvas& canvas, const UiObject& helpPanels, int top) {
    const UiObject* panel = shownHelpPanel(helpPanels);
    if (!panel) return;
    const std::vector<std::string> lines = splitLines(ownText(*panel));
    int width = 0;
    for (const std::string& line : lines) width = std::max(width, canvas.columns(line) + 4);
    int y = top;
    for (const std::string& line : lines) canvas.put(centredLeft(canvas, width), y++, padCentre(line, width, canvas), Ink::Card);
}

}  // namespace kestrum::tty
