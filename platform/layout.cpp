#include "platform/layout.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace kestrum {

using nlohmann::json;

const Sprite* Layout::sprite(std::string_view name) const {
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : &it->second;
}

bool parseColour(std::string_view text, Colour& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    float parts[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned value = 0;
        for (std::size_t k = 1 + 2 * i; k < 3 + 2 * i; ++k) {
            char c = text[k];
            unsigned digit = (c >= '0' && c <= '9')   ? static_cast<unsigned>(c - '0')
                             : (c >= 'a' && c <= 'f') ? static_cast<unsigned>(c - 'a' + 10)
                             : (c >= 'A' && c <= 'F') ? static_cast<unsigned>(c - 'A' + 10)
                                                      : 16u;
            if (digit > 15) return false;
            value = value * 16 + digit;
        }
        parts[i] = static_cast<float>(value) / 255.0f;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

namespace {

struct LayoutError {
    std::string message;
};

Colour colourOf(const json& j, std::string_view what) {
    Colour c;
    if (!j.is_string() || !parseColour(j.get<std::string>(), c))
        throw LayoutError{std::string(what) + ": colour must be \"#RRGGBB\" or \"#RRGGBBAA\""};
    return c;
}

Vec3 vecOf(const json& j, std::string_view what, Vec3 fallback) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3)
        throw LayoutError{std::string(what) + ": expected [x, y] or [x, y, z]"};
    Vec3 v = fallback;
    v.x = j[0].get<float>();
    v.y = j[1].get<float>();
    if (j.size() == 3) v.z = j[2].get<float>();
    return v;
}

std::unique_ptr<UiObject> objectOf(const json& j, const Layout& layout) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
        throw LayoutError{"every object needs a \"name\""};
    auto object = std::make_unique<UiObject>(j["name"].get<std::string>());
    const std::string where = "object \"" + object->name() + "\"";
    for (auto& [key, value] : j.items()) {
        if (key == "name" || key == "children") continue;
        if (key == "active") {
            object->setActive(value.get<bool>());
        } else if (key == "position") {
            object->position = vecOf(value, where + " position", {});
        } else if (key == "scale") {
            object->scale = vecOf(value, where + " scale", {1, 1, 1});
        } else if (key == "size") {
            Vec3 size = vecOf(value, where + " size", {});
            object->width = size.x;
            object->height = size.y;
        } else if (key == "image") {
            std::string sprite = value.get<std::string>();
            if (!sprite.empty() && !layout.sprite(sprite))
                throw LayoutError{where + " uses the unknown sprite \"" + sprite + "\""};
            object->image = ImagePart{sprite};
        } else if (key == "button") {
            ButtonPart button;
            if (value.contains("on")) button.operation = value["on"].get<std::string>();
            if (value.contains("rest")) button.rest = colourOf(value["rest"], where);
            button.selected = button.rest;
            if (value.contains("selected")) button.selected = colourOf(value["selected"], where);
            object->button = button;
        } else if (key == "text") {
            TextPart text;
            if (value.is_string()) {
                text.text = value.get<std::string>();
            } else {
                text.text = value.value("text", "");
                text.fontSize = value.value("size", text.fontSize);
                if (value.contains("colour")) text.colour = colourOf(value["colour"], where);
                text.font = value.value("font", "");
                if (value.value("align", "centre") == "left") text.align = TextAlign::Left;
            }
            if (text.font.empty() && !layout.fonts.empty()) text.font = layout.fonts.begin()->first;
            object->text = text;
        } else if (key == "centre_content") {
            object->centreContent = value.get<bool>();
        } else if (key == "scroll") {
            ScrollPart scroll;
            scroll.content = value.at("content").get<std::string>();
            scroll.spacing = value.value("spacing", scroll.spacing);
            scroll.shrinkItems = value.value("shrink", true);
            scroll.offset = value.value("start", 0.0f) * scroll.spacing;
            object->scroll = scroll;
        } else {
            throw LayoutError{where + " has the unknown property \"" + key + "\""};
        }
    }
    if (j.contains("children")) {
        for (const json& c : j["children"]) object->addChild(objectOf(c, layout));
    }
    return object;
}

}  // namespace

Result<Layout> loadLayout(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{path + ": cannot be read"};
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        json j = json::parse(buffer.str());
        Layout layout;
        if (j.contains("canvas")) {
            layout.canvasWidth = j["canvas"].at(0).get<float>();
            layout.canvasHeight = j["canvas"].at(1).get<float>();
        }
        if (j.contains("background")) layout.background = colourOf(j["background"], "background");
        if (j.contains("fonts"))
            for (auto& [name, file] : j["fonts"].items()) layout.fonts[name] = file.get<std::string>();
        if (j.contains("sprites")) {
            for (auto& [name, value] : j["sprites"].items()) {
                Sprite sprite;
                sprite.colour = colourOf(value.at("colour"), "sprite \"" + name + "\"");
                sprite.cornerRadius = value.value("radius", 0.0f);
                layout.sprites[name] = sprite;
            }
        }
        layout.tree = std::make_unique<UiTree>();
        for (const json& o : j.at("objects")) layout.tree->root().addChild(objectOf(o, layout));
        return layout;
    } catch (const LayoutError& e) {
        return Error{path + ": " + e.message};
    } catch (const json::exception& e) {
        return Error{path + ": malformed layout: " + e.what()};
    }
}

Status requireObjects(const UiTree& tree, const std::vector<std::string>& names,
                      const std::string& layoutName) {
    for (const std::string& name : names)
        if (!tree.findAny(name)) return Error{layoutName + ": the layout has no object \"" + name + "\""};
    return {};
}

}  // namespace kestrum
