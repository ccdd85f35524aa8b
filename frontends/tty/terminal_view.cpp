#include "frontends/tty/terminal_view.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "frontends/tty/text.h"
#include "frontends/tty/view_parts.h"
#include "platform/commands.h"
#include "screens/common/texts.h"

namespace kestrum::tty {

namespace {

enum class Part { Labels, Selector, Grid, Help, Keyboard };

// A Labels block holds every node that shares its line; any other block holds exactly one node.
// The height `y` is in scene units and serves only for ordering: terminal rows are worked out when
// drawing.
struct Block {
    Part part;
    float y;  // canvas centre, for the order top to bottom
    std::vector<int> nodes;
};

struct Arrangement {
    std::vector<Block> blocks;
    std::vector<int> overlays;  // draw order: the last is on top
    bool hasGrid = false, hasKeyboard = false, hasSelector = false;
};

// The screen's parts by role, top to bottom; what is text or a control on its own makes the lines
// of labels.
Arrangement arrange(const Scene& scene) {
    Arrangement out;
    std::vector<int> labelled;
    std::function<void(int)> visit = [&](int node) {
        for (int child : scene.children(node)) {
            const SceneNode& c = nodeAt(scene, child);
            if (isOverlay(c.role)) {
                out.overlays.push_back(child);
            } else if (c.role == Role::Grid) {
                if (gridHeight(scene, child, false) > 0)
                    out.blocks.push_back({Part::Grid, c.centreY, {child}}), out.hasGrid = true;
            } else if (c.role == Role::Keyboard) {
                if (keyboardHeight(scene, child, false) > 0)
                    out.blocks.push_back({Part::Keyboard, c.centreY, {child}}), out.hasKeyboard = true;
            } else if (c.role == Role::Selector) {
                out.blocks.push_back({Part::Selector, c.centreY, {child}}), out.hasSelector = true;
                // Controls that belong to the selector without being its items (the reset button).
                for (int extra : scene.children(child))
                    if (!nodeAt(scene, extra).label().empty()) labelled.push_back(extra);
            } else if (c.role == Role::HelpPanels) {
                if (helpHeight(scene, child) > 0) out.blocks.push_back({Part::Help, c.centreY, {child}});
            } else {
                if (!c.label().empty()) labelled.push_back(child);
                visit(child);
            }
        }
    };
    visit(-1);
    // Under a panel the screen's notice is drawn in the panel's top border (below), not in its
    // own place, which the dimmed screen would show as a second copy.
    if (!out.overlays.empty())
        std::erase_if(labelled, [&](int node) { return nodeAt(scene, node).role == Role::Notice; });

    // Labels at one height share a line, left to right.
    auto y = [&](int node) { return nodeAt(scene, node).centreY; };
    std::stable_sort(labelled.begin(), labelled.end(), [&](int a, int b) { return y(a) < y(b); });
    for (int node : labelled) {
        if (out.blocks.empty() || out.blocks.back().part != Part::Labels || out.blocks.back().y != y(node))
            out.blocks.push_back({Part::Labels, y(node), {}});
        out.blocks.back().nodes.push_back(node);
    }
    std::stable_sort(out.blocks.begin(), out.blocks.end(),
                     [](const Block& a, const Block& b) { return a.y < b.y; });
    return out;
}

// The tallest label sets the height of the whole line. A pressable control counts as one row, as
// drawLabels gives it a single segment, and the minimum is one row.
int labelsHeight(const Scene& scene, const Block& block) {
    int lines = 1;
    for (int node : block.nodes)
        if (!nodeAt(scene, node).pressable)
            lines = std::max(lines, static_cast<int>(splitLines(nodeAt(scene, node).label()).size()));
    return lines;
}

// Places each label at the same share of the width as on the scene's canvas. With 80 columns, a
// label 10 wide whose centre is halfway across gets centre 40, starts at column 35 and leaves
// column 46 as the first free one.
void drawLabels(CellCanvas& canvas, const Scene& scene, const Block& block, int top, bool colour) {
    std::vector<int> row = block.nodes;
    std::stable_sort(row.begin(), row.end(),
                     [&](int a, int b) { return nodeAt(scene, a).centreX < nodeAt(scene, b).centreX; });
    int freeFrom = 0;
    for (int node : row) {
        const SceneNode& o = nodeAt(scene, node);
        std::vector<Segment> lines;
        if (o.pressable) {
            lines.push_back(controlSegment(o, colour));
        } else {
            const bool title = o.role == Role::Title;
            for (const std::string& line : splitLines(o.label()))
                lines.push_back({line, title ? Ink::Title : Ink::Text, title});
        }
        int width = 0;
        for (const Segment& s : lines) width = std::max(width, canvas.columns(s.text));
        const float share = o.centreX / scene.canvasWidth;
        const int centre = static_cast<int>(std::lround(share * static_cast<float>(canvas.width())));
        // The clamp keeps a label within the canvas, but the end of the previous label has the
        // last word, so that neighbours never cover each other.
        const int x =
            std::max(std::clamp(centre - width / 2, 0, std::max(canvas.width() - width, 0)), freeFrom);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int y = top + static_cast<int>(i);
            // Each line of a label is centred within the widest one. A pressable control has only
            // one line, so its offset is zero and the hit set at `x` covers exactly the text.
            const int used = canvas.put(x + (width - canvas.columns(lines[i].text)) / 2, y, lines[i].text,
                                        lines[i].ink, lines[i].bold);
            if (lines[i].hit.kind != Hit::Kind::None) canvas.setHit(x, y, used, 1, lines[i].hit);
        }
        freeFrom = x + width + 1;
    }
}

// The layout adds up these heights and then advances by them while drawing, so each must match the
// rows its draw function fills. Only the grid and the keyboard change with `roomy`.
int blockHeight(const Scene& scene, const Block& block, bool roomy) {
    const int node = block.nodes.empty() ? -1 : block.nodes.front();
    switch (block.part) {
        case Part::Labels:
            return labelsHeight(scene, block);
        case Part::Selector:
            return 1;
        case Part::Grid:
            return gridHeight(scene, node, roomy);
        case Part::Help:
            return helpHeight(scene, node);
        case Part::Keyboard:
            return keyboardHeight(scene, node, roomy);
    }
    return 0;
}

// The keys that work now, most useful first, each said as the platform's commands would act on
// it (platform/commands.h); the parts marked optional go first when the line is too long.
std::string keysHelp(const CellCanvas& canvas, const Scene& scene, const ViewOptions& options) {
    if (options.quitQuestion) return texts::kKeysQuitQuestion;
    if (!options.notice.empty()) return texts::kKeysCloseNotice;
    struct HelpPart {
        std::string text;
        bool optional = false;
    };
    using Does = Plan::Does;
    using Kind = Command::Kind;
    std::vector<HelpPart> parts;
    const auto does = [&](Kind kind) { return plan(scene, Command::key(kind)); };
    const Plan enter = does(Kind::Enter), escape = does(Kind::Escape), erase = does(Kind::Backspace);
    const Plan left = does(Kind::Left), right = does(Kind::Right), tab = does(Kind::Tab);
    bool types = false, typesQ = false;
    std::vector<HelpPart> shortcuts;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const Plan p = plan(scene, Command::typed(letter));
        if (p.does == Does::Type) types = true, typesQ = typesQ || letter == 'Q';
        if (p.does == Does::PressShortcut)
            shortcuts.push_back(
                {texts::fill(texts::kKeyShortcut,
                             {{"key", std::string(1, letter)}, {"does", nodeAt(scene, p.node).label()}})});
    }
    const bool focused = enter.does == Does::PressFocused;
    // With the ring on a control, its shortcut letters give way first: the ring reaches them too.
    if (focused)
        for (HelpPart& s : shortcuts) s.optional = true;
    if (focused) {
        const std::string name = controlLine(nodeAt(scene, enter.node));
        parts = {
            {texts::kKeysMoveRing},
            {texts::fill(texts::kKeysPressRinged, {{"does", name.empty() ? texts::kPressNameless : name}})}};
    }
    if (types) parts.push_back({texts::kKeysType, true});
    parts.insert(parts.end(), shortcuts.begin(), shortcuts.end());
    if (enter.does == Does::Validate) parts.push_back({texts::kKeysValidate, focused});
    if (erase.does == Does::Erase) parts.push_back({texts::kKeysErase, focused});
    if (left.does == Does::TurnPage || right.does == Does::TurnPage) parts.push_back({texts::kKeysTurnPage});
    if (left.does == Does::Size) parts.push_back({texts::kKeysSize, focused});
    if (does(Kind::Down).does == Does::PressShortcut) parts.push_back({texts::kKeysScrollList});
    if (escape.does == Does::SkipPages) parts.push_back({texts::kKeysSkipRules});
    if (escape.does == Does::Close)
        parts.push_back({enter.does == Does::Close ? texts::kKeysCloseEither : texts::kKeysClose});
    if (tab.does == Does::MoveFocus && !focused) parts.push_back({texts::kKeysRing});
    if (escape.does == Does::PressShortcut)
        parts.push_back(
            {texts::fill(texts::kKeysEscapeShortcut, {{"does", nodeAt(scene, escape.node).label()}}),
             focused});
    if (escape.does == Does::FrontEnd)
        parts.push_back({typesQ ? texts::kKeysQuit : texts::kKeysQuitOrQ, focused});
    auto join = [&] {
        std::string line;
        for (const HelpPart& p : parts) line += (line.empty() ? "" : "   ") + p.text;
        return line;
    };
    std::string line = join();
    while (canvas.columns(line) > canvas.width()) {
        auto optional =
            std::find_if(parts.begin(), parts.end(), [](const HelpPart& p) { return p.optional; });
        if (optional == parts.end()) break;
        parts.erase(optional);
        line = join();
    }
    return line;
}

