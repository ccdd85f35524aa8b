#include "frontends/web/web_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/app.h"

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
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b), channel(c.a));
    return buffer;
}

Colour multiply(Colour a, Colour b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
float luminance(Colour c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace

std::string sceneJson(const Layout& layout, const Placement& placement, const UiObject* pressed) {
    json objects = json::array();
    for (const PlacedObject& p : placement.objects()) {
        const UiObject& o = *p.object;
        const bool control = o.button && !o.button->operation.empty();
        const bool drawn = (o.image && !o.image->sprite.empty()) || (o.text && !o.text->text.empty());
        if (!drawn && !control && !o.scroll) continue;
        json e;
        e["n"] = o.name();
        e["x"] = num(p.centreX);
        e["y"] = num(p.centreY);
        e["w"] = num(o.width);
        e["h"] = num(o.height);
        e["sx"] = num(p.scaleX);
        e["sy"] = num(p.scaleY);
        if (control) e["b"] = 1;
        if (o.scroll) e["s"] = 1;
        Colour under = layout.background;
        bool onImage = false;
        if (o.image && !o.image->sprite.empty()) {
            if (const Sprite* sprite = layout.sprite(o.image->sprite)) {
                Colour tint{1, 1, 1, 1};
                if (o.button) tint = &o == pressed ? o.button->selected : o.button->rest;
                under = multiply(sprite->colour, tint);
                // The house advertisement covers the screen whole.
                if (o.name() == App::kAdvertisementPanel) under.a = 1;
                onImage = true;
                e["bg"] = css(under);
                if (sprite->cornerRadius > 0) e["r"] = num(sprite->cornerRadius);
            }
        }
        if (o.text && !o.text->text.empty()) {
            const TextPart& t = *o.text;
            Colour colour = t.colour;
            // Dark text on a dark tile turns light, as the window draws it.
            if (onImage && luminance(under) < 0.5f && luminance(colour) < 0.5f) colour = {0.96f, 0.95f, 0.93f, colour.a};
            e["t"] = t.text;
            e["fs"] = t.fontSize;
            e["tc"] = css(colour);
            if (t.align == TextAlign::Left) e["l"] = 1;
        }
        if (control) {
            if (const TextPart* label = o.label(); label && !label->text.empty()) e["a"] = label->text;
        } else if (o.parent()) {
            // The label of a control is read as the control's name, not a second time on its own.
            const UiObject* around = controlOf(o.parent());
            if (around && around->button && !around->button->operation.empty()) e["ah"] = 1;
        }
        objects.push_back(std::move(e));
    }
    json scene = {{"w", num(layout.canvasWidth)}, {"h", num(layout.canvasHeight)}, {"bg", css(layout.background)},
                  {"o", std::move(objects)}};
    return scene.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace kestrum::web
