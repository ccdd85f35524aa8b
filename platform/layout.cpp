/*
 * Builds a Layout from JSON, then fits it to a size, paints its objects by colour state and swaps
 * its palette. loadLayout settles on a palette, reads the file and either copies a layout already
 * parsed from the same path, text and palette, or walks the JSON. The tables are filled before the
 * objects, because objectOf looks up sprites, fonts and inks in the half-built layout while it
 * builds the tree recursively. The helpers report faults by throwing, and loadLayout turns these
 * into an Error that starts with the path. Palette colours are kept as a name beside the value,
 * which is what applyPalette works from.
 */
#include "platform/layout.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "platform/json_reader.h"
#include "platform/parse_memo.h"
#include "platform/services.h"

namespace kestrum {

namespace {

// The three screens' layouts, each in the palette it was read with, and a test's edited copy or
// two. A function's static, so that a load during another file's static initialisation (a test's
// fixture) finds it built.
ParseMemo<Layout>& parsedLayouts() {
    static ParseMemo<Layout> memo(8);
    return memo;
}

}  // namespace

// Landscape needs a width strictly above the height and both landscape sizes above 0, so a square
// area, or a layout without a landscape canvas, takes the reference size: 800 by 600 with
// landscapeWidth 0 is laid out from referenceWidth by referenceHeight. Only the canvas size and
// the flag change; the sizes it starts from stay, so it can be called again at each change of
// size.
void Layout::shapeTo(float width, float height) {
    landscape = width > height && landscapeWidth > 0 && landscapeHeight > 0;
    const CanvasShape shaped =
        CanvasShape::around(landscape ? landscapeWidth : referenceWidth,
                            landscape ? landscapeHeight : referenceHeight, width, height, landscape);
    canvasWidth = shaped.width;
    canvasHeight = shaped.height;
}

// Puts the result of the last shapeTo together again from the stored fields. The base size is
// chosen by the same flag as there, so the two choices must be changed together.
CanvasShape Layout::shape() const {
    return CanvasShape{canvasWidth, canvasHeight, landscape ? landscapeWidth : referenceWidth,
                       landscape ? landscapeHeight : referenceHeight, landscape};
}

// The pointer leads into this layout's own table, so it must not be kept longer than the layout;
// it is null for an unknown name.
const Sprite* Layout::sprite(std::string_view name) const {
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : &it->second;
}

// Keys may have sprites of their own. An empty entry means the layout gives none for that state,
// and the key then falls back to the sprite shared by all roles, as every other role does at once.
const std::string& Layout::stateSprite(ColourState state, Role role) const {
    const std::string& own = keyStateSprites[static_cast<std::size_t>(state)];
    return role == Role::Key && !own.empty() ? own : stateSprite(state);
}

// Sets the state and clears the hint even on an object with neither image nor text. A state
// without an ink leaves the text in whatever colour it had. The ink's name is stored with its
// value, so that a later applyPalette finds the new colour for it.
void Layout::paint(UiObject& object, ColourState state) const {
    object.colourState = state;
    object.hint = false;
    if (object.image) object.image->sprite = stateSprite(state, object.role);
    const std::string& ink = stateInks[static_cast<std::size_t>(state)];
    if (object.text && !ink.empty()) {
        object.text->colourName = ink;
        object.text->colour = colour(ink);
    }
}

// The tree is owned through a pointer and has to be copied deeply, while the rest is assigned in
// one go as the LayoutParts base. A field added to Layout itself, and not to LayoutParts, would
// have to be copied here by hand.
Layout Layout::copy() const {
    Layout out;
    static_cast<LayoutParts&>(out) = *this;
    if (tree) out.tree = tree->copy();
    return out;
}

// A name the palette lacks gives a colour of four zeros and no error; the loader checks names
// itself where it wants them refused.
Colour Layout::colour(std::string_view name) const {
    const PaletteColour* c = palette.find(name);
    return c ? c->rgb : Colour{0, 0, 0, 0};
}

// Works in two passes over the same places: the first only checks that the new palette has each
// name in use, the second writes. A palette that lacks one is therefore refused with the layout
// still wholly in its old colours. A place that holds a colour name has to appear in both passes.
Status Layout::applyPalette(const Palette& next) {
    // A layout read in this very palette (each screen's start) has every colour from it already.
    if (next == palette) return {};
    std::string missing;
    // An empty name marks a colour that did not come from the palette, so it is not looked up.
    // Only the first missing name is kept for the message.
    auto check = [&](const std::string& name) {
        if (!name.empty() && !next.find(name) && missing.empty()) missing = name;
    };
    check(backgroundName);
    for (const auto& [name, sprite] : sprites) check(sprite.colourName);
    if (tree) {
        tree->forEach([&](UiObject& o) {
            if (o.text) check(o.text->colourName);
            if (o.button) check(o.button->restColour), check(o.button->selectedColour);
        });
    }
    if (!missing.empty()) return Error{"palette \"" + next.name + "\" has no colour \"" + missing + "\""};

    // Assigned before the second pass, because `take` looks names up in the layout's own palette.
    // It uses the result of find without a test, which holds only because the first pass has found
    // each of these names.
    palette = next;
    auto take = [&](const std::string& name, Colour& out) {
        if (!name.empty()) out = palette.find(name)->rgb;
    };
    take(backgroundName, background);
    for (auto& [name, sprite] : sprites) take(sprite.colourName, sprite.colour);
    if (tree) {
        tree->forEach([&](UiObject& o) {
            if (o.text) take(o.text->colourName, o.text->colour);
            if (o.button)
                take(o.button->restColour, o.button->rest),
                    take(o.button->selectedColour, o.button->selected);
        });
    }
    return {};
}

namespace {

// Thrown by the helpers below for a fault in what the layout says, and caught in loadLayout, so it
// does not leave this file. The message lacks the path, which is added there.
struct LayoutError {
    std::string message;
};

// A colour of the palette by name, or a value "#RRGGBB[AA]"; `name` receives the palette name.
Colour colourOf(const JsonValue& j, std::string_view what, const Palette* palette,
                std::string* name = nullptr) {
    Colour c;
    if (!j.isString())
        throw LayoutError{std::string(what) + ": colour must be a palette name or \"#RRGGBB\""};
    const std::string text = j.string();
    // A written-out colour returns without touching `name`. Where that name is empty it stays so,
    // and applyPalette then leaves the colour alone.
    if (!text.empty() && text[0] == '#') {
        if (!parseColour(text, c))
            throw LayoutError{std::string(what) + ": colour must be \"#RRGGBB\" or \"#RRGGBBAA\""};
        return c;
    }
    // With no palette every name ends in the error below, so such a layout can only use
    // written-out colours here.
    const PaletteColour* named = palette ? palette->find(text) : nullptr;
    if (!named) throw LayoutError{std::string(what) + ": unknown colour \"" + text + "\""};
    if (name) *name = text;
    return named->rgb;
}

// Tests the type before reading, so that the message can say which property is at fault; string()
// alone would throw a JsonError that does not know it.
std::string stringOf(const JsonValue& j, const std::string& what) {
    if (!j.isString()) throw LayoutError{what + " must be a string"};
    return j.string();
}

// The fallback only ever supplies z, since x and y are required: [5, 7] with the fallback {1, 1,
// 1} gives {5, 7, 1}. An element that is not a number throws a JsonError from toFloat.
Vec3 vecOf(const JsonValue& j, std::string_view what, Vec3 fallback) {
    std::optional<JsonValue> parts[3];
    std::size_t count = 0;
    if (j.isArray())
        for (const JsonValue part : j.elements())
            if (count++ < 3) parts[count - 1] = part;
    if (count < 2 || count > 3) throw LayoutError{std::string(what) + ": expected [x, y] or [x, y, z]"};
    Vec3 v = fallback;
    v.x = parts[0]->toFloat();
    v.y = parts[1]->toFloat();
    if (count == 3) v.z = parts[2]->toFloat();
    return v;
}

// "anchor": [x, y], each "centre", "left"/"top", "right"/"bottom" or "stretch".
void anchorsOf(const JsonValue& j, const std::string& where, Anchor& x, Anchor& y) {
    if (!j.isArray() || j.size() != 2 || !j.at(0).isString() || !j.at(1).isString())
        throw LayoutError{where +
                          " anchor: expected [x, y] of \"centre\", \"left\", \"right\", \"top\", "
                          "\"bottom\" or \"stretch\""};
    // "centre" and "stretch" hold for both axes, the other words only for their own: ["top",
    // "left"] is refused, because x knows just "left" and "right".
    auto one = [&](const std::string& name, const char* start, const char* end) {
        if (name == "centre") return Anchor::Centre;
        if (name == "stretch") return Anchor::Stretch;
        if (name == start) return Anchor::Start;
        if (name == end) return Anchor::End;
        throw LayoutError{where + " anchor: unknown anchor \"" + name + "\""};
    };
    x = one(j.at(0).string(), "left", "right");
    y = one(j.at(1).string(), "top", "bottom");
}

// "fit": {"most": 1.5, "content": [w, h]}.
Fit fitOf(const JsonValue& j, const std::string& where) {
    if (!j.isObject()) throw LayoutError{where + " fit: expected {\"most\": scale}"};
    Fit fit;
    fit.most = j.valueOr("most", 1.0f);
    // Read as a vector, so a third number is accepted and ignored. Without "content" the width and
    // height stay as Fit sets them.
    if (const auto content = j.find("content")) {
        const Vec3 size = vecOf(*content, where + " fit content", {});
        fit.width = size.x;
        fit.height = size.y;
    }
    // Written as a negation so that anything not truly above 0 is refused, 0 itself included.
    if (!(fit.most > 0)) throw LayoutError{where + " fit: the largest scale must be above 0"};
    return fit;
}

// Builds one object and, by calling itself, all its children; the depth is bounded because
// JsonReader refuses text nested deeper than kDeepest. The layout's tables are only read, and must
// be complete by now.
std::unique_ptr<UiObject> objectOf(const JsonValue& j, const Layout& layout, const Palette* palette) {
    // A value that is not an object gets an empty list, so it fails the test for a name below. The
    // list must stay unchanged while `named` is in use, as that returns pointers into it.
    const std::vector<JsonMember> members = j.isObject() ? j.members() : std::vector<JsonMember>{};
    const auto named = [&](std::string_view key) -> const JsonValue* {
        // The binary search relies on members() giving the keys in order. A list in the order of
        // the file would make it miss keys that are there.
        const auto it = std::lower_bound(members.begin(), members.end(), key,
                                         [](const JsonMember& m, std::string_view k) { return m.key < k; });
        return it != members.end() && it->key == key ? &it->value : nullptr;
    };
    // Looked up ahead of the loop, since the constructor needs it and `where` puts it into the
    // messages of all other faults.
    const JsonValue* name = named("name");
    if (!name || !name->isString()) throw LayoutError{"every object needs a \"name\""};
    auto object = std::make_unique<UiObject>(name->string());
    const std::string where = "object \"" + object->name() + "\"";
    // Properties come in the order of their keys, not of the file, so no branch may count on
    // another having run. Whatever depends on several properties is settled after the loop.
    for (const auto& [property, value] : members) {
        // Compared as a view: its length first, which most names of properties differ in.
        const std::string_view key = property;
        if (key == "name" || key == "children") continue;
        if (key == "active") {
            object->setActive(value.boolean());
        } else if (key == "position") {
            object->position = vecOf(value, where + " position", {});
        } else if (key == "scale") {
            object->scale = vecOf(value, where + " scale", {1, 1, 1});
        } else if (key == "size") {
            Vec3 size = vecOf(value, where + " size", {});
            object->width = size.x;
            object->height = size.y;
        } else if (key == "image") {
            std::string sprite = value.string();
            // An empty sprite name is allowed. It still makes an image, so a colour state will not
            // bring its own sprite to this object.
            if (!sprite.empty() && !layout.sprite(sprite))
                throw LayoutError{where + " uses the unknown sprite \"" + sprite + "\""};
            object->image = ImagePart{sprite};
        } else if (key == "button") {
            ButtonPart button;
            if (const auto on = value.find("on")) button.operation = on->string();
            if (const auto rest = value.find("rest"))
                button.rest = colourOf(*rest, where, palette, &button.restColour);
            button.selected = button.rest;
            button.selectedColour = button.restColour;
            if (const auto selected = value.find("selected"))
                button.selected = colourOf(*selected, where, palette, &button.selectedColour);
            object->button = button;
        } else if (key == "text") {
            TextPart text;
            // A plain string is the short form: it sets the words and leaves size, colour and
            // alignment as TextPart has them.
            if (value.isString()) {
                text.text = value.string();
            } else {
                text.text = value.valueOr("text", "");
                text.fontSize = value.valueOr("size", text.fontSize);
                if (const auto colour = value.find("colour"))
                    text.colour = colourOf(*colour, where, palette, &text.colourName);
                text.font = value.valueOr("font", "");
                if (value.valueOr("align", "centre") == "left") text.align = TextAlign::Left;
            }
            // Text that names no font takes the first entry of the layout's fonts, which is why
            // loadLayout reads "fonts" before the objects.
            if (text.font.empty() && !layout.fonts.empty()) text.font = layout.fonts.begin()->first;
            object->text = text;
        } else if (key == "install") {
            object->installs = value.boolean();
        } else if (key == "live") {
            object->announced = value.boolean();
        } else if (key == "silent") {
            object->silent = value.boolean();
        } else if (key == "selectable") {
            object->selectable = value.boolean();
        } else if (key == "table") {
            // isInteger comes before toInt because toInt cuts fractions off: [1.5, 0] would
            // otherwise pass as row 1.
            if (!value.isArray() || value.size() != 2 || !value.at(0).isInteger() ||
                !value.at(1).isInteger() || value.at(0).toInt() < 0 || value.at(1).toInt() < 0)
                throw LayoutError{where + " table: expected [row, column] from 0"};
            object->tableCell = TableCell{value.at(0).toInt(), value.at(1).toInt()};
        } else if (key == "anchor") {
            anchorsOf(value, where, object->anchorX, object->anchorY);
        } else if (key == "fit") {
            object->fit = fitOf(value, where);
        } else if (key == "hit") {
            const Vec3 hit = vecOf(value, where + " hit", {});
            object->hitWidth = hit.x;
            object->hitHeight = hit.y;
        } else if (key == "landscape") {
            if (!value.isObject()) throw LayoutError{where + " landscape: expected an object"};
            Arrangement a;
            // Position and size are required, as at() throws when the key is absent; anchor and
            // fit are optional and keep the defaults of Arrangement, not the values of the upright
            // placing.
            a.position = vecOf(value.at("position"), where + " landscape position", {});
            const Vec3 size = vecOf(value.at("size"), where + " landscape size", {});
            a.width = size.x;
            a.height = size.y;
            if (const auto anchor = value.find("anchor"))
                anchorsOf(*anchor, where + " landscape", a.anchorX, a.anchorY);
            if (const auto fit = value.find("fit")) a.fit = fitOf(*fit, where + " landscape");
            object->landscape = a;
        } else if (key == "centre_content") {
            object->centreContent = value.boolean();
        } else if (key == "scroll") {
            ScrollPart scroll;
            scroll.content = value.at("content").string();
            scroll.spacing = value.valueOr("spacing", scroll.spacing);
            scroll.shrinkItems = value.valueOr("shrink", true);
            scroll.outsidePress = value.valueOr("outside", "");
            // "start" counts in items, not in units of the canvas: a start of 3 with a spacing of
            // 40 gives an offset of 120. The spacing must therefore be read first.
            scroll.offset = value.valueOr("start", 0.0f) * scroll.spacing;
            object->scroll = scroll;
        } else if (key == "role") {
            if (!parseRole(stringOf(value, where + " role"), object->role))
                throw LayoutError{where + " has the unknown role \"" + value.string() + "\""};
        } else if (key == "shortcut") {
            object->shortcut = stringOf(value, where + " shortcut");
        } else if (key == "accessible") {
            object->accessibleName = stringOf(value, where + " accessible name");
        } else if (key == "state") {
            ColourState state{};
            if (!parseColourState(stringOf(value, where + " state"), state))
                throw LayoutError{where + " has the unknown colour state \"" + value.string() + "\""};
            object->colourState = state;
        } else if (key == "cell") {
            // A value that is not an array counts as size 0 and falls to the same error as one of
            // the wrong length. The span is 1 when only row and column are given.
            const std::size_t size = value.isArray() ? value.size() : 0;
            if (size < 2 || size > 3)
                throw LayoutError{where + " cell: expected [row, column] or [row, column, span]"};
            Cell cell{value.at(0).toInt(), value.at(1).toInt(), size == 3 ? value.at(2).toInt() : 1};
            if (cell.row < 0 || cell.column < 0 || cell.span < 1)
                throw LayoutError{where + " cell: out of range"};
            object->cell = cell;
        } else {
            // Unknown keys are refused, so a misspelt property stops the load and is not silently
            // ignored. A new property needs a branch above.
            throw LayoutError{where + " has the unknown property \"" + property + "\""};
        }
    }
    // A colour state brings its sprite, unless the object names one of its own.
    if (object->colourState && !object->image) {
        // The role decides between a key's own sprite and the shared one, so this waits until the
        // role has been read. An empty result means that neither table has an entry for the state.
        const std::string& sprite = layout.stateSprite(*object->colourState, object->role);
        if (sprite.empty())
            throw LayoutError{where + " has a colour state but the layout gives it no sprite"};
        object->image = ImagePart{sprite};
    }
    // So does the colour of its letter, where the layout gives the state one.
    if (object->colourState && object->text) {
        // "text" sorts after "state", so the ink could not be set in the loop. It replaces a
        // colour the text gives itself, just as paint does when the state changes later.
        const std::string& ink = layout.stateInks[static_cast<std::size_t>(*object->colourState)];
        if (!ink.empty()) {
            object->text->colourName = ink;
            object->text->colour = layout.colour(ink);
        }
    }
    // Taken after the loop, so that it holds the position from the file, or the default where none
    // is given.
    object->restPosition = object->position;
    // values() also takes an object, whose values then come in the order of their keys, and yields
    // nothing for null.
    if (const JsonValue* children = named("children"))
        for (const JsonValue child : children->values()) object->addChild(objectOf(child, layout, palette));
    return object;
}

}  // namespace

Result<Layout> loadLayout(const std::string& path, const Palette* palette) {
    // Without a palette given, the default one of the palettes file beside the layout, if any.
    std::shared_ptr<const Palettes> beside;
    if (!palette) {
        const std::filesystem::path file = std::filesystem::path(path).parent_path() / kPalettesFile;
        std::error_code ignored;
        // The form with an error code does not throw; a failure to look counts as no file, and the
        // load goes on without a palette. A palettes file that exists but cannot be loaded fails
        // the layout too.
        if (std::filesystem::exists(file, ignored)) {
            auto loaded = loadSharedPalettes(file.string());
            if (!loaded) return Error{loaded.message()};
            beside = loaded.take();
            palette = &beside->defaultPalette();
        }
    }
    // Read whole, as every resource is (no stream buffer between: it costs more than the read).
    auto read = readWholeFile(path);
    if (!read) return Error{path + ": cannot be read"};
    // The reader keeps only a view of this text, so the string must outlive `json` and every value
    // taken from it.
    const std::string text = read.take();
    const Palette none;
    // Stands for "no palette" in the comparison below: a layout read without one keeps its default
    // palette, which equals `none`.
    const Palette& wanted = palette ? *palette : none;
    // The same text in another palette is no match, because its colours were resolved while
    // reading. The caller gets a copy, since it may paint or recolour its layout and the kept one
    // has to stay as it was read.
    if (auto known = parsedLayouts().find(path, text, [&](const Layout& l) { return l.palette == wanted; }))
        return known->copy();
    try {
        const JsonReader json(text);
        const JsonValue j = json.root();
        Layout layout;
        if (const auto canvas = j.find("canvas")) {
            // The canvas starts out equal to the reference size, so the layout is usable before
            // shapeTo is first called.
            layout.canvasWidth = layout.referenceWidth = canvas->at(0).toFloat();
            layout.canvasHeight = layout.referenceHeight = canvas->at(1).toFloat();
        }
        if (const auto canvas = j.find("landscape_canvas")) {
            layout.landscapeWidth = canvas->at(0).toFloat();
            layout.landscapeHeight = canvas->at(1).toFloat();
        }
        // The reference size must be above 0, while a landscape size of 0 is accepted: it means
        // there is none, and shapeTo tests for it.
        if (!(layout.referenceWidth > 0 && layout.referenceHeight > 0) || layout.landscapeWidth < 0 ||
            layout.landscapeHeight < 0)
            throw LayoutError{"the canvas must have a size above 0"};
        // Copied in, so the layout does not depend on the caller's palette. It has to be set
        // before the objects are read, as objectOf takes ink colours from it through
        // layout.colour.
        if (palette) layout.palette = *palette;
        if (const auto background = j.find("background"))
            layout.background = colourOf(*background, "background", palette, &layout.backgroundName);
        if (const auto fonts = j.find("fonts"))
            for (const auto& [name, file] : fonts->members()) layout.fonts[name] = file.string();
        // Read ahead of "states", "key_states" and the objects, which are all checked against this
        // table and refused when they name a sprite missing from it.
        if (const auto sprites = j.find("sprites")) {
            for (const auto& [name, value] : sprites->members()) {
                Sprite sprite;
                sprite.colour =
                    colourOf(value.at("colour"), "sprite \"" + name + "\"", palette, &sprite.colourName);
                sprite.cornerRadius = value.valueOr("radius", 0.0f);
                layout.sprites[name] = sprite;
            }
        }
        if (const auto states = j.find("states")) {
            for (const auto& [state, sprite] : states->members()) {
                ColourState s{};
                if (!parseColourState(state, s))
                    throw LayoutError{"states: unknown colour state \"" + state + "\""};
                const std::string name = stringOf(sprite, "states: the sprite of \"" + state + "\"");
                if (!layout.sprite(name)) throw LayoutError{"states: unknown sprite \"" + name + "\""};
                layout.stateSprites[static_cast<std::size_t>(s)] = name;
            }
        }
        // Reads a table from colour state to name, with `sprite` telling whether the names are
        // sprites or palette colours. An absent table, or a state left out, leaves empty strings,
        // which stateSprite and paint take as "none given".
        auto perState = [&](const char* key, std::array<std::string, std::size(kColourStates)>& out,
                            bool sprite) {
            const auto states = j.find(key);
            if (!states) return;
            for (const auto& [state, value] : states->members()) {
                ColourState s{};
                if (!parseColourState(state, s))
                    throw LayoutError{std::string(key) + ": unknown colour state \"" + state + "\""};
                const std::string name =
                    stringOf(value, std::string(key) + ": the value of \"" + state + "\"");
                if (sprite && !layout.sprite(name))
                    throw LayoutError{std::string(key) + ": unknown sprite \"" + name + "\""};
                // Colour names can only be checked when there is a palette; without one they are
                // stored as they stand.
                if (!sprite && palette && !palette->find(name))
                    throw LayoutError{std::string(key) + ": the palette has no colour \"" + name + "\""};
                out[static_cast<std::size_t>(s)] = name;
            }
        };
        perState("key_states", layout.keyStateSprites, true);
        perState("state_inks", layout.stateInks, false);
        if (const auto names = j.find("tile_names")) {
            TileNames& t = layout.tileNames;
            // Each word falls back to the one TileNames already holds, so a layout need only give
            // those it changes.
            t.empty = names->valueOr("empty", t.empty);
            t.letter = names->valueOr("letter", t.letter);
            t.scored = names->valueOr("scored", t.scored);
            t.hint = names->valueOr("hint", t.hint);
            if (const auto states = names->find("states")) {
                for (const auto& [state, word] : states->members()) {
                    ColourState s{};
                    if (!parseColourState(state, s))
                        throw LayoutError{"tile_names: unknown colour state \"" + state + "\""};
                    t.states[static_cast<std::size_t>(s)] =
                        stringOf(word, "tile_names: the word of \"" + state + "\"");
                }
            }
        }
        layout.tree = std::make_unique<UiTree>();
        // "objects" is required, since at() throws without it. Each entry becomes a child of the
        // tree's root, in the order values() gives.
        for (const JsonValue o : j.at("objects").values())
            layout.tree->root().addChild(objectOf(o, layout, palette));
        // Reached only when the whole layout was read without a fault, so failures are not kept. A
        // copy is stored because the tree of `layout` goes to the caller, who may change it.
        parsedLayouts().keep(path, text, std::make_shared<const Layout>(layout.copy()));
        return layout;
    } catch (const LayoutError& e) {
        return Error{path + ": " + e.message};
    } catch (const JsonError& e) {
        return Error{path + ": malformed layout: " + e.message};
    }
}

// Reports the first missing name in the order of `names`, and succeeds on an empty list. It is a
// separate step from loadLayout, which does not know which objects its caller relies on.
Status requireObjects(const UiTree& tree, const std::vector<std::string>& names,
                      const std::string& layoutName) {
    for (const std::string& name : names)
        if (!tree.findAny(name)) return Error{layoutName + ": the layout has no object \"" + name + "\""};
    return {};
}

}  // namespace kestrum