// The focus ring: the focused control's cells in reverse, between marks where there is room (the
// focus never rests on an overlay itself, only on what it holds).
void drawFocusRing(CellCanvas& canvas, const Scene& scene, int focused) {
    // The ring is located by scanning the hits on the canvas, not by computing the layout again,
    // so it works for any control already drawn, in a block or in a panel.
    const SceneNode& node = nodeAt(scene, focused);
    // A selector item is drawn as a click on its selector that centres it.
    const int selector = scene.scrollViewOf(focused);
    // A plain control matches by its handle. A selector item has to match twice: the hit must
    // target its selector, and the hit's index in the selector's item list must lead to the
    // focused node. The index is checked against the list before use.
    auto isFocused = [&](const Hit& h) {
        if (h.kind == Hit::Kind::Press) return h.target == node.handle;
        if (h.kind != Hit::Kind::Snap || selector < 0 || h.target != nodeAt(scene, selector).handle)
            return false;
        const std::vector<int>& items = nodeAt(scene, selector).items;
        return h.item >= 0 && static_cast<std::size_t>(h.item) < items.size() &&
               items[static_cast<std::size_t>(h.item)] == focused;
    };
    const bool u = canvas.unicode();
    for (int y = 0; y < canvas.height(); ++y) {
        // On each row the ring runs from the first matching cell to the last, including any cells
        // between them. Rows without a match are skipped, so a control several rows high gets its
        // marks on each of them.
        int first = -1, last = -1;
        for (int x = 0; x < canvas.width(); ++x)
            if (isFocused(canvas.hitAt(x, y))) first = first < 0 ? x : first, last = x;
        if (first < 0) continue;
        for (int x = first; x <= last; ++x) canvas.cell(x, y).focus = true;
        // A mark is put only on a blank cell inside the canvas, so it never overwrites a
        // neighbour's text.
        if (first > 0 && canvas.at(first - 1, y).ch == U' ')
            canvas.put(first - 1, y, u ? "▸" : ">", Ink::Title, true);
        if (last + 1 < canvas.width() && canvas.at(last + 1, y).ch == U' ')
            canvas.put(last + 1, y, u ? "◂" : "<", Ink::Title, true);
    }
}

