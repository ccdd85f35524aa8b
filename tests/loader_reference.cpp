// The layout and palettes loaders as they were with nlohmann's document, kept to hold the
// reader's loaders against: every shipped file must load to the same values, and every fault must
// be refused alike.
#include "loader_reference.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace kestrum::testing {

using nlohmann::json;

namespace {

// Turns the JSON text of a layout or of a palettes file into a Layout or Palettes, and writes a
// loaded layout out as comparable text. referenceLayout fills the shared tables first and builds
// the object tree last, because objectOf looks up sprites, fonts and state inks in the layout
// filled so far. The helpers throw LayoutError or PaletteError on a fault; the two entry points
// turn these, and nlohmann's own exceptions, into an Error, so a half-loaded value is not
// returned. referencePalettes reads each palette by itself and then compares their colour names.
// layoutText works from a finished Layout alone.
struct LayoutError {
    std::string message;
};

// A colour of the palette by name, or a value "#RRGGBB[AA]"; `name` receives the palette name.
Colour colourOf(const json& j, std::string_view what, const Palette* palette, std::string* name = nullptr) {
    Colour c;
    if (!j.is_string())
        throw LayoutError{std::string(what) + ": colour must be a palette name or \"#RRGGBB\""};
    const std::string text = j.get<std::string>();
    // The leading '#' decides how the text is read. A value written this way returns without
    // touching `name`, so the caller's string keeps what it held; an empty text falls through to
    // the palette lookup.
    if (!text.empty() && text[0] == '#') {
        if (!parseColour(text, c))
            throw LayoutError{std::string(what) + ": colour must be \"#RRGGBB\" or \"#RRGGBBAA\""};
        return c;
    }
    // Without a palette every colour name counts as unknown, so such a layout loads only if its
    // colours are written as "#" values.
    const PaletteColour* named = palette ? palette->find(text) : nullptr;
    if (!named) throw LayoutError{std::string(what) + ": unknown colour \"" + text + "\""};
    // Written only after the lookup has succeeded, so a refused name never reaches the caller's
    // field.
    if (name) *name = text;
    return named->rgb;
}

// Checks the type before get, so that the fault carries this message and not nlohmann's type
// error, which the entry point would prefix with "malformed layout: ".
std::string stringOf(const json& j, const std::string& what) {
    if (!j.is_string()) throw LayoutError{what + " must be a string"};
    return j.get<std::string>();
}

// `fallback` matters for z alone, since x and y are always read from the array. A scale of [2, 3]
// read with the fallback {1, 1, 1} gives (2, 3, 1), and a position of [2, 3] read with {} gives z
// 0. An element that is not a number raises nlohmann's type error.
Vec3 vecOf(const json& j, std::string_view what, Vec3 fallback) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3)
        throw LayoutError{std::string(what) + ": expected [x, y] or [x, y, z]"};
    Vec3 v = fallback;
    v.x = j[0].get<float>();
    v.y = j[1].get<float>();
    if (j.size() == 3) v.z = j[2].get<float>();
    return v;
}

// "anchor": [x, y], each "centre", "left"/"top", "right"/"bottom" or "stretch".
void anchorsOf(const json& j, const std::string& where, Anchor& x, Anchor& y) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_string() || !j[1].is_string())
        throw LayoutError{where +
                          " anchor: expected [x, y] of \"centre\", \"left\", \"right\", \"top\", "
                          "\"bottom\" or \"stretch\""};
    // Reads one axis. "centre" and "stretch" serve both axes, while the words for the two ends are
    // passed in for each, so "left" given for y is refused as unknown.
    auto one = [&](const std::string& name, const char* start, const char* end) {
        if (name == "centre") return Anchor::Centre;
        if (name == "stretch") return Anchor::Stretch;
        if (name == start) return Anchor::Start;
        if (name == end) return Anchor::End;
        throw LayoutError{where + " anchor: unknown anchor \"" + name + "\""};
    };
    x = one(j[0].get<std::string>(), "left", "right");
    y = one(j[1].get<std::string>(), "top", "bottom");
}

