// The overlays (end panels, advertisement, rules carousel) and notices, boxed over the screen
// they cover.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "frontends/tty/text.h"
#include "frontends/tty/view_parts.h"

namespace kestrum::tty {

std::string controlLine(const SceneNode& control) {
    std::string label(control.label());
    for (std::size_t at = label.find('\n'); at != std::string::npos; at = label.find('\n', at))
        label.replace(at, 1, " — ");
    return label;
}

Segment controlSegment(const SceneNode& control, bool colour) {
    const std::string label = controlLine(control);
    // A control keeps the colour it is filled with where an ink has it (the green buttons); the
    // others are chips. One greyed out for now (« Mode difficile » while a grid is under way) is
    // faint and not bold.
    const bool greyed = control.text && control.text->colourName == "ink_muted";
    const Ink ink = greyed ? Ink::Faint : inkOnFill(control.fillColour, Ink::Chip);
    return {colour ? " " + label + " " : "[ " + label + " ]", ink, !greyed, pressOf(control)};
}

namespace {

bool blank(const SegmentLine& line) {
    return std::all_of(line.begin(), line.end(), [](const Segment& s) {
        return s.hit.kind == Hit::Kind::None && s.text.find_first_not_of(' ') == std::string::npos;
    });
}

bool pressable(const SegmentLine& line) {
    return std::any_of(line.begin(), line.end(),
                       [](const Segment& s) { return s.hit.kind != Hit::Kind::None; });
}

// Lines too many for `room` lose their blank lines: first those between two controls (the
// choices of one group close up), then those between a heading and its first control, then the
// others; what still does not fit is cut at the bottom.
std::vector<SegmentLine> squeezed(std::vector<SegmentLine> lines, int room) {
    enum class Gap { BetweenControls, UnderHeading, Any };
    for (Gap gap : {Gap::BetweenControls, Gap::UnderHeading, Gap::Any}) {
        for (std::size_t i = lines.size(); i-- > 1 && static_cast<int>(lines.size()) > room;) {
            if (i + 1 >= lines.size() || !blank(lines[i])) continue;
            const bool before = pressable(lines[i - 1]), after = pressable(lines[i + 1]);
            if (gap == Gap::BetweenControls && !(before && after)) continue;
            if (gap == Gap::UnderHeading && (before || !after || blank(lines[i - 1]))) continue;
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return lines;
}

// What the box leaves beside it on its lines: a text it cuts at either border goes (« ettres »
// of « 8 lettres », « Rés » of « Résultat » read as words of their own); without colour, where
// nothing shows that the screen beneath is dimmed, the whole of those lines goes, and all under
// the box (a help line of the step before, « [ Partager ] »), so that nothing beneath looks live.
// What is above it stays: the rows played, over an end panel.
void clearBeside(CellCanvas& canvas, int left, int top, int width, int height, bool colour) {
    auto plain = [](const Cell& c) { return c.ch == U' ' && !kInkColours[static_cast<int>(c.ink)].bg; };
    auto clear = [&](int x, int y) {
        Cell& c = canvas.cell(x, y);
        c = Cell{};
        c.dim = true;
    };
    const int bottom = colour ? top + height : canvas.height();
    for (int y = std::max(top, 0); y < std::min(bottom, canvas.height()); ++y) {
        if (!colour) {
            for (int x = 0; x < canvas.width(); ++x)
                if (x < left || x >= left + width || y >= top + height) clear(x, y);
            continue;
        }
        // The words of one text are a space apart; two spaces end it.
        auto ends = [&](int x, int step) {
            const int next = x + step;
            return plain(canvas.at(x, y)) &&
                   (next < 0 || next >= canvas.width() || plain(canvas.at(next, y)));
        };
        for (int x = left - 1; x >= 0 && !ends(x, -1); --x) clear(x, y);
        for (int x = left + width; x < canvas.width() && !ends(x, 1); ++x) clear(x, y);
    }
}

}  // namespace

int drawBox(CellCanvas& canvas, const std::vector<SegmentLine>& given, const Hit& outside, bool colour,
            std::optional<float> topFraction) {
    // Two lines at the bottom name the keys; a box has a blank line inside its borders above and
    // below its lines where there is room.
    const int room = canvas.height() - 4;
    const std::vector<SegmentLine> lines =
        static_cast<int>(given.size()) + 2 > room ? squeezed(given, room) : given;
    int inner = 0;
    for (const SegmentLine& line : lines) {
        int w = 0;
        for (const Segment& s : line) w += canvas.columns(s.text);
        inner = std::max(inner, w);
    }
    const int width = std::min(canvas.width() - 2, std::max(inner + 8, 40));
    const int height = std::min(canvas.height() - 2, static_cast<int>(lines.size()) + 4);
    const int left = (canvas.width() - width) / 2;
    int top = (canvas.height() - height) / 2;
    // Two lines at the bottom name the keys.
    if (topFraction)
        top = std::max(
            0, std::min(static_cast<int>(std::lround(*topFraction * static_cast<float>(canvas.height()))),
                        canvas.height() - height - 2));

    canvas.setHit(0, 0, canvas.width(), canvas.height(), outside);
    clearBeside(canvas, left, top, width, height, colour);
    canvas.fill(left, top, width, height, Ink::Panel);
    const bool u = canvas.unicode();
    std::string horizontal;
    for (int i = 0; i < width - 2; ++i) horizontal += u ? "─" : "-";
    canvas.put(left, top, (u ? "┌" : "+") + horizontal + (u ? "┐" : "+"), Ink::Border);
    canvas.put(left, top + height - 1, (u ? "└" : "+") + horizontal + (u ? "┘" : "+"), Ink::Border);
    for (int y = top + 1; y < top + height - 1; ++y) {
        canvas.put(left, y, u ? "│" : "|", Ink::Border);
        canvas.put(left + width - 1, y, u ? "│" : "|", Ink::Border);
    }
    const int first = top + 1 + std::max((height - 2 - static_cast<int>(lines.size())) / 2, 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int w = 0;
        for (const Segment& s : lines[i]) w += canvas.columns(s.text);
        int x = (canvas.width() - w) / 2;
        const int y = first + static_cast<int>(i);
        if (y >= top + height - 1) break;
        for (const Segment& s : lines[i]) {
            const int used = canvas.put(x, y, s.text, s.ink, s.bold);
            if (s.hit.kind != Hit::Kind::None) canvas.setHit(x, y, used, 1, s.hit);
            x += used;
        }
    }
    return top;
}

namespace {

int textColumns(std::string_view text) {
    int columns = 0;
    for (std::size_t i = 0; i < text.size();) columns += columnsOf(decodeUtf8At(text, i));
    return columns;
}

// A page of examples (the colours): each tile at the head of the text beside it, the lines of
// that text under its first one, the whole a block that keeps to the left.
void addExampleLines(std::vector<SegmentLine>& lines, const Scene& scene, int page, bool colour) {
    std::vector<std::pair<const SceneNode*, std::vector<std::string>>> examples;
    int widest = 0;
    for (int child : scene.children(page)) {
        const SceneNode& tile = nodeAt(scene, child);
        if (tile.role != Role::Tile) continue;
        for (int other : scene.children(page)) {
            const SceneNode& text = nodeAt(scene, other);
            if (text.role != Role::Label || std::fabs(text.centreY - tile.centreY) > 1) continue;
            std::vector<std::string> said = splitLines(text.label());
            for (const std::string& line : said) widest = std::max(widest, textColumns(line));
            examples.emplace_back(&tile, std::move(said));
        }
    }
    for (const auto& [tile, said] : examples) {
        if (!lines.empty()) lines.emplace_back();
        const TileLook look = tileLook(tile->colourState, std::string(tile->label()), colour, scene.marks);
        const std::string indent(static_cast<std::size_t>(textColumns(look.text)), ' ');
        for (std::size_t i = 0; i < said.size(); ++i) {
            const std::string padded =
                " " + said[i] + std::string(static_cast<std::size_t>(widest - textColumns(said[i])), ' ');
            lines.push_back({i == 0 ? Segment{look.text, look.ink, true} : Segment{indent}, Segment{padded}});
        }
    }
}

std::vector<SegmentLine> pageLines(const Scene& scene, int page, bool colour) {
    std::vector<SegmentLine> lines;
    for (const std::string& line : splitLines(nodeAt(scene, page).label())) lines.push_back({Segment{line}});
    addExampleLines(lines, scene, page, colour);
    for (int control : scene.controlsUnder(page)) {
        if (nodeAt(scene, control).label().empty()) continue;
        lines.emplace_back();
        lines.push_back({controlSegment(nodeAt(scene, control), colour)});
    }
    return lines;
}

std::vector<SegmentLine> carouselLines(const Scene& scene, const SceneNode& view, bool colour) {
    if (view.items.empty() || view.centredItem < 0) return {};
    // Every page is as tall as the tallest, so the box and its page dots stay put while paging.
    std::size_t tallest = 0;
    for (int page : view.items) tallest = std::max(tallest, pageLines(scene, page, colour).size());
    std::vector<SegmentLine> lines =
        pageLines(scene, view.items[static_cast<std::size_t>(view.centredItem)], colour);
    lines.resize(tallest + 1);
    // The carousel's own controls (the way out, « Suivant »), side by side under every page.
    SegmentLine own;
    for (int control : scene.controlsUnder(static_cast<int>(&view - scene.nodes.data()))) {
        bool onPage = false;
        for (int p = nodeAt(scene, control).parent; p >= 0 && !onPage; p = nodeAt(scene, p).parent)
            onPage = nodeAt(scene, p).role == Role::CarouselPage;
        if (onPage || nodeAt(scene, control).label().empty()) continue;
        if (!own.empty()) own.push_back(Segment{"   "});
        own.push_back(controlSegment(nodeAt(scene, control), colour));
    }
    if (!own.empty()) lines.push_back(std::move(own));
    return lines;
}

}  // namespace

namespace {

// The texts and controls of a panel as lines, top to bottom. Those the layout sets on one level
// (the columns of the record) share a line, side by side in their order across; a gap of more
// than a line's height on the canvas leaves a blank line.
constexpr int kBarCells = 10;  // a bar as wide as its box

int lineColumns(const CellCanvas& canvas, const SegmentLine& line) {
    int w = 0;
    for (const Segment& s : line) w += canvas.columns(s.text);
    return w;
}

std::vector<SegmentLine> stackedLines(const Scene& scene, int panel, bool colour, const CellCanvas& canvas) {
    struct Item {
        float x, y;
        std::vector<SegmentLine> lines;  // the lines of its text
        int parent = -1;                 // tiles: the row they belong to
        bool tiles = false;
    };
    std::vector<Item> items;
    // A bar is a label on a sprite of its own width inside a group of such labels (the record's
    // box of bars); one without its sprite is a count of none, drawn where its bar would begin.
    auto isBarLabel = [](const SceneNode& c) { return !c.pressable && c.role == Role::Label; };
    auto isBar = [&](const SceneNode& c) {
        if (!isBarLabel(c) || c.parent < 0 || nodeAt(scene, c.parent).role != Role::Group) return false;
        const std::span<const int> siblings = scene.children(c.parent);
        return siblings.size() > 1 && std::all_of(siblings.begin(), siblings.end(), [&](int k) {
                   const SceneNode& o = nodeAt(scene, k);
                   return isBarLabel(o) && std::fabs(o.height - c.height) < 1;
               });
    };
    // The bars' counts are padded to the widest of them, so that the rows of bars line up whatever
    // their counts (« 1 » beside « 12 000 »).
    int countWidth = 0;
    std::function<void(int)> measure = [&](int node) {
        for (int child : scene.children(node)) {
            const SceneNode& c = nodeAt(scene, child);
            if (isBar(c)) countWidth = std::max(countWidth, canvas.columns(c.label()));
            measure(child);
        }
    };
    measure(panel);
    std::function<void(int)> visit = [&](int node) {
        for (int child : scene.children(node)) {
            const SceneNode& c = nodeAt(scene, child);
            if (c.role == Role::Tile) {
                // The tiles of a row (the analysis's) make one strip, in their colours.
                const TileLook look = tileLook(c.colourState, std::string(c.label()), colour, scene.marks);
                if (items.empty() || !items.back().tiles || items.back().parent != node)
                    items.push_back(Item{nodeAt(scene, node).centreX, c.centreY, {{}}, node, true});
                items.back().lines[0].push_back(Segment{look.text, look.ink, true});
            } else if (c.role == Role::Notice) {
                // A notice of the panel's own is drawn in its top border, as the screen's is.
            } else if (!c.label().empty()) {
                // A bar stands where its box does, whatever its length.
                Item item{isBar(c) ? nodeAt(scene, c.parent).centreX : c.centreX, c.centreY, {}};
                if (c.pressable) {
                    item.lines.push_back({controlSegment(c, colour)});
                } else if (isBar(c)) {
                    // A label on a sprite of its own width is a bar: drawn as long as it is, as a
                    // share of the box it grows in (the record's column of bars).
                    const bool u = canvas.unicode();
                    const float box = c.parent >= 0 ? std::fabs(nodeAt(scene, c.parent).width) : 0;
                    const float share = box > 0 ? std::fabs(c.width) / box : 1;
                    const int cells =
                        c.filled ? std::clamp(static_cast<int>(std::lround(share * kBarCells)), 1, kBarCells)
                                 : 0;
                    std::string bar;
                    for (int k = 0; k < kBarCells; ++k) bar += k < cells ? (u ? "█" : "#") : " ";
                    const int pad = std::max(countWidth - canvas.columns(c.label()), 0);
                    const std::string count =
                        std::string(c.label()) + std::string(static_cast<std::size_t>(pad), ' ');
                    // A count of none stands where its bar would begin.
                    item.lines.push_back(
                        {Segment{cells > 0 ? bar + " " + count : count + " " + std::string(kBarCells, ' '),
                                 Ink::Panel}});
                } else {
                    for (const std::string& line : splitLines(c.label()))
                        item.lines.push_back({Segment{line, Ink::Panel, c.role == Role::Title}});
                }
                items.push_back(std::move(item));
            }
            if (c.role != Role::Tile) visit(child);
        }
    };
    visit(panel);
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return std::lround(a.y) != std::lround(b.y) ? a.y < b.y : a.x < b.x;
    });
    // A row's strip of tiles, with what shares its level (its mark), heads the first line of the
    // text under it (its counts): the rows of the analysis then take two lines each.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].tiles) continue;
        std::size_t first = i;
        while (first > 0 && std::lround(items[first - 1].y) == std::lround(items[i].y)) --first;
        std::size_t last = i + 1;
        while (last < items.size() && std::lround(items[last].y) == std::lround(items[i].y)) ++last;
        if (last >= items.size() || items[last].tiles || items[last].lines.empty()) continue;
        SegmentLine head;
        for (std::size_t k = first; k < last; ++k) {
            for (const SegmentLine& line : items[k].lines) head.insert(head.end(), line.begin(), line.end());
            head.push_back({" "});
        }
        head.push_back({" "});
        SegmentLine& under = items[last].lines.front();
        under.insert(under.begin(), head.begin(), head.end());
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(first),
                    items.begin() + static_cast<std::ptrdiff_t>(last));
        i = first;
    }

