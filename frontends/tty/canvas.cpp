/*
 * Keeps a grid of drawn cells and a parallel grid of numbers that lead to click actions. Later
 * calls overwrite earlier ones, so their order decides what shows and what a click hits. put() and
 * fill() store fresh cells, so dimAll() affects only what was drawn before it.
 */
#include "frontends/tty/canvas.h"

#include <algorithm>

#include "frontends/tty/text.h"

namespace kestrum::tty {

// Negative sizes become 0, giving an empty grid. hitIndex_ takes its size from cells_, which the
// class declares before it.
CellCanvas::CellCanvas(int width, int height, bool unicode)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      unicode_(unicode),
      cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)),
      hitIndex_(cells_.size(), 0) {}

std::u32string CellCanvas::shown(std::string_view text) const {
    std::u32string decoded = decodeUtf8(text);
    if (unicode_) return decoded;
    std::u32string ascii;
    for (char32_t c : decoded)
        for (char a : asciiStandIn(c)) ascii.push_back(static_cast<unsigned char>(a));
    return ascii;
}

int CellCanvas::columns(std::string_view text) const {
    int total = 0;
    for (char32_t c : shown(text)) total += columnsOf(c);
    return total;
}

int CellCanvas::put(int x, int y, std::string_view text, Ink ink, bool bold) {
    int column = x;
    for (char32_t c : shown(text)) {
        const int w = columnsOf(c);
        if (w == 0) continue;
        // The column advances past clipped characters too, so text put at x = -2 shows its third
        // one-column character in column 0. A wide character that would straddle the right edge is
        // dropped whole.
        if (y >= 0 && y < height_ && column >= 0 && column + w <= width_) {
            Cell& cell = cells_[index(column, y)];
            cell = Cell{c, ink, bold, false, false};
            if (w == 2) cells_[index(column + 1, y)] = Cell{U' ', ink, bold, false, true};
        }
        column += w;
    }
    return column - x;
}

void CellCanvas::fill(int x, int y, int w, int h, Ink ink) {
    for (int row = std::max(y, 0); row < std::min(y + h, height_); ++row)
        for (int col = std::max(x, 0); col < std::min(x + w, width_); ++col)
            cells_[index(col, row)] = Cell{U' ', ink};
}

void CellCanvas::setHit(int x, int y, int w, int h, const Hit& hit) {
    // Hit numbers start at 1 and must fit in 16 bits; at the limit a new hit is ignored and its
    // cells keep their previous one.
    if (hits_.size() >= 0xFFFE) return;
    hits_.push_back(hit);
    const auto value = static_cast<std::uint16_t>(hits_.size());
    for (int row = std::max(y, 0); row < std::min(y + h, height_); ++row)
        for (int col = std::max(x, 0); col < std::min(x + w, width_); ++col)
            hitIndex_[index(col, row)] = value;
}

void CellCanvas::dimAll() {
    for (Cell& cell : cells_) cell.dim = true;
}

const Hit& CellCanvas::hitAt(int x, int y) const {
    static const Hit none;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return none;
    const std::uint16_t value = hitIndex_[index(x, y)];
    return value == 0 ? none : hits_[value - 1u];
}

std::string CellCanvas::line(int y) const {
    std::u32string text;
    for (int x = 0; x < width_; ++x) {
        const Cell& cell = at(x, y);
        // Tail cells are skipped, so a wide character appears once.
        if (!cell.tail) text.push_back(cell.ch);
    }
    return encodeUtf8(text);
}

}  // namespace kestrum::tty