// "fit": {"most": 1.5, "content": [w, h]}.
Fit fitOf(const json& j, const std::string& where) {
    if (!j.is_object()) throw LayoutError{where + " fit: expected {\"most\": scale}"};
    Fit fit;
    // A missing "most" leaves the largest scale at 1; a value of the wrong type throws from
    // nlohmann and is reported as a malformed layout.
    fit.most = j.value("most", 1.0f);
    if (j.contains("content")) {
        // vecOf also accepts a third number here, which is read and then dropped.
        const Vec3 content = vecOf(j["content"], where + " fit content", {});
        fit.width = content.x;
        fit.height = content.y;
    }
    // Written as a negation so that a NaN would be refused along with zero and negative scales.
    if (!(fit.most > 0)) throw LayoutError{where + " fit: the largest scale must be above 0"};
    return fit;
}

// Builds one object and, by recursion, everything below it. The caller owns the result and hands
// it to a parent with addChild. A fault at any depth unwinds through every level, and the
// unique_ptrs free what was built so far.
std::unique_ptr<UiObject> objectOf(const json& j, const Layout& layout, const Palette* palette) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
        throw LayoutError{"every object needs a \"name\""};
    auto object = std::make_unique<UiObject>(j["name"].get<std::string>());
    // Put in front of the messages below, so a fault names the object it was found in.
    const std::string where = "object \"" + object->name() + "\"";
    // nlohmann's default object keeps its keys sorted, so properties come in alphabetical order,
    // not in the order of the text. An object with two faults is refused for the one whose key
    // sorts first, and no branch may count on another property having been read already.
    for (auto& [key, value] : j.items()) {
        if (key == "name" || key == "children") continue;
        if (key == "active") {
            object->setActive(value.get<bool>());
        } else if (key == "position") {
            object->position = vecOf(value, where + " position", {});
        } else if (key == "scale") {
            // The fallback of 1 keeps a two-number scale from flattening z to 0.
            object->scale = vecOf(value, where + " scale", {1, 1, 1});
        } else if (key == "size") {
            Vec3 size = vecOf(value, where + " size", {});
            object->width = size.x;
            object->height = size.y;
        } else if (key == "image") {
            std::string sprite = value.get<std::string>();
            // An empty sprite name passes without a lookup. It still sets the image part, which
            // also stops the colour state below from bringing its own sprite.
            if (!sprite.empty() && !layout.sprite(sprite))
                throw LayoutError{where + " uses the unknown sprite \"" + sprite + "\""};
            object->image = ImagePart{sprite};
        } else if (key == "button") {
            ButtonPart button;
            if (value.contains("on")) button.operation = value["on"].get<std::string>();
            if (value.contains("rest"))
                button.rest = colourOf(value["rest"], where, palette, &button.restColour);
            // The selected look starts as a copy of the resting one, so a button without
            // "selected" looks the same in both states. The copy has to come after "rest" is read
            // and before "selected" is.
            button.selected = button.rest;
            button.selectedColour = button.restColour;
            if (value.contains("selected"))
                button.selected = colourOf(value["selected"], where, palette, &button.selectedColour);
            object->button = button;
        } else if (key == "text") {
            TextPart text;
            // A plain string is the short form: it sets the words and leaves size, colour and
            // alignment at TextPart's defaults.
            if (value.is_string()) {
                text.text = value.get<std::string>();
            } else {
                text.text = value.value("text", "");
                // The part's own default is passed as the fallback, so a missing "size" changes
                // nothing.
                text.fontSize = value.value("size", text.fontSize);
                if (value.contains("colour"))
                    text.colour = colourOf(value["colour"], where, palette, &text.colourName);
                text.font = value.value("font", "");
                // Only "left" changes the alignment; any other word leaves the part's default in
                // place.
                if (value.value("align", "centre") == "left") text.align = TextAlign::Left;
            }
            // A text that names no font takes the first entry of the layout's fonts, which is why
            // the fonts are loaded before the objects. With no fonts at all the name stays empty.
            if (text.font.empty() && !layout.fonts.empty()) text.font = layout.fonts.begin()->first;
            object->text = text;
        } else if (key == "install") {
            object->installs = value.get<bool>();
        } else if (key == "live") {
            object->announced = value.get<bool>();
        } else if (key == "silent") {
            object->silent = value.get<bool>();
        } else if (key == "table") {
            // The type checks come first and short-circuit, so get<int> runs only on integers. [0,
            // 2] is accepted; [0, 2.5], [-1, 0] and a list of three numbers are refused with the
            // same message.
            if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
                !value[1].is_number_integer() || value[0].get<int>() < 0 || value[1].get<int>() < 0)
                throw LayoutError{where + " table: expected [row, column] from 0"};
            object->tableCell = TableCell{value[0].get<int>(), value[1].get<int>()};
        } else if (key == "anchor") {
            anchorsOf(value, where, object->anchorX, object->anchorY);
        } else if (key == "fit") {
            object->fit = fitOf(value, where);
        } else if (key == "hit") {
            const Vec3 hit = vecOf(value, where + " hit", {});
            object->hitWidth = hit.x;
            object->hitHeight = hit.y;
        } else if (key == "landscape") {
            if (!value.is_object()) throw LayoutError{where + " landscape: expected an object"};
            Arrangement a;
            // "position" and "size" are required here: at() throws when one is missing, and the
            // fault is reported as a malformed layout. "anchor" and "fit" may be left out and then
            // keep Arrangement's defaults, not the values given for the object itself.
            a.position = vecOf(value.at("position"), where + " landscape position", {});
            const Vec3 size = vecOf(value.at("size"), where + " landscape size", {});
            a.width = size.x;
            a.height = size.y;
            if (value.contains("anchor"))
                anchorsOf(value["anchor"], where + " landscape", a.anchorX, a.anchorY);
            if (value.contains("fit")) a.fit = fitOf(value["fit"], where + " landscape");
            // Assigned once it is complete, so the presence of the optional means that a whole
            // arrangement was read.
            object->landscape = a;
        } else if (key == "centre_content") {
            object->centreContent = value.get<bool>();
        } else if (key == "scroll") {
            ScrollPart scroll;
            scroll.content = value.at("content").get<std::string>();
            scroll.spacing = value.value("spacing", scroll.spacing);
            scroll.shrinkItems = value.value("shrink", true);
            // "start" counts in items, not in units of length, so the spacing must be read first:
            // a start of 2 with a spacing of 120 gives an offset of 240.
            scroll.offset = value.value("start", 0.0f) * scroll.spacing;
            object->scroll = scroll;
        } else if (key == "role") {
            // parseRole writes straight into the object. The get<std::string> in the message
            // cannot throw, as stringOf has already checked the type.
            if (!parseRole(stringOf(value, where + " role"), object->role))
                throw LayoutError{where + " has the unknown role \"" + value.get<std::string>() + "\""};
        } else if (key == "shortcut") {
            object->shortcut = stringOf(value, where + " shortcut");
        } else if (key == "accessible") {
            object->accessibleName = stringOf(value, where + " accessible name");
        } else if (key == "state") {
            ColourState state{};
            if (!parseColourState(stringOf(value, where + " state"), state))
                throw LayoutError{where + " has the unknown colour state \"" + value.get<std::string>() +
                                  "\""};
            object->colourState = state;
        } else if (key == "cell") {
            if (!value.is_array() || value.size() < 2 || value.size() > 3)
                throw LayoutError{where + " cell: expected [row, column] or [row, column, span]"};
            // The span is optional and defaults to 1: [2, 3] is row 2, column 3, one column wide,
            // and [2, 3, 4] spans four.
            Cell cell{value[0].get<int>(), value[1].get<int>(), value.size() == 3 ? value[2].get<int>() : 1};
            if (cell.row < 0 || cell.column < 0 || cell.span < 1)
                throw LayoutError{where + " cell: out of range"};
            object->cell = cell;
        } else {
            // A misspelt key is refused instead of ignored, so a new property needs a branch above
            // before a layout can use it.
            throw LayoutError{where + " has the unknown property \"" + key + "\""};
        }
    }
    // A colour state brings its sprite, unless the object names one of its own.
    if (object->colourState && !object->image) {
        // Has to wait until the loop is over: the sprite depends on the state and the role
        // together, and whether it is wanted depends on "image", which may or may not have been
        // given.
        const std::string& sprite = layout.stateSprite(*object->colourState, object->role);
        if (sprite.empty())
            throw LayoutError{where + " has a colour state but the layout gives it no sprite"};
        object->image = ImagePart{sprite};
    }
    // So does the colour of its letter, where the layout gives the state one.
    if (object->colourState && object->text) {
        // An empty entry means that the layout gives this state no ink, and the text keeps the
        // colour it has. Otherwise the ink replaces both the colour and its name, even if the text
        // named a colour itself.
        const std::string& ink = layout.stateInks[static_cast<std::size_t>(*object->colourState)];
        if (!ink.empty()) {
            object->text->colourName = ink;
            object->text->colour = layout.colour(ink);
        }
    }
    // Taken after the loop, when the position is final, so the object starts out at rest.
    object->restPosition = object->position;
    if (j.contains("children")) {
        // The children are built with the same layout and palette and are added in the order of
        // the array. A layout without the key gives a leaf.
        for (const json& c : j["children"]) object->addChild(objectOf(c, layout, palette));
    }
    return object;
}

