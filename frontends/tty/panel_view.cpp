// The full-screen panels (end of game, advertisement, rules carousel) and notices, boxed over
// the screen they cover.

#include <algorithm>
#include <functional>

#include "frontends/tty/scene.h"
#include "frontends/tty/view_parts.h"
#include "platform/scroll_view.h"

namespace kestrum::tty {

Segment controlSegment(const UiObject& control, bool colour) {
    const std::string label = ownText(control);
    const bool green = control.image && control.image->sprite == "button";
    return {colour ? " " + label + " " : "[ " + label + " ]", green ? Ink::Button : Ink::Chip, true,
            {Hit::Kind::Press, control.name(), 0}};
}

void drawBox(CellCanvas& canvas, const std::vector<SegmentLine>& lines, const Hit& outside) {
    int inner = 0;
    for (const SegmentLine& line : lines) {
        int w = 0;
        for (const Segment& s : line) w += canvas.columns(s.text);
        inner = std::max(inner, w);
    }
    const int width = std::min(canvas.width() - 2, std::max(inner + 8, 40));
    const int height = std::min(canvas.height() - 2, static_cast<int>(lines.size()) + 4);
    const int left = (canvas.width() - width) / 2, top = (canvas.height() - height) / 2;

    canvas.setHit(0, 0, canvas.width(), canvas.height(), outside);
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
    const int first = top + 1 + (height - 2 - static_cast<int>(lines.size())) / 2;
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
}

namespace {

std::vector<SegmentLine> pageLines(const UiObject& page, bool colour) {
    std::vector<SegmentLine> lines;
    for (const std::string& line : splitLines(ownText(page))) lines.push_back({Segment{line}});
    for (UiObject* control : liveControlsUnder(page)) {
        lines.emplace_back();
        lines.push_back({controlSegment(*control, colour)});
    }
    return lines;
}

std::vector<SegmentLine> carouselLines(const UiTree& tree, const UiObject& view, bool colour) {
    const UiObject* content = tree.findAny(view.scroll->content);
    if (!content || content->childCount() == 0) return {};
    // Every page is as tall as the tallest, so the box and its page dots stay put while paging.
    std::size_t tallest = 0;
    for (const auto& page : content->children()) tallest = std::max(tallest, pageLines(*page, colour).size());
    const auto centred = static_cast<std::size_t>(centredItem(tree, view));
    std::vector<SegmentLine> lines = pageLines(*content->child(centred), colour);
    lines.resize(tallest + 1);
    return lines;
}

}  // namespace

void drawPanel(CellCanvas& canvas, const Layout& layout, const UiObject& panel, bool colour) {
    const Hit outside = panel.button && !panel.button->operation.empty() ? Hit{Hit::Kind::Press, panel.name(), 0} : Hit{};
    std::vector<SegmentLine> lines;
    if (panel.scroll) {
        lines = carouselLines(*layout.tree, panel, colour);
        const UiObject* content = layout.tree->findAny(panel.scroll->content);
        const int count = content ? static_cast<int>(content->childCount()) : 0;
        const int centred = centredItem(*layout.tree, panel);
        const bool u = canvas.unicode();
        SegmentLine nav;
        nav.push_back({u ? "◀" : "<", centred > 0 ? Ink::Panel : Ink::Faint, true,
                       {Hit::Kind::Snap, panel.name(), std::max(centred - 1, 0)}});
        nav.push_back({"   "});
        for (int i = 0; i < count; ++i)
            nav.push_back({std::string(i == centred ? (u ? "●" : "o") : (u ? "○" : ".")) + (i + 1 < count ? " " : ""),
                           Ink::Panel, i == centred, {Hit::Kind::Snap, panel.name(), i}});
        nav.push_back({"   "});
        nav.push_back({u ? "▶" : ">", centred + 1 < count ? Ink::Panel : Ink::Faint, true,
                       {Hit::Kind::Snap, panel.name(), std::min(centred + 1, std::max(count - 1, 0))}});
        lines.push_back(nav);
    } else {
        std::function<void(const UiObject&)> visit = [&](const UiObject& o) {
            for (const auto& child : o.children()) {
                if (!child->active()) continue;
                const std::string text = ownText(*child);
                if (!text.empty()) {
                    if (!lines.empty()) lines.emplace_back();
                    if (isControl(*child)) {
                        lines.push_back({controlSegment(*child, colour)});
                    } else {
                        const bool big = child->text->fontSize >= 60;
                        for (const std::string& line : splitLines(text)) lines.push_back({Segment{line, Ink::Panel, big}});
                    }
                }
                visit(*child);
            }
        };
        visit(panel);
    }
    drawBox(canvas, lines, outside);
}

}  // namespace kestrum::tty
