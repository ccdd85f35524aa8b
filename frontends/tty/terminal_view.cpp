#include "frontends/tty/terminal_view.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "frontends/tty/scene.h"
#include "frontends/tty/text.h"
#include "frontends/tty/view_parts.h"
#include "platform/focus.h"
#include "screens/common/names.h"

namespace kestrum::tty {

namespace {

enum class Role { Labels, Selector, Grid, Help, Keyboard };

struct Block {
    Role role;
    float y;  // canvas centre, for the order top to bottom
    std::vector<const UiObject*> objects;
};

struct Scene {
    std::vector<Block> blocks;
    std::vector<const UiObject*> panels;  // tree order: the last is on top
    bool hasGrid = false, hasKeyboard = false, hasSelector = false;
};

Scene readScene(const Layout& layout) {
    Scene scene;
    std::vector<const UiObject*> labelled;
    std::function<void(const UiObject&)> visit = [&](const UiObject& o) {
        for (const auto& child : o.children()) {
            const UiObject& c = *child;
            if (!c.active()) continue;
            const float y = canvasPlace(c).y;
            if (isPanel(layout, c)) {
                scene.panels.push_back(&c);
            } else if (c.name() == names::kGrid) {
                if (gridHeight(c, false) > 0) scene.blocks.push_back({Role::Grid, y, {&c}}), scene.hasGrid = true;
            } else if (c.name() == names::kKeyboard) {
                if (keyboardHeight(c, false) > 0)
                    scene.blocks.push_back({Role::Keyboard, y, {&c}}), scene.hasKeyboard = true;
            } else if (c.scroll) {
                scene.blocks.push_back({Role::Selector, y, {&c}}), scene.hasSelector = true;
                // Controls that belong to the view without being its items (the reset button).
                for (const auto& extra : c.children())
                    if (extra->active() && extra->name() != c.scroll->content && !ownText(*extra).empty())
                        labelled.push_back(extra.get());
            } else if (c.name() == names::kHelpPanels) {
                if (helpHeight(c) > 0) scene.blocks.push_back({Role::Help, y, {&c}});
            } else {
                if (!ownText(c).empty()) labelled.push_back(&c);
                visit(c);
            }
        }
    };
    visit(layout.tree->root());

    // Labels whose centres are close in height share a line, left to right.
    std::stable_sort(labelled.begin(), labelled.end(),
                     [](const UiObject* a, const UiObject* b) { return canvasPlace(*a).y < canvasPlace(*b).y; });
    for (const UiObject* o : labelled) {
        const float y = canvasPlace(*o).y;
        if (scene.blocks.empty() || scene.blocks.back().role != Role::Labels || y - scene.blocks.back().y > 40)
            scene.blocks.push_back({Role::Labels, y, {}});
        scene.blocks.back().objects.push_back(o);
    }
    std::stable_sort(scene.blocks.begin(), scene.blocks.end(), [](const Block& a, const Block& b) { return a.y < b.y; });
    return scene;
}

int labelsHeight(const Block& block) {
    int lines = 1;
    for (const UiObject* o : block.objects)
        if (!isControl(*o)) lines = std::max(lines, static_cast<int>(splitLines(ownText(*o)).size()));
    return lines;
}

void drawLabels(CellCanvas& canvas, const Layout& layout, const Block& block, int top, bool colour) {
    std::vector<const UiObject*> row = block.objects;
    std::stable_sort(row.begin(), row.end(),
                     [](const UiObject* a, const UiObject* b) { return canvasPlace(*a).x < canvasPlace(*b).x; });
    int freeFrom = 0;
    for (const UiObject* o : row) {
        std::vector<Segment> lines;
        if (isControl(*o)) {
            lines.push_back(controlSegment(*o, colour));
        } else {
            const bool big = o->text->fontSize >= 60;
            for (const std::string& line : splitLines(ownText(*o))) lines.push_back({line, big ? Ink::Title : Ink::Text, big});
        }
        int width = 0;
        for (const Segment& s : lines) width = std::max(width, canvas.columns(s.text));
        const float share = canvasPlace(*o).x / layout.canvasWidth + 0.5f;
        const int centre = static_cast<int>(std::lround(share * static_cast<float>(canvas.width())));
        const int x = std::max(std::clamp(centre - width / 2, 0, std::max(canvas.width() - width, 0)), freeFrom);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int y = top + static_cast<int>(i);
            const int used = canvas.put(x + (width - canvas.columns(lines[i].text)) / 2, y, lines[i].text, lines[i].ink,
                                        lines[i].bold);
            if (lines[i].hit.kind != Hit::Kind::None) canvas.setHit(x, y, used, 1, lines[i].hit);
        }
        freeFrom = x + width + 1;
    }
}

int blockHeight(const Block& block, bool roomy) {
    switch (block.role) {
        case Role::Labels: return labelsHeight(block);
        case Role::Selector: return 1;
        case Role::Grid: return gridHeight(*block.objects.front(), roomy);
        case Role::Help: return helpHeight(*block.objects.front());
        case Role::Keyboard: return keyboardHeight(*block.objects.front(), roomy);
    }
    return 0;
}

// The keys that work now, most useful first; the parts marked optional go first when the line is
// too long for the terminal.
std::string keysHelp(const CellCanvas& canvas, const Layout& layout, const Scene& scene, const ViewOptions& options) {
    if (options.quitQuestion) return "o : quitter   n ou Échap : continuer";
    if (!options.notice.empty()) return "Entrée ou Échap : fermer ce message";
    struct Part {
        std::string text;
        bool optional = false;
    };
    std::vector<Part> parts;
    const bool focusable = !focusOrder(layout).empty();
    if (const UiObject* focused = currentFocus(layout)) {
        const std::string name = ownText(*focused);
        parts = {{"Tab, ⇧Tab : choisir"},
                 {"Entrée ou Espace : " + (name.empty() || focused == topPanel(layout) ? std::string("appuyer") : name)}};
        if (scene.hasKeyboard && !topPanel(layout)) parts.push_back({"Lettres : taper", true});
    } else if (const UiObject* panel = topPanel(layout)) {
        if (panel->scroll) {
            parts = {{"← → : page"}, {"Entrée : suite"}, {"Échap : passer les règles"}};
        } else {
            parts = {{"Entrée ou Échap : fermer"}};
        }
        if (focusable) parts.push_back({"Tab : boutons"});
    } else {
        if (scene.hasKeyboard) parts = {{"Lettres : taper", true}, {"Entrée : OK"}, {"⌫ : effacer"}};
        if (scene.hasSelector) parts.push_back({"← → : taille"});
        if (focusable) parts.push_back({"Tab : boutons"});
        parts.push_back({scene.hasKeyboard ? "Échap : quitter" : "q ou Échap : quitter"});
    }
    auto join = [&] {
        std::string line;
        for (const Part& p : parts) line += (line.empty() ? "" : "   ") + p.text;
        return line;
    };
    std::string line = join();
    while (canvas.columns(line) > canvas.width()) {
        auto optional = std::find_if(parts.begin(), parts.end(), [](const Part& p) { return p.optional; });
        if (optional == parts.end()) break;
        parts.erase(optional);
        line = join();
    }
    return line;
}

// The focus ring: the focused control's cells in reverse, between marks where there is room; a
// focused panel has its box drawn so.
void drawFocusRing(CellCanvas& canvas, const Layout& layout, const UiObject& focused) {
    if (&focused == topPanel(layout)) {
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (Cell& c = canvas.cell(x, y); c.ink == Ink::Border && !c.dim) c.focus = true;
        return;
    }
    const FocusAction action = focusAction(layout, focused);
    auto isFocused = [&](const Hit& h) {
        switch (action.kind) {
            case FocusAction::Kind::Press: return h.kind == Hit::Kind::Press && h.name == action.name;
            case FocusAction::Kind::Snap: return h.kind == Hit::Kind::Snap && h.name == action.name && h.item == action.item;
            case FocusAction::Kind::None: return false;
        }
        return false;
    };
    const bool u = canvas.unicode();
    for (int y = 0; y < canvas.height(); ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < canvas.width(); ++x)
            if (isFocused(canvas.hitAt(x, y))) first = first < 0 ? x : first, last = x;
        if (first < 0) continue;
        for (int x = first; x <= last; ++x) canvas.cell(x, y).focus = true;
        if (first > 0 && canvas.at(first - 1, y).ch == U' ') canvas.put(first - 1, y, u ? "▸" : ">", Ink::Title, true);
        if (last + 1 < canvas.width() && canvas.at(last + 1, y).ch == U' ')
            canvas.put(last + 1, y, u ? "◂" : "<", Ink::Title, true);
    }
}