// The palettes loader as it was.

constexpr std::string_view kBasicNames[] = {"black", "red",     "green", "yellow",
                                            "blue",  "magenta", "cyan",  "white"};

// Kept apart from LayoutError, so each entry point catches the type that its own helpers throw.
struct PaletteError {
    std::string message;
};

// Accepts a bare "#" value, or an object whose "rgb" is required and whose "xterm" and "basic"
// override what is worked out from it.
PaletteColour paletteColourOf(const json& j, const std::string& where) {
    PaletteColour out;
    const json& rgb = j.is_object() ? j.at("rgb") : j;
    if (!rgb.is_string() || !parseColour(rgb.get<std::string>(), out.rgb))
        throw PaletteError{where + ": colour must be \"#RRGGBB\" or \"#RRGGBBAA\""};
    // Both terminal colours are worked out first and then replaced one by one, so an entry that
    // gives only "xterm" still gets its nearest basic colour.
    out.xterm = nearestXterm(out.rgb);
    out.basic = nearestBasic(out.rgb);
    if (!j.is_object()) return out;
    for (auto& [key, value] : j.items()) {
        if (key == "rgb") continue;
        if (key == "xterm") {
            out.xterm = value.get<int>();
            // The range covers the colour cube and the greys; the sixteen numbers below it are the
            // base colours, which terminals commonly let their users change.
            if (out.xterm < 16 || out.xterm > 255) throw PaletteError{where + ": xterm must be 16 to 255"};
        } else if (key == "basic") {
            const std::string name = value.get<std::string>();
            // -1 stands for "not found" and clears the nearest colour set above, so an unknown
            // name cannot pass unnoticed. The index in kBasicNames is the number stored: "magenta"
            // gives 5.
            out.basic = -1;
            for (int i = 0; i < 8; ++i)
                if (kBasicNames[i] == name) out.basic = i;
            if (out.basic < 0) throw PaletteError{where + ": unknown basic colour \"" + name + "\""};
        } else {
            throw PaletteError{where + " has the unknown property \"" + key + "\""};
        }
    }
    return out;
}