// What the colours of the tiles say, in the words of the layout.
void drawLegend(CellCanvas& canvas, const Scene& scene, int y, bool colour) {
    // The sample tiles come from tileLook, with the scene's own marks, so that the legend shows
    // the same look the function gives for those states.
    SegmentLine line;
    for (ColourState state : {ColourState::Red, ColourState::Yellow, ColourState::Grey}) {
        if (!line.empty()) line.push_back({"     ", Ink::Text});
        const TileLook look = tileLook(state, "A", colour, scene.marks);
        line.push_back({look.text, look.ink});
        line.push_back({" " + std::string(scene.stateWord(state)), Ink::Faint});
    }
    // The segments have different inks and are put one by one, so the total width is needed first
    // to centre them as one line.
    int width = 0;
    for (const Segment& s : line) width += canvas.columns(s.text);
    int x = (canvas.width() - width) / 2;
    for (const Segment& s : line) x += canvas.put(x, y, s.text, s.ink, s.bold);
}

// Cuts a line into pieces of at most `columns` (an address has no spaces to break at).
std::vector<std::string> wrapColumns(const std::string& line, int columns) {
    // Works on decoded characters and counts columns, so a cut never falls inside a UTF-8
    // sequence. A line of 170 single-column characters cut at 70 gives pieces of 70, 70 and 30.
    std::vector<std::string> pieces;
    std::u32string piece;
    int used = 0;
    for (char32_t c : decodeUtf8(line)) {
        // Without the check for an empty piece, a character wider than the limit would first push
        // out an empty line.
        if (used + columnsOf(c) > columns && !piece.empty()) {
            pieces.push_back(encodeUtf8(piece));
            piece.clear();
            used = 0;
        }
        piece.push_back(c);
        used += columnsOf(c);
    }
    // The last piece is added even when empty, so a blank line in a notice stays a blank line.
    pieces.push_back(encodeUtf8(piece));
    return pieces;
}

