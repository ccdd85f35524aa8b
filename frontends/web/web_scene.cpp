#include "frontends/web/web_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "frontends/web/json_text.h"

namespace kestrum::web {

namespace {

std::string css(Colour c) {
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b),
                  channel(c.a));
    return buffer;
}

// The size before the scales, which the page's transform applies: text keeps its layout size.
float baseSize(float drawn, float scale) {
    return std::fabs(scale) > 1e-4f ? drawn / scale : 0;
}

// A canvas position or length in the units of a node's element, which the page sizes before the
// node's scales and scales about its centre.
float localX(const SceneNode& n, float x) {
    return baseSize(x - n.centreX, n.scaleX) + baseSize(n.width, n.scaleX) * 0.5f;
}
float localY(const SceneNode& n, float y) {
    return baseSize(y - n.centreY, n.scaleY) + baseSize(n.height, n.scaleY) * 0.5f;
}

// The node the page groups this one's element with: its overlay (a dialog), or for an item its
// selector (a radio group); -1 for none.
int groupOf(const Scene& scene, int node) {
    const bool item = scene.nodes[static_cast<std::size_t>(node)].role == Role::SelectorItem;
    for (int p = scene.nodes[static_cast<std::size_t>(node)].parent; p >= 0;
         p = scene.nodes[static_cast<std::size_t>(p)].parent) {
        const Role role = scene.nodes[static_cast<std::size_t>(p)].role;
        if (isOverlay(role) || (item && role == Role::Selector)) return p;
    }
    return -1;
}

// What an overlay is called as a dialog: its first title, else its accessible name.
std::string_view dialogName(const Scene& scene, std::size_t index) {
    const SceneNode& n = scene.nodes[index];
    for (std::size_t k = index + 1; k < scene.nodes.size() && scene.nodes[k].depth > n.depth; ++k)
        if (scene.nodes[k].role == Role::Title && !scene.nodes[k].label().empty())
            return scene.nodes[k].label();
    return n.accessibleName;
}

}  // namespace