// Reads the colours before the inks, since an ink is checked against the colours already stored.
Palette paletteOf(const std::string& name, const json& j) {
    Palette palette;
    palette.name = name;
    const std::string where = "palette \"" + name + "\"";
    for (auto& [colour, value] : j.at("colours").items())
        palette.colours[colour] = paletteColourOf(value, where + " colour \"" + colour + "\"");
    if (j.contains("squares")) {
        for (auto& [state, square] : j["squares"].items()) {
            ColourState s{};
            if (!parseColourState(state, s))
                throw PaletteError{where + " has a square for the unknown state \"" + state + "\""};
            // The squares are stored by the number of the state, so a state the palette leaves out
            // keeps its default entry.
            palette.squares[static_cast<std::size_t>(s)] = square.get<std::string>();
        }
    }
    palette.marks = j.value("marks", false);
    if (j.contains("inks")) {
        for (auto& [fill, ink] : j["inks"].items()) {
            // Both sides of the pair must be colours of this same palette: the fill that is drawn
            // on and the ink that is drawn over it.
            if (!palette.colours.count(fill) || !palette.colours.count(ink.get<std::string>()))
                throw PaletteError{where + " has an ink for \"" + fill + "\" that is not one of its colours"};
            palette.inks[fill] = ink.get<std::string>();
        }
    }
    return palette;
}

}  // namespace