    // Items side by side that stand at one x on several levels are a column: each is as wide as
    // the widest of them (the record's rows' names, « 3 » above « Perdues »).
    auto itemWidth = [&](const Item& item) {
        int w = 0;
        for (const SegmentLine& l : item.lines) w = std::max(w, lineColumns(canvas, l));
        return w;
    };
    std::map<long, int> columnWidth;
    for (std::size_t i = 0; i < items.size();) {
        std::size_t end = i + 1;
        while (end < items.size() && std::lround(items[end].y) == std::lround(items[i].y)) ++end;
        if (end - i > 1)
            for (std::size_t k = i; k < end; ++k) {
                int& w = columnWidth[std::lround(items[k].x)];
                w = std::max(w, itemWidth(items[k]));
            }
        i = end;
    }

    constexpr float kLineHeight = 100;  // canvas units: about a line of the panels' text
    std::vector<SegmentLine> lines;
    float lastY = 0;
    for (std::size_t i = 0; i < items.size();) {
        std::size_t end = i + 1;
        while (end < items.size() && std::lround(items[end].y) == std::lround(items[i].y)) ++end;
        if (!lines.empty() && items[i].y - lastY > kLineHeight) lines.emplace_back();
        lastY = items[i].y;
        // Side by side: each item padded to its widest line, three spaces apart.
        std::size_t rows = 0;
        std::vector<int> widths;
        for (std::size_t k = i; k < end; ++k) {
            rows = std::max(rows, items[k].lines.size());
            widths.push_back(end - i > 1 ? columnWidth[std::lround(items[k].x)] : itemWidth(items[k]));
        }
        for (std::size_t r = 0; r < rows; ++r) {
            SegmentLine line;
            for (std::size_t k = i; k < end; ++k) {
                if (k > i) line.push_back({"   "});
                const std::vector<SegmentLine>& texts = items[k].lines;
                const SegmentLine s = r < texts.size() ? texts[r] : SegmentLine{Segment{""}};
                const int pad = widths[k - i] - lineColumns(canvas, s);
                if (end - i > 1 && pad > 0) {
                    // Centred in its column, as the window draws it.
                    line.push_back({std::string(static_cast<std::size_t>(pad / 2), ' ')});
                    line.insert(line.end(), s.begin(), s.end());
                    line.push_back({std::string(static_cast<std::size_t>(pad - pad / 2), ' ')});
                } else {
                    line.insert(line.end(), s.begin(), s.end());
                }
            }
            lines.push_back(line);
        }
        i = end;
    }
    return lines;
}

}  // namespace

