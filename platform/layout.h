#pragma once
// Screen layouts: one JSON file per screen in data/layouts/, loaded into a fresh UI tree each time
// the screen starts. A layout places every object on a portrait reference canvas (positions are
// object centres relative to the parent's centre, y pointing down), binds controls to controller
// operations by name, and describes the scene for the front-ends: each object's role, the
// accessible name of each control, the cell of each tile and key, and the sprite of each colour
// state. Colours are names of the palette (platform/palette.h), or "#RRGGBB" values in tests.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/result.h"
#include "platform/palette.h"
#include "platform/placement.h"
#include "platform/ui.h"

namespace kestrum {

struct Sprite {
    Colour colour;
    std::string colourName;  // the palette colour, "" for a value written in the layout
    float cornerRadius = 0;  // in canvas units
};

// How the scene view names a tile for a screen reader: {row}, {column} (from 1), {letter} and
// {state} (the word of its colour state) are filled in.
struct TileNames {
    std::string empty = "{row}, {column}";
    std::string letter = "{row}, {column}: {letter}";
    std::string scored = "{row}, {column}: {letter}, {state}";
    std::string hint = "{row}, {column}: {letter}, hint";      // a letter found before, not typed yet
    std::array<std::string, std::size(kColourStates)> states;  // "" for white: a tile not scored yet
};

// Everything of a layout but its tree. A new member goes here, so that Layout::copy copies it.
struct LayoutParts {
    // The canvas the objects are placed on: the reference canvas of the layout grown to the shape
    // of the screen (shapeTo), and the reference itself, portrait and, where the layout has one,
    // landscape (0 x 0 for none).
    float canvasWidth = 1080, canvasHeight = 1920;
    float referenceWidth = 1080, referenceHeight = 1920;
    float landscapeWidth = 0, landscapeHeight = 0;
    bool landscape = false;  // the landscape arrangements apply
    Colour background{0.1f, 0.1f, 0.1f, 1};
    std::string backgroundName;
    std::map<std::string, std::string, std::less<>> fonts;  // font name -> file, relative to resources
    std::map<std::string, Sprite, std::less<>> sprites;
    std::array<std::string, std::size(kColourStates)> stateSprites;  // sprite of each colour state
    // Keys may show a state with sprites of their own (an absent letter's key fades back), "" for
    // the tiles' sprite; and the letter of a tile or key takes its palette colour from its state,
    // "" to keep the colour the layout gave it.
    std::array<std::string, std::size(kColourStates)> keyStateSprites;
    std::array<std::string, std::size(kColourStates)> stateInks;
    TileNames tileNames;
    Palette palette;  // the palette the colours come from
};

struct Layout : LayoutParts {
    std::unique_ptr<UiTree> tree;

    // Another layout like this one, with a copy of its tree (UiTree::copy).
    Layout copy() const;

    // Gives the canvas the shape of a screen of `width` x `height` (any unit; 0 x 0 for the
    // reference itself): landscape, with its own reference, when the screen is wider than tall and
    // the layout has a landscape arrangement.
    void shapeTo(float width, float height);
    CanvasShape shape() const;

    const Sprite* sprite(std::string_view name) const;
    const std::string& stateSprite(ColourState state) const {
        return stateSprites[static_cast<std::size_t>(state)];
    }
    // The sprite of an object of `role` in `state`.
    const std::string& stateSprite(ColourState state, Role role) const;
    // Gives the object its colour state, and the sprite that follows from it.
    void paint(UiObject& object, ColourState state) const;

    // Takes every named colour (sprites, background, texts, button tints) from `palette`; an
    // unknown name leaves the layout as it was.
    Status applyPalette(const Palette& palette);
    // The colour of the palette named `name`, transparent black when it has none.
    Colour colour(std::string_view name) const;
};

// The palettes file that sits beside the layouts.
inline constexpr const char* kPalettesFile = "palettes.json";

// Reads and checks a layout file, taking its named colours from `palette`, by default from the
// default palette of the palettes file beside it (without one, a layout may write values only);
// the message names the file and the fault.
Result<Layout> loadLayout(const std::string& path, const Palette* palette = nullptr);

// Checks that the tree holds an object of each name; the message names the layout and the first
// missing object.
Status requireObjects(const UiTree& tree, const std::vector<std::string>& names,
                      const std::string& layoutName);

}  // namespace kestrum