Result<Palettes> referencePalettes(const std::string& text) {
    try {
        const json j = json::parse(text);
        Palettes out;
        out.defaultName = j.at("default").get<std::string>();
        // The names come sorted from nlohmann, so the first palette in the list is the first by
        // name and not necessarily the default one.
        for (auto& [name, value] : j.at("palettes").items()) out.palettes.push_back(paletteOf(name, value));
        // Can be checked only once all the palettes are in. It also refuses an empty set of
        // palettes, so front() below always has an element.
        if (!out.find(out.defaultName))
            return Error{"the default palette \"" + out.defaultName + "\" is not there"};
        // Every palette names the same colours, so a layout drawn in one can be drawn in any.
        for (const Palette& p : out.palettes) {
            for (const auto& [colour, value] : out.palettes.front().colours)
                if (!p.find(colour))
                    return Error{"palette \"" + p.name + "\" has no colour \"" + colour + "\""};
            // The loop above proves that p has all the colours of the first palette; equal counts
            // then prove that it has no others. With {a, b} first, {a, b, c} passes the loop and
            // is refused here, 3 against 2.
            if (p.colours.size() != out.palettes.front().colours.size())
                return Error{"palettes \"" + p.name + "\" and \"" + out.palettes.front().name +
                             "\" name different colours"};
        }
        return out;
    } catch (const PaletteError& e) {
        return Error{e.message};
    } catch (const json::exception& e) {
        // Covers text that is not JSON as well as missing keys and wrong types met by at(), get()
        // and value().
        return Error{std::string("malformed palettes: ") + e.what()};
    }
}