std::string sceneJson(const Scene& scene, std::string_view pressedId) {
    JsonText j;
    j.text.reserve(256 * scene.nodes.size() + 128);
    j.beginObject();
    j.key("w");
    j.number(scene.canvasWidth);
    j.key("h");
    j.number(scene.canvasHeight);
    j.key("bg");
    j.string(css(scene.background));
    j.key("g");
    j.integer(static_cast<long long>(scene.generation));
    j.key("m");
    j.integer(scene.marks ? 1 : 0);
    j.key("o");
    j.beginArray();
    const auto number = [&](std::string_view name, double value) {
        j.key(name);
        j.number(value);
    };
    const auto one = [&](std::string_view name) {
        j.key(name);
        j.integer(1);
    };
    const auto text = [&](std::string_view name, std::string_view value) {
        j.key(name);
        j.string(value);
    };
    for (const SceneNode& n : scene.nodes) {
        const bool hasText = n.text && !n.text->text.empty();
        if (!n.filled && !hasText && !n.pressable && !n.scrollable) continue;
        j.element();
        j.beginObject();
        text("n", n.id);
        text("role", roleName(n.role));
        number("x", n.centreX);
        number("y", n.centreY);
        number("w", baseSize(n.width, n.scaleX));
        number("h", baseSize(n.height, n.scaleY));
        // The area a press reaches, where it is larger than the drawn shape (a thumb's target).
        if (n.hitWidth > std::fabs(n.width) + 0.5f || n.hitHeight > std::fabs(n.height) + 0.5f) {
            number("hw", baseSize(std::max(n.hitWidth, std::fabs(n.width)), std::fabs(n.scaleX)));
            number("hh", baseSize(std::max(n.hitHeight, std::fabs(n.height)), std::fabs(n.scaleY)));
        }
        number("sx", n.scaleX);
        number("sy", n.scaleY);
        if (n.pressable) one("b");
        if (n.scrollable) one("s");
        const bool pressed = n.pressable && !pressedId.empty() && n.id == pressedId;
        const Colour under = n.filled ? (pressed ? n.fillPressed : n.fill) : scene.background;
        if (n.filled) {
            Colour fill = under;
            // The house advertisement covers the screen whole.
            if (n.role == Role::Advertisement) fill.a = 1;
            text("bg", css(fill));
            if (n.cornerRadius > 0) number("r", n.cornerRadius);
        }
        if (hasText) {
            const TextPart& t = *n.text;
            text("t", t.text);
            number("fs", t.fontSize);
            // In the colour the scene view resolved for it, as every front-end draws it.
            text("tc", css(n.ink));
            if (t.align == TextAlign::Left) one("l");
        }
        if (n.colourState) text("cs", colourStateName(*n.colourState));
        // A hint: the blank tile, outlined in the colour of what was found there.
        if (n.hint) text("hint", css(n.hintColour));
        // A key says the state of its letter once it is known: « E, bien placée ».
        if (n.role == Role::Key && n.colourState && *n.colourState != ColourState::White &&
            !scene.stateWord(*n.colourState).empty())
            text("a", n.accessibleName + ", " + std::string(scene.stateWord(*n.colourState)));
        else if (!n.accessibleName.empty())
            text("a", n.accessibleName);
        const auto index = static_cast<std::size_t>(&n - scene.nodes.data());
        if (const int group = groupOf(scene, static_cast<int>(index)); group >= 0)
            text("in", scene.nodes[static_cast<std::size_t>(group)].id);
        if (isOverlay(n.role)) text("dlg", dialogName(scene, index));
        if (n.role == Role::Selector) {
            one("rg");
        } else if (n.role == Role::SelectorItem && n.parent >= 0) {
            // The item a selector has centred is the one chosen.
            const int selector = groupOf(scene, static_cast<int>(index));
            if (selector >= 0) {
                const SceneNode& sel = scene.nodes[static_cast<std::size_t>(selector)];
                if (sel.centredItem >= 0 && static_cast<std::size_t>(sel.centredItem) < sel.items.size() &&
                    sel.items[static_cast<std::size_t>(sel.centredItem)] == static_cast<int>(index))
                    one("on");
            }
        }
        // Texts a screen reader is told as they appear or change: the notice, and what the layout
        // marks so.
        if (n.role == Role::Notice || n.announced) one("lv");
        if (n.installs) one("inst");
        if (n.selectable) one("sel");
        // An effect moves it from its place (a refused row's shake): the page may skip the motion.
        if (std::fabs(n.offsetX) > 0.01f || std::fabs(n.offsetY) > 0.01f) {
            number("dx", n.offsetX);
            number("dy", n.offsetY);
        }
        if (n.cell) {
            j.key("row");
            j.integer(n.cell->row);
        }
        // What a panel says when it opens (the end of a game): every text it holds, in order.
        if (n.role == Role::Panel) {
            std::string said;
            for (std::size_t k = index + 1; k < scene.nodes.size() && scene.nodes[k].depth > n.depth; ++k) {
                const std::string_view line = scene.nodes[k].label();
                // Its controls are not news: they are read as the dialog's buttons; nor is what a
                // reader skips or reads as a table's cell (the record's lines and bars).
                const SceneNode& held = scene.nodes[k];
                if (line.empty() || held.pressable || held.silent || held.tableCell) continue;
                if (!said.empty())
                    said += std::string_view(".!?:").find(said.back()) == std::string_view::npos ? ". " : " ";
                said += line;
            }
            if (!said.empty()) text("say", said);
        }
        // The rules' page dots, drawn by the page along the bottom of the centred page.
        if (n.role == Role::Carousel) {
            if (const PageDots dots = pageDots(scene, static_cast<int>(index)); dots.count > 0) {
                j.key("dots");
                j.beginObject();
                number("x", dots.left);
                number("y", dots.y);
                number("d", dots.spacing);
                number("r", dots.radius);
                j.key("n");
                j.integer(dots.count);
                j.key("c");
                j.integer(dots.lit);
                text("on", css(dots.on));
                text("off", css(dots.off));
                j.endObject();
            }
        }
        // The colour state's mark and the typing cursor, in the element's units, and the focus ring:
        // the page paints them as the scene view placed them.
        const auto box = [&](std::string_view name, std::string_view kind, float left, float top, float width,
                             float height, Colour colour) {
            j.key(name);
            j.beginObject();
            if (!kind.empty()) text("k", kind);
            number("x", localX(n, left));
            number("y", localY(n, top));
            number("w", baseSize(width, std::fabs(n.scaleX)));
            number("h", baseSize(height, std::fabs(n.scaleY)));
            text("c", css(colour));
            j.endObject();
        };
        if (const std::optional<StateMark> mark = stateMark(scene, n))
            box("mk", mark->shape == StateMark::Shape::Corner ? "corner" : "dot", mark->left, mark->top,
                mark->size, mark->size, mark->colour);
        if (const std::optional<CursorBar> bar = cursorBar(scene, n))
            box("cur", "", bar->left, bar->top, bar->width, bar->height, bar->colour);
        if (const std::optional<FocusRing> ring = focusRing(scene, n)) {
            one("f");
            j.key("ring");
            j.beginObject();
            const float scale = std::max(std::fabs(n.scaleX), std::fabs(n.scaleY));
            number("iw", baseSize(ring->innerWidth, scale));
            number("ow", baseSize(ring->outerWidth, scale));
            text("i", css(ring->inner));
            text("o", css(ring->outer));
            if (ring->fillsInside) text("fill", css(ring->around));
            j.endObject();
        }
        // The label of a control is read as the control's name, not a second time on its own; what
        // an overlay that a press closes holds is its content, read in its dialog. What is read
        // elsewhere: its table's cells say it, or the layout marks it so.
        bool hidden = n.silent || n.tableCell;
        if (!n.pressable && n.role != Role::Tile && n.parent >= 0) {
            const int control = scene.controlOf(n.parent);
            if (control >= 0 && !isOverlay(scene.nodes[static_cast<std::size_t>(control)].role))
                hidden = true;
        }
        if (hidden) one("ah");
        // A table's cells are read as one table, met where its first cell is drawn.
        if (n.tableCell) {
            const int owner = groupOf(scene, static_cast<int>(index));
            int first = -1;
            const auto rows = scene.table(owner, &first);
            if (first == static_cast<int>(index)) {
                j.key("tbl");
                j.beginArray();
                for (const auto& row : rows) {
                    j.element();
                    j.beginArray();
                    for (const std::string& cell : row) {
                        j.element();
                        j.string(cell);
                    }
                    j.endArray();
                }
                j.endArray();
            }
        }
        j.endObject();
    }
    j.endArray();
    j.endObject();
    return std::move(j.text);
}

}  // namespace kestrum::web