void drawLegend(CellCanvas& canvas, int y, bool colour) {
    const std::pair<const char*, const char*> states[] = {
        {names::kImgRed, "bien placée"}, {names::kImgYellow, "ailleurs dans le mot"}, {names::kImgGrey, "absente"}};
    SegmentLine line;
    for (const auto& [sprite, meaning] : states) {
        if (!line.empty()) line.push_back({"     ", Ink::Text});
        const TileLook look = tileLook(sprite, "A", colour);
        line.push_back({look.text, look.ink});
        line.push_back({std::string(" ") + meaning, Ink::Faint});
    }
    int width = 0;
    for (const Segment& s : line) width += canvas.columns(s.text);
    int x = (canvas.width() - width) / 2;
    for (const Segment& s : line) x += canvas.put(x, y, s.text, s.ink, s.bold);
}

// Cuts a line into pieces of at most `columns` (an address has no spaces to break at).
std::vector<std::string> wrapColumns(const std::string& line, int columns) {
    std::vector<std::string> pieces;
    std::u32string piece;
    int used = 0;
    for (char32_t c : decodeUtf8(line)) {
        if (used + columnsOf(c) > columns && !piece.empty()) {
            pieces.push_back(encodeUtf8(piece));
            piece.clear();
            used = 0;
        }
        piece.push_back(c);
        used += columnsOf(c);
    }
    pieces.push_back(encodeUtf8(piece));
    return pieces;
}