Result<Layout> referenceLayout(const std::string& text, const Palette* palette) {
    try {
        const json j = json::parse(text);
        Layout layout;
        if (j.contains("canvas")) {
            // One number sets two members: the canvas size and the reference size start out equal.
            layout.canvasWidth = layout.referenceWidth = j["canvas"].at(0).get<float>();
            layout.canvasHeight = layout.referenceHeight = j["canvas"].at(1).get<float>();
        }
        if (j.contains("landscape_canvas")) {
            layout.landscapeWidth = j["landscape_canvas"].at(0).get<float>();
            layout.landscapeHeight = j["landscape_canvas"].at(1).get<float>();
        }
        // The reference size must be above 0, and the negated test would catch a NaN too. The
        // landscape size may be 0 but not negative.
        if (!(layout.referenceWidth > 0 && layout.referenceHeight > 0) || layout.landscapeWidth < 0 ||
            layout.landscapeHeight < 0)
            throw LayoutError{"the canvas must have a size above 0"};
        // The layout gets its own copy, while the colours below are still resolved through the
        // pointer, which may be null.
        if (palette) layout.palette = *palette;
        if (j.contains("background"))
            layout.background = colourOf(j["background"], "background", palette, &layout.backgroundName);
        if (j.contains("fonts"))
            for (auto& [name, file] : j["fonts"].items()) layout.fonts[name] = file.get<std::string>();
        if (j.contains("sprites")) {
            // The sprites come before the states and the objects, because both refuse a sprite
            // name that is not yet in the layout.
            for (auto& [name, value] : j["sprites"].items()) {
                Sprite sprite;
                sprite.colour =
                    colourOf(value.at("colour"), "sprite \"" + name + "\"", palette, &sprite.colourName);
                // A missing radius means square corners, while a missing "colour" throws from
                // at().
                sprite.cornerRadius = value.value("radius", 0.0f);
                layout.sprites[name] = sprite;
            }
        }
        if (j.contains("states")) {
            for (auto& [state, sprite] : j["states"].items()) {
                ColourState s{};
                if (!parseColourState(state, s))
                    throw LayoutError{"states: unknown colour state \"" + state + "\""};
                const std::string name = stringOf(sprite, "states: the sprite of \"" + state + "\"");
                if (!layout.sprite(name)) throw LayoutError{"states: unknown sprite \"" + name + "\""};
                layout.stateSprites[static_cast<std::size_t>(s)] = name;
            }
        }
        // Reads a table from colour state to name into an array indexed by state. `sprite` selects
        // what the names must be: sprites of the layout, or colours of the palette. A missing key
        // leaves the array as it was, and so does a state the table does not mention.
        auto perState = [&](const char* key, std::array<std::string, std::size(kColourStates)>& out,
                            bool sprite) {
            if (!j.contains(key)) return;
            for (auto& [state, value] : j[key].items()) {
                ColourState s{};
                if (!parseColourState(state, s))
                    throw LayoutError{std::string(key) + ": unknown colour state \"" + state + "\""};
                const std::string name =
                    stringOf(value, std::string(key) + ": the value of \"" + state + "\"");
                if (sprite && !layout.sprite(name))
                    throw LayoutError{std::string(key) + ": unknown sprite \"" + name + "\""};
                // Without a palette there is nothing to check the name against, so it is stored
                // unchecked.
                if (!sprite && palette && !palette->find(name))
                    throw LayoutError{std::string(key) + ": the palette has no colour \"" + name + "\""};
                out[static_cast<std::size_t>(s)] = name;
            }
        };
        perState("key_states", layout.keyStateSprites, true);
        perState("state_inks", layout.stateInks, false);
        if (j.contains("tile_names")) {
            const json& names = j["tile_names"];
            TileNames& t = layout.tileNames;
            // Each word falls back on the one TileNames already holds, so a layout may replace one
            // word and keep the others.
            t.empty = names.value("empty", t.empty);
            t.letter = names.value("letter", t.letter);
            t.scored = names.value("scored", t.scored);
            if (names.contains("states")) {
                for (auto& [state, word] : names["states"].items()) {
                    ColourState s{};
                    if (!parseColourState(state, s))
                        throw LayoutError{"tile_names: unknown colour state \"" + state + "\""};
                    t.states[static_cast<std::size_t>(s)] =
                        stringOf(word, "tile_names: the word of \"" + state + "\"");
                }
            }
        }
        layout.tree = std::make_unique<UiTree>();
        // "objects" is required, though it may be empty. By now all the tables that objectOf
        // consults are filled; moving this step up would make valid sprite and font names fail or
        // go missing.
        for (const json& o : j.at("objects")) layout.tree->root().addChild(objectOf(o, layout, palette));
        return layout;
    } catch (const LayoutError& e) {
        return Error{e.message};
    } catch (const json::exception& e) {
        return Error{std::string("malformed layout: ") + e.what()};
    }
}

}  // namespace kestrum::testing

namespace kestrum::testing {

namespace {

// Hexadecimal notation loses no bits, so two floats that differ in the last place give different
// texts, where a rounded decimal could hide it. With glibc 1.5 is written 0x1.8p+0. The widening
// to double is exact, and the longest result fits the buffer with room to spare.
std::string exact(float v) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%a", static_cast<double>(v));
    return buffer;
}

std::string colourText(Colour c) {
    return exact(c.r) + "," + exact(c.g) + "," + exact(c.b) + "," + exact(c.a);
}

std::string vecText(Vec3 v) {
    return exact(v.x) + "," + exact(v.y) + "," + exact(v.z);
}

std::string fitText(const Fit& f) {
    return exact(f.most) + "," + exact(f.width) + "," + exact(f.height);
}

}  // namespace