// `text` in lines of at most `width` columns, broken between words (a word longer than the line
// is cut).
std::vector<std::string> wrapped(const CellCanvas& canvas, const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        const std::string longer = line.empty() ? word : line + " " + word;
        if (canvas.columns(longer) <= width || line.empty()) {
            line = longer;
        } else {
            lines.push_back(line);
            line = word;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// What the game needs, broken to the terminal's width, and the size it has when there is room;
// centred. At 10 × 5 the need still reads whole.
void drawTooSmall(CellCanvas& canvas) {
    const std::string need = texts::fill(texts::kTerminalTooSmall, {{"columns", std::to_string(kMinColumns)},
                                                                    {"lines", std::to_string(kMinLines)}});
    const std::string now = texts::fill(texts::kTerminalSize, {{"columns", std::to_string(canvas.width())},
                                                               {"lines", std::to_string(canvas.height())}});
    const std::vector<std::string> needLines = wrapped(canvas, need, canvas.width());
    std::vector<std::string> nowLines = wrapped(canvas, now, canvas.width());
    if (needLines.size() + nowLines.size() > static_cast<std::size_t>(canvas.height())) nowLines.clear();
    const int count = static_cast<int>(needLines.size() + nowLines.size());
    int y = std::max((canvas.height() - count) / 2, 0);
    for (const std::string& line : needLines)
        canvas.put(std::max((canvas.width() - canvas.columns(line)) / 2, 0), y++, line, Ink::Title, true);
    for (const std::string& line : nowLines)
        canvas.put(std::max((canvas.width() - canvas.columns(line)) / 2, 0), y++, line, Ink::Faint);
}

}  // namespace

CellCanvas drawScreen(const Scene& scene, const ViewOptions& options) {
    CellCanvas canvas(options.width, options.height, options.unicode);
    // Too small in either direction is enough: the scene is then not laid out at all, and the
    // message is the whole drawing.
    if (options.width < kMinColumns || options.height < kMinLines) {
        drawTooSmall(canvas);
        return canvas;
    }
    const Arrangement parts = arrange(scene);

    // The roomiest arrangement that fits above the two footer lines, centred in the space left.
    const int room = canvas.height() - 2;
    bool roomy = true, gaps = true;
    // Consecutive lines of labels read as one text, so no blank row is ever counted or drawn
    // between them. Both the sum and the drawing loop must ask this same question.
    auto twoLabelLines = [&](std::size_t i) {
        return i > 0 && parts.blocks[i].part == Part::Labels && parts.blocks[i - 1].part == Part::Labels;
    };
    auto total = [&](bool roomyRows, bool gapsBetween) {
        int sum = 0;
        for (std::size_t i = 0; i < parts.blocks.size(); ++i) {
            sum += blockHeight(scene, parts.blocks[i], roomyRows);
            if (gapsBetween && i > 0 && !twoLabelLines(i)) sum += 1;
        }
        return sum;
    };
    // Blank rows are given up before roomy rows. With 24 lines there is room for 22: if the first
    // try needs 26 and the second 21, the second is kept. The tightest pair stays in force even
    // when it does not fit either.
    for (auto [r, g] : {std::pair{true, true}, {true, false}, {false, true}, {false, false}}) {
        roomy = r, gaps = g;
        if (total(r, g) <= room) break;
    }
    // Half the spare rows go above the blocks; when there are none to spare, drawing starts at row
    // 0.
    int y = std::max((room - total(roomy, gaps)) / 2, 0);
    for (std::size_t i = 0; i < parts.blocks.size(); ++i) {
        const Block& block = parts.blocks[i];
        if (gaps && i > 0 && !twoLabelLines(i)) ++y;
        const int node = block.nodes.front();
        switch (block.part) {
            case Part::Labels:
                drawLabels(canvas, scene, block, y, options.colour);
                break;
            case Part::Selector:
                drawSelector(canvas, scene, node, y);
                break;
            case Part::Grid:
                drawGrid(canvas, scene, node, y, roomy, options.colour);
                break;
            case Part::Help:
                drawHelp(canvas, scene, node, y);
                break;
            case Part::Keyboard:
                drawKeyboard(canvas, scene, node, y, roomy, options.colour);
                break;
        }
        // Uses the same `roomy` as the drawing and the sum, or the following blocks would overlap
        // or drift from the centre.
        y += blockHeight(scene, block, roomy);
    }

    // Only the overlay on top is boxed: a panel opened from another (the analysis from the end
    // panel) replaces it on screen, as it takes all the keys.
    if (!parts.overlays.empty()) {
        // Dimming comes before the panel is drawn, so it affects only the screen behind.
        canvas.dimAll();
        const int top = drawPanel(canvas, scene, parts.overlays.back(), options.colour);
        // The screen's notice is drawn above the panels, as in the window (« Résultat copié »
        // after « Partager » on an end panel): in the box's top border, where it hides nothing.
        for (const SceneNode& n : scene.nodes) {
            if (n.role != Role::Notice || n.label().empty()) continue;
            const std::string line = " " + std::string(n.label()) + " ";
            canvas.put(std::max((canvas.width() - canvas.columns(line)) / 2, 0), top, line, Ink::Title, true);
        }
    }
    // Drawn after the panel, so that the ring follows the hits now on screen. It is left out under
    // a notice or the quit question, which take over the keys.
    if (const int focused = scene.focused(); focused >= 0 && options.notice.empty() && !options.quitQuestion)
        drawFocusRing(canvas, scene, focused);
    std::vector<std::string> notice = options.notice;
    // The question replaces the front-end's notice for this drawing only; the options are left
    // unchanged.
    if (options.quitQuestion) notice = {texts::kQuitQuestion};
    // Dims once more, this time including an open panel. Pieces are ten columns narrower than the
    // canvas, 70 on an 80-column one, which leaves space at the sides for the box.
    if (!notice.empty()) {
        canvas.dimAll();
        std::vector<SegmentLine> lines;
        for (const std::string& line : notice)
            for (const std::string& piece : wrapColumns(line, canvas.width() - 10))
                lines.push_back({Segment{piece}});
        drawBox(canvas, lines, Hit{}, options.colour);
    }

    // The legend of the tiles' marks, while the grid is in view: a box over the screen keeps its
    // bottom border on that line.
    if (parts.hasGrid && parts.overlays.empty() && notice.empty())
        drawLegend(canvas, scene, canvas.height() - 2, options.colour);
    // The help goes on the last row after all the dimming, so it keeps its own ink even under a
    // box. This row and the legend's above it are the two that `room` sets aside.
    const std::string help = keysHelp(canvas, scene, options);
    canvas.put(std::max((canvas.width() - canvas.columns(help)) / 2, 0), canvas.height() - 1, help,
               Ink::Faint);
    return canvas;
}

}  // namespace kestrum::tty