void drawTooSmall(CellCanvas& canvas) {
    const std::string need = "Agrandis le terminal : " + std::to_string(kMinColumns) + " × " +
                             std::to_string(kMinLines) + " au moins";
    const std::string now = "(il fait " + std::to_string(canvas.width()) + " × " + std::to_string(canvas.height()) + ")";
    const int y = canvas.height() / 2 - 1;
    canvas.put(std::max((canvas.width() - canvas.columns(need)) / 2, 0), y, need, Ink::Title, true);
    canvas.put(std::max((canvas.width() - canvas.columns(now)) / 2, 0), y + 1, now, Ink::Faint);
}

}  // namespace

CellCanvas drawScreen(const Layout& layout, const ViewOptions& options) {
    CellCanvas canvas(options.width, options.height, options.unicode);
    if (options.width < kMinColumns || options.height < kMinLines) {
        drawTooSmall(canvas);
        return canvas;
    }
    if (!layout.tree) return canvas;
    const Scene scene = readScene(layout);

    // The roomiest arrangement that fits above the two footer lines, centred in the space left.
    const int room = canvas.height() - 2;
    bool roomy = true, gaps = true;
    auto total = [&](bool roomyRows, bool gapsBetween) {
        int sum = 0;
        for (std::size_t i = 0; i < scene.blocks.size(); ++i) {
            sum += blockHeight(scene.blocks[i], roomyRows);
            const bool twoLabelLines = i > 0 && scene.blocks[i].role == Role::Labels && scene.blocks[i - 1].role == Role::Labels;
            if (gapsBetween && i > 0 && !twoLabelLines) sum += 1;
        }
        return sum;
    };
    for (auto [r, g] : {std::pair{true, true}, {true, false}, {false, true}, {false, false}}) {
        roomy = r, gaps = g;
        if (total(r, g) <= room) break;
    }
    int y = std::max((room - total(roomy, gaps)) / 2, 0);
    for (std::size_t i = 0; i < scene.blocks.size(); ++i) {
        const Block& block = scene.blocks[i];
        const bool twoLabelLines = i > 0 && block.role == Role::Labels && scene.blocks[i - 1].role == Role::Labels;
        if (gaps && i > 0 && !twoLabelLines) ++y;
        const UiObject& object = *block.objects.front();
        switch (block.role) {
            case Role::Labels: drawLabels(canvas, layout, block, y, options.colour); break;
            case Role::Selector: drawSelector(canvas, *layout.tree, object, y); break;
            case Role::Grid: drawGrid(canvas, object, layout.tree->typingCursor(), y, roomy, options.colour); break;
            case Role::Help: drawHelp(canvas, object, y); break;
            case Role::Keyboard: drawKeyboard(canvas, object, y, roomy, options.colour); break;
        }
        y += blockHeight(block, roomy);
    }

    for (const UiObject* panel : scene.panels) {
        canvas.dimAll();
        drawPanel(canvas, layout, *panel, options.colour);
    }
    if (const UiObject* focused = currentFocus(layout); focused && options.notice.empty() && !options.quitQuestion)
        drawFocusRing(canvas, layout, *focused);
    std::vector<std::string> notice = options.notice;
    if (options.quitQuestion) notice = {kQuitQuestion};
    if (!notice.empty()) {
        canvas.dimAll();
        std::vector<SegmentLine> lines;
        for (const std::string& line : notice)
            for (const std::string& piece : wrapColumns(line, canvas.width() - 10)) lines.push_back({Segment{piece}});
        drawBox(canvas, lines, Hit{});
    }

    if (scene.hasGrid) drawLegend(canvas, canvas.height() - 2, options.colour);
    const std::string help = keysHelp(canvas, layout, scene, options);
    canvas.put((canvas.width() - canvas.columns(help)) / 2, canvas.height() - 1, help, Ink::Faint);
    return canvas;
}

}  // namespace kestrum::tty