// Writes the layout's own values first and then one line per object, so a comparison of two texts
// shows which object differs. Colours are written both as values and as names, which tells apart
// two loads that reach the same colour by different routes.
std::string layoutText(const Layout& l) {
    std::string out = "canvas " + exact(l.canvasWidth) + "x" + exact(l.canvasHeight) + " reference " +
                      exact(l.referenceWidth) + "x" + exact(l.referenceHeight) + " landscape " +
                      exact(l.landscapeWidth) + "x" + exact(l.landscapeHeight) + (l.landscape ? "+" : "-") +
                      "\nbackground " + colourText(l.background) + "/" + l.backgroundName + "\n";
    for (const auto& [name, file] : l.fonts) out += "font " + name + "=" + file + "\n";
    for (const auto& [name, s] : l.sprites)
        out += "sprite " + name + "=" + colourText(s.colour) + "/" + s.colourName + "/" +
               exact(s.cornerRadius) + "\n";
    // The four tables share the index of the colour state, so one line holds all that the layout
    // says about one state.
    for (std::size_t i = 0; i < std::size(kColourStates); ++i)
        out += "state " + l.stateSprites[i] + "/" + l.keyStateSprites[i] + "/" + l.stateInks[i] + "/" +
               l.tileNames.states[i] + "\n";
    out += "tile names " + l.tileNames.empty + "|" + l.tileNames.letter + "|" + l.tileNames.scored + "\n";
    out += "palette " + l.palette.name + " " + std::to_string(l.palette.colours.size()) + "\n";
    // A layout without a tree still gives a usable text, and the tree is not dereferenced below.
    if (!l.tree) return out + "no tree\n";
    l.tree->forEach([&](UiObject& o) {
        // The parent's name and the number of children stand on each line, so an object hung in
        // the wrong place changes the text even if its own values are right.
        out += o.name() + " <" + (o.parent() ? o.parent()->name() : "") + "> " + (o.active() ? "+" : "-") +
               std::to_string(o.childCount()) + " at " + vecText(o.position) + " rest " +
               vecText(o.restPosition) + " scale " + vecText(o.scale) + " size " + exact(o.width) + "x" +
               exact(o.height) + " hit " + exact(o.hitWidth) + "x" + exact(o.hitHeight) + " anchors " +
               std::to_string(static_cast<int>(o.anchorX)) + std::to_string(static_cast<int>(o.anchorY)) +
               " fit " + fitText(o.fit) + (o.centreContent ? " centred" : "") + (o.announced ? " live" : "") +
               (o.installs ? " installs" : "") + (o.silent ? " silent" : "") + " role " +
               std::string(roleName(o.role)) + " accessible " + o.accessibleName + " shortcut " + o.shortcut;
        // The optional parts are written only when present, so a part that is missing and a part
        // holding just its defaults give different texts.
        if (o.image) out += " image " + o.image->sprite;
        if (o.button)
            out += " button " + o.button->operation + "/" + colourText(o.button->rest) + "/" +
                   o.button->restColour + "/" + colourText(o.button->selected) + "/" +
                   o.button->selectedColour;
        if (o.text)
            out += " text " + o.text->text + "/" + o.text->font + "/" + std::to_string(o.text->fontSize) +
                   "/" + colourText(o.text->colour) + "/" + o.text->colourName + "/" +
                   std::to_string(static_cast<int>(o.text->align));
        if (o.scroll)
            out += " scroll " + o.scroll->content + "/" + exact(o.scroll->spacing) + "/" +
                   exact(o.scroll->offset) + (o.scroll->shrinkItems ? "/shrink" : "");
        if (o.landscape)
            out += " landscape " + vecText(o.landscape->position) + " " + exact(o.landscape->width) + "x" +
                   exact(o.landscape->height) + " " + std::to_string(static_cast<int>(o.landscape->anchorX)) +
                   std::to_string(static_cast<int>(o.landscape->anchorY)) + " " + fitText(o.landscape->fit);
        if (o.tableCell)
            out += " table " + std::to_string(o.tableCell->row) + "," + std::to_string(o.tableCell->column);
        if (o.colourState) out += " state " + std::string(colourStateName(*o.colourState));
        if (o.cell)
            out += " cell " + std::to_string(o.cell->row) + "," + std::to_string(o.cell->column) + "," +
                   std::to_string(o.cell->span);
        out += "\n";
    });
    return out;
}

}  // namespace kestrum::testing
