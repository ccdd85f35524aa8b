#include "frontends/web/web_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace kestrum::web {

namespace {

using nlohmann::json;

json num(float value) {
    // Two decimals of a canvas unit are far below a device pixel.
    return std::round(static_cast<double>(value) * 100.0) / 100.0;
}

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
    json nodes = json::array();
    for (const SceneNode& n : scene.nodes) {
        const bool hasText = n.text && !n.text->text.empty();
        if (!n.filled && !hasText && !n.pressable && !n.scrollable) continue;
        json e;
        e["n"] = n.id;
        e["role"] = roleName(n.role);
        e["x"] = num(n.centreX);
        e["y"] = num(n.centreY);
        e["w"] = num(baseSize(n.width, n.scaleX));
        e["h"] = num(baseSize(n.height, n.scaleY));
        // The area a press reaches, where it is larger than the drawn shape (a thumb's target).
        if (n.hitWidth > std::fabs(n.width) + 0.5f || n.hitHeight > std::fabs(n.height) + 0.5f) {
            e["hw"] = num(baseSize(std::max(n.hitWidth, std::fabs(n.width)), std::fabs(n.scaleX)));
            e["hh"] = num(baseSize(std::max(n.hitHeight, std::fabs(n.height)), std::fabs(n.scaleY)));
        }
        e["sx"] = num(n.scaleX);
        e["sy"] = num(n.scaleY);
        if (n.pressable) e["b"] = 1;
        if (n.scrollable) e["s"] = 1;
        const bool pressed = n.pressable && !pressedId.empty() && n.id == pressedId;
        const Colour under = n.filled ? (pressed ? n.fillPressed : n.fill) : scene.background;
        if (n.filled) {
            Colour fill = under;
            // The house advertisement covers the screen whole.
            if (n.role == Role::Advertisement) fill.a = 1;
            e["bg"] = css(fill);
            if (n.cornerRadius > 0) e["r"] = num(n.cornerRadius);
        }
        if (hasText) {
            const TextPart& t = *n.text;
            e["t"] = t.text;
            e["fs"] = t.fontSize;
            // In the colour the scene view resolved for it, as every front-end draws it.
            e["tc"] = css(n.ink);
            if (t.align == TextAlign::Left) e["l"] = 1;
        }
        if (n.colourState) e["cs"] = colourStateName(*n.colourState);
        if (!n.accessibleName.empty()) e["a"] = n.accessibleName;
        // A key says the state of its letter once it is known: « E, bien placée ».
        if (n.role == Role::Key && n.colourState && *n.colourState != ColourState::White &&
            !scene.stateWord(*n.colourState).empty())
            e["a"] = n.accessibleName + ", " + std::string(scene.stateWord(*n.colourState));
        const auto index = static_cast<std::size_t>(&n - scene.nodes.data());
        if (const int group = groupOf(scene, static_cast<int>(index)); group >= 0)
            e["in"] = scene.nodes[static_cast<std::size_t>(group)].id;
        if (isOverlay(n.role)) e["dlg"] = dialogName(scene, index);
        if (n.role == Role::Selector) {
            e["rg"] = 1;
        } else if (n.role == Role::SelectorItem && n.parent >= 0) {
            // The item a selector has centred is the one chosen.
            const int selector = groupOf(scene, static_cast<int>(index));
            if (selector >= 0) {
                const SceneNode& s = scene.nodes[static_cast<std::size_t>(selector)];
                if (s.centredItem >= 0 && static_cast<std::size_t>(s.centredItem) < s.items.size() &&
                    s.items[static_cast<std::size_t>(s.centredItem)] == static_cast<int>(index))
                    e["on"] = 1;
            }
        }
        // Texts a screen reader is told as they appear or change: the notice, and what the layout
        // marks so.
        if (n.role == Role::Notice || n.announced) e["lv"] = 1;
        if (n.installs) e["inst"] = 1;
        // An effect moves it from its place (a refused row's shake): the page may skip the motion.
        if (std::fabs(n.offsetX) > 0.01f || std::fabs(n.offsetY) > 0.01f) {
            e["dx"] = num(n.offsetX);
            e["dy"] = num(n.offsetY);
        }
        if (n.cell) e["row"] = n.cell->row;
        // What a panel says when it opens (the end of a game): every text it holds, in order.
        if (n.role == Role::Panel) {
            std::string said;
            for (std::size_t k = index + 1; k < scene.nodes.size() && scene.nodes[k].depth > n.depth; ++k) {
                const std::string_view line = scene.nodes[k].label();
                // Its controls are not news: they are read as the dialog's buttons.
                if (line.empty() || scene.nodes[k].pressable) continue;
                if (!said.empty())
                    said += std::string_view(".!?:").find(said.back()) == std::string_view::npos ? ". " : " ";
                said += line;
            }
            if (!said.empty()) e["say"] = said;
        }
        // The rules' page dots, drawn by the page along the bottom of the centred page.
        if (n.role == Role::Carousel) {
            if (const PageDots dots = pageDots(scene, static_cast<int>(&n - scene.nodes.data()));
                dots.count > 0)
                e["dots"] = {{"x", num(dots.left)},
                             {"y", num(dots.y)},
                             {"d", num(dots.spacing)},
                             {"r", num(dots.radius)},
                             {"n", dots.count},
                             {"c", dots.lit},
                             {"on", css(scene.colour("ink_light"))},
                             {"off", css(scene.colour("ink_faint"))}};
        }
        if (n.focused) e["f"] = 1;
        if (n.typingCursor) e["cur"] = 1;
        // The label of a control is read as the control's name, not a second time on its own; what
        // an overlay that a press closes holds is its content, read in its dialog.
        if (!n.pressable && n.role != Role::Tile && n.parent >= 0) {
            const int control = scene.controlOf(n.parent);
            if (control >= 0 && !isOverlay(scene.nodes[static_cast<std::size_t>(control)].role)) e["ah"] = 1;
        }
        // What is read elsewhere: its table's cells say it, or the layout marks it so.
        if (n.silent || n.tableCell) e["ah"] = 1;
        // A table's cells are read as one table, met where its first cell is drawn.
        if (n.tableCell) {
            const int owner = groupOf(scene, static_cast<int>(index));
            int first = -1;
            const auto rows = scene.table(owner, &first);
            if (first == static_cast<int>(index)) e["tbl"] = rows;
        }
        nodes.push_back(std::move(e));
    }
    json out = {{"w", num(scene.canvasWidth)}, {"h", num(scene.canvasHeight)}, {"bg", css(scene.background)},
                {"g", scene.generation},       {"m", scene.marks ? 1 : 0},     {"o", std::move(nodes)}};
    return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace kestrum::web