int drawPanel(CellCanvas& canvas, const Scene& scene, int panel, bool colour) {
    const SceneNode& top = nodeAt(scene, panel);
    const Hit outside = top.pressable ? pressOf(top) : Hit{};
    std::vector<SegmentLine> lines;
    if (top.scrollable) {
        lines = carouselLines(scene, top, colour);
        const int count = static_cast<int>(top.items.size());
        const int centred = std::max(top.centredItem, 0);
        const bool u = canvas.unicode();
        SegmentLine nav;
        nav.push_back({u ? "◀" : "<",
                       centred > 0 ? Ink::Panel : Ink::Faint,
                       true,
                       {Hit::Kind::Snap, top.handle, std::max(centred - 1, 0)}});
        nav.push_back({"   "});
        for (int i = 0; i < count; ++i)
            nav.push_back(
                {std::string(i == centred ? (u ? "●" : "o") : (u ? "○" : ".")) + (i + 1 < count ? " " : ""),
                 Ink::Panel,
                 i == centred,
                 {Hit::Kind::Snap, top.handle, i}});
        nav.push_back({"   "});
        nav.push_back({u ? "▶" : ">",
                       centred + 1 < count ? Ink::Panel : Ink::Faint,
                       true,
                       {Hit::Kind::Snap, top.handle, std::min(centred + 1, std::max(count - 1, 0))}});
        lines.push_back(nav);
    } else {
        lines = stackedLines(scene, panel, colour, canvas);
    }
    // A panel with no veil of its own (the end panels' sheet) leaves the screen in view: its box
    // goes where its content is, so that what it leaves in view stays so.
    std::optional<float> topFraction;
    if (!top.filled && !top.scrollable) {
        float contentTop = scene.canvasHeight;
        for (int child : scene.children(panel)) {
            const SceneNode& c = nodeAt(scene, child);
            contentTop = std::min(contentTop, c.centreY - std::fabs(c.height) / 2);
        }
        if (scene.canvasHeight > 0) topFraction = std::clamp(contentTop / scene.canvasHeight, 0.0f, 1.0f);
    }
    return drawBox(canvas, lines, outside, colour, topFraction);
}

}  // namespace kestrum::tty
