#pragma once
// A screenful of terminal cells, drawn by the view and copied to the terminal by the front-end:
// each cell holds one character and the ink it is drawn in, and the action a click on it takes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui.h"

namespace kestrum::tty {

// What a cell shows, independent of how the terminal renders it (colour pair or attribute).
enum class Ink : std::uint8_t {
    Text,
    Faint,
    Title,
    TileWhite,
    TileYellow,
    TileRed,
    TileGrey,
    KeyWide,
    Chip,
    ChipCentred,
    Button,
    Card,
    Panel,
    Border,
};
inline constexpr int kInkCount = static_cast<int>(Ink::Border) + 1;

// The palette colours of each ink, foreground then background; null for the terminal's own.
struct InkColours {
    const char* fg;
    const char* bg;
};
inline constexpr InkColours kInkColours[kInkCount] = {
    {nullptr, nullptr},                  // Text
    {"ink_faint", nullptr},              // Faint
    {"ink_light", nullptr},              // Title
    {"ink_tile_white", "tile_white"},    // TileWhite
    {"ink_tile_yellow", "tile_yellow"},  // TileYellow
    {"ink_tile_red", "tile_red"},        // TileRed
    {"ink_tile_grey", "tile_grey"},      // TileGrey
    {"ink_dark", "key_wide"},            // KeyWide
    {"ink_accent", nullptr},             // Chip
    {"ink_dark", "ink_accent"},          // ChipCentred
    {"ink_light", "button"},             // Button
    {"ink_dark", "card"},                // Card
    {nullptr, nullptr},                  // Panel
    {"ink_faint", nullptr},              // Border
};

// The ink drawn on the palette colour `fill`: the one whose background it is, else `otherwise`.
inline Ink inkOnFill(std::string_view fill, Ink otherwise) {
    for (int i = 0; i < kInkCount; ++i)
        if (kInkColours[i].bg && fill == kInkColours[i].bg) return static_cast<Ink>(i);
    return otherwise;
}

struct Cell {
    char32_t ch = U' ';
    Ink ink = Ink::Text;
    bool bold = false;
    bool dim = false;        // under a panel
    bool tail = false;       // second column of a wide character
    bool focus = false;      // under the focus ring
    bool underline = false;  // the typing cursor
};

// A click on a cell presses a live object, or brings an item of a scroll view to the centre. The
// target is a handle: a click on a screen that has been replaced since it was drawn does nothing.
struct Hit {
    enum class Kind { None, Press, Snap };
    Kind kind = Kind::None;
    UiHandle target;  // object to press, or the scroll view
    int item = 0;
};

class CellCanvas {
public:
    CellCanvas(int width, int height, bool unicode);

    int width() const { return width_; }
    int height() const { return height_; }
    bool unicode() const { return unicode_; }

    // Writes UTF-8 text from column x of line y (spelt in ASCII when the terminal is not UTF-8);
    // cells outside the canvas are dropped. Returns the columns the text takes.
    int put(int x, int y, std::string_view text, Ink ink, bool bold = false);
    void fill(int x, int y, int w, int h, Ink ink);
    void setHit(int x, int y, int w, int h, const Hit& hit);
    // Puts everything drawn so far under a panel.
    void dimAll();
    Cell& cell(int x, int y) { return cells_[index(x, y)]; }

    // Columns the UTF-8 text takes on this canvas.
    int columns(std::string_view text) const;

    const Cell& at(int x, int y) const { return cells_[index(x, y)]; }
    const Hit& hitAt(int x, int y) const;
    // The characters of line y as UTF-8, for tests and text captures.
    std::string line(int y) const;

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    std::u32string shown(std::string_view text) const;

    int width_, height_;
    bool unicode_;
    std::vector<Cell> cells_;
    std::vector<std::uint16_t> hitIndex_;  // 0: no hit, else 1 + index in hits_
    std::vector<Hit> hits_;
};

}  // namespace kestrum::tty
