#pragma once
// The parts of the terminal drawing, each for one role of the scene.

#include <optional>
#include <string>
#include <vector>

#include "frontends/tty/canvas.h"
#include "platform/scene_view.h"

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

// What a tile or key in colour state `state` (none for a wide key) looks like: its ink, and the
// text around `letter`.
struct TileLook {
    Ink ink;
    std::string text;
};
TileLook tileLook(std::optional<ColourState> state, const std::string& letter, bool colour,
                  bool marks = false);

std::vector<std::string> splitLines(std::string_view text);

const SceneNode& nodeAt(const Scene& scene, int node);
Hit pressOf(const SceneNode& node);

// Each part has a height in lines (roomy: with a blank line between rows) and draws from `top`.
int gridHeight(const Scene& scene, int grid, bool roomy);
void drawGrid(CellCanvas& canvas, const Scene& scene, int grid, int top, bool roomy, bool colour);

int keyboardHeight(const Scene& scene, int keyboard, bool roomy);
void drawKeyboard(CellCanvas& canvas, const Scene& scene, int keyboard, int top, bool roomy, bool colour);

void drawSelector(CellCanvas& canvas, const Scene& scene, int selector, int top);

int helpHeight(const Scene& scene, int helpPanels);
void drawHelp(CellCanvas& canvas, const Scene& scene, int helpPanels, int top);

// A box centred on the canvas holding the lines, each centred; the cells outside it keep
// `outside` as their click.
// A box centred on the screen; with `topFraction` (0 to 1, the top of a panel that leaves the
// screen in view) its top sits that far down instead, as far as the box fits above the keys' lines.
// The lines beside the box lose the words it cuts at its borders, and without `colour` all that
// they hold.
// Returns the line of its top border.
int drawBox(CellCanvas& canvas, const std::vector<SegmentLine>& lines, const Hit& outside, bool colour,
            std::optional<float> topFraction = std::nullopt);
int drawPanel(CellCanvas& canvas, const Scene& scene, int panel, bool colour);

// A control as the terminal shows it: "[ Partager ]" without colour, " Partager " on its ink.
Segment controlSegment(const SceneNode& control, bool colour);
// A control's label on one line: the lines of a label drawn on several (a past day and its state)
// joined by a dash.
std::string controlLine(const SceneNode& control);

}  // namespace kestrum::tty
