#pragma once
// The parts of the terminal drawing, each for one role of the live tree.

#include <string>
#include <vector>

#include "frontends/tty/canvas.h"
#include "frontends/tty/terminal_view.h"

namespace kestrum::tty {

struct Segment {
    Segment(std::string text_ = {}, Ink ink_ = Ink::Panel, bool bold_ = false, Hit hit_ = {})
        : text(std::move(text_)), ink(ink_), bold(bold_), hit(std::move(hit_)) {}
    std::string text;
    Ink ink;
    bool bold;
    Hit hit;
};
using SegmentLine = std::vector<Segment>;

// What a tile or key in sprite `sprite` looks like: its ink, and the text around `letter`.
struct TileLook {
    Ink ink;
    std::string text;
};
TileLook tileLook(const std::string& sprite, const std::string& letter, bool colour);

std::vector<std::string> splitLines(const std::string& text);

// Each part has a height in lines (roomy: with a blank line between rows) and draws from `top`.
int gridHeight(const UiObject& grid, bool roomy);
// `cursor` is the tile the next letter fills, or null.
void drawGrid(CellCanvas& canvas, const UiObject& grid, const UiObject* cursor, int top, bool roomy, bool colour);

int keyboardHeight(const UiObject& keyboard, bool roomy);
void drawKeyboard(CellCanvas& canvas, const UiObject& keyboard, int top, bool roomy, bool colour);

void drawSelector(CellCanvas& canvas, const UiTree& tree, const UiObject& view, int top);

int helpHeight(const UiObject& helpPanels);
void drawHelp(CellCanvas& canvas, const UiObject& helpPanels, int top);

// A box centred on the canvas holding the lines, each centred; the cells outside it keep
// `outside` as their click.
void drawBox(CellCanvas& canvas, const std::vector<SegmentLine>& lines, const Hit& outside);
void drawPanel(CellCanvas& canvas, const Layout& layout, const UiObject& panel, bool colour);

// A control as the terminal shows it: "[ Partager ]" without colour, " Partager " on its ink.
Segment controlSegment(const UiObject& control, bool colour);

}  // namespace kestrum::tty
