/*
 * Writes a loaded layout, or a set of palettes, as plain text, so that two loads can be compared
 * as strings and a difference found on its line. layoutText puts the layout's own members first
 * and then walks the object tree, one line an object; palettesText does the same for each palette.
 * Both build on the small helpers for floats, colours, vectors and fits. A member left out of the
 * text can change without a comparison noticing, so a new member needs its place here, and a
 * change of format alters every text recorded earlier.
 */
#include "layout_text.h"

#include <cstdio>

namespace kestrum::testing {

namespace {

// Nine significant digits tell every two floats apart.
std::string exact(float v) {
    // The longest result, a sign, nine digits, a point and an exponent, is far shorter than the
    // buffer, so nothing is cut. A whole number stays short, 1 giving "1", while 0.1f gives
    // "0.100000001".
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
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

std::string layoutText(const Layout& l) {
    std::string out = "canvas " + exact(l.canvasWidth) + "x" + exact(l.canvasHeight) + " reference " +
                      exact(l.referenceWidth) + "x" + exact(l.referenceHeight) + " landscape " +
                      exact(l.landscapeWidth) + "x" + exact(l.landscapeHeight) + (l.landscape ? "+" : "-") +
                      "\nbackground " + colourText(l.background) + "/" + l.backgroundName + "\n";
    for (const auto& [name, file] : l.fonts) out += "font " + name + "=" + file + "\n";
    for (const auto& [name, s] : l.sprites)
        out += "sprite " + name + "=" + colourText(s.colour) + "/" + s.colourName + "/" +
               exact(s.cornerRadius) + "\n";
    // The four arrays run parallel to kColourStates, so one index gives a state's tile sprite, key
    // sprite, ink and name; reordering the states reorders these lines.
    for (std::size_t i = 0; i < std::size(kColourStates); ++i)
        out += "state " + l.stateSprites[i] + "/" + l.keyStateSprites[i] + "/" + l.stateInks[i] + "/" +
               l.tileNames.states[i] + "\n";
    out += "tile names " + l.tileNames.empty + "|" + l.tileNames.letter + "|" + l.tileNames.scored + "\n";
    // Only the palette's name and its number of colours go in here, so a changed colour value in
    // it shows in palettesText, not on this line.
    out += "palette " + l.palette.name + " " + std::to_string(l.palette.colours.size()) + "\n";
    // A layout without a tree is still written, its header followed by "no tree", which keeps it
    // distinct from one with a tree and spares the walk a null pointer.
    if (!l.tree) return out + "no tree\n";
    // The parent's name and the number of children on each line pin down the tree's shape, so an
    // object moved to another parent changes the text; the root has empty brackets. Anchors are
    // written as the numbers of their enum, so reordering that enum changes the text even when the
    // layout is the same.
    l.tree->forEach([&](UiObject& o) {
        out += o.name() + " <" + (o.parent() ? o.parent()->name() : "") + "> " + (o.active() ? "+" : "-") +
               std::to_string(o.childCount()) + " at " + vecText(o.position) + " rest " +
               vecText(o.restPosition) + " scale " + vecText(o.scale) + " size " + exact(o.width) + "x" +
               exact(o.height) + " hit " + exact(o.hitWidth) + "x" + exact(o.hitHeight) + " anchors " +
               std::to_string(static_cast<int>(o.anchorX)) + std::to_string(static_cast<int>(o.anchorY)) +
               " fit " + fitText(o.fit) + (o.centreContent ? " centred" : "") + (o.announced ? " live" : "") +
               (o.installs ? " installs" : "") + (o.silent ? " silent" : "") + " role " +
               std::string(roleName(o.role)) + " accessible " + o.accessibleName + " shortcut " + o.shortcut;
        // From here on, each part is written only if the object has it, under its own word. A
        // missing part therefore reads differently from one that is present with default values.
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

std::string palettesText(const Palettes& palettes) {
    std::string out = "default " + palettes.defaultName + "\n";
    for (const Palette& p : palettes.palettes) {
        out += "palette " + p.name + (p.marks ? " marks" : "") + "\n";
        for (const auto& [name, c] : p.colours)
            out += "  colour " + name + " " + colourText(c.rgb) + " xterm " + std::to_string(c.xterm) +
                   " basic " + std::to_string(c.basic) + "\n";
        // A state with no square is skipped, and each line carries its state's name, so the gap
        // stays visible without shifting the meaning of the others.
        for (std::size_t i = 0; i < std::size(kColourStates); ++i)
            if (!p.squares[i].empty())
                out +=
                    "  square " + std::string(colourStateName(kColourStates[i])) + " " + p.squares[i] + "\n";
        for (const auto& [fill, ink] : p.inks) out += "  ink " + fill + " " + ink + "\n";
    }
    return out;
}

}  // namespace kestrum::testing
