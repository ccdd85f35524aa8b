#pragma once
// Palettes: the one table of the game's colours (data/palettes.json). Layouts name palette colours
// instead of writing values, and every front-end takes its colours from the palette too: the
// window draws the values, the terminal its colour pairs (an xterm-256 index and one of the eight
// basic colours, each worked out from the value unless the palette gives it), the share text the
// squares of the colour states.
//
// A palette is data: the file holds any number of them, one of which is the default, and a layout
// can be given another at run time (Layout::applyPalette).
//
//   {"default": "kestrum",
//    "palettes": {"kestrum": {
//        "colours": {"tile_red": "#D9463B",
//                    "tile_grey": {"rgb": "#3F6FB5", "basic": "blue", "xterm": 61}, ...},
//        "squares": {"red": "🟥", "yellow": "🟨", "grey": "🟦"},
//        "words": {"red": "Rouge", "yellow": "Jaune", "grey": "Gris"},
//        "inks": {"button": "ink_button", "bar": "ink_bar"}}}}
//
// "inks" names the colour of any text drawn on a fill of that colour, whatever colour the layout
// gave the text: the scene view resolves each text's final colour from it (SceneNode::ink).

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "platform/ui.h"

namespace kestrum {

struct PaletteColour {
    Colour rgb;
    int xterm = 0;  // 16 to 255: the nearest colour of a 256-colour terminal
    int basic = 0;  // 0 to 7 in curses order (black, red, green, yellow, blue, magenta, cyan, white)
    bool operator==(const PaletteColour&) const = default;
};

class Palette {
public:
    std::string name;
    std::map<std::string, PaletteColour, std::less<>> colours;
    // The share square of each colour state, as UTF-8; "" for a state without one.
    std::array<std::string, std::size(kColourStates)> squares;
    // What the rules call the colour of each state the board shows (red, yellow, grey), as a
    // sentence opens with it: « Orange » in high contrast, where the right place is orange.
    std::array<std::string, std::size(kColourStates)> words;
    // Tiles and keys carry a shape for their colour state too (a corner for the right place, a dot
    // for elsewhere), for eyes that cannot tell the colours apart.
    bool marks = false;
    // Fill colour -> the colour of every text drawn on it.
    std::map<std::string, std::string, std::less<>> inks;

    const PaletteColour* find(std::string_view colour) const;
    // The colour name of a text of colour `text` drawn on the fill colour `fill`.
    std::string_view inkOn(std::string_view fill, std::string_view text) const {
        const auto at = inks.find(fill);
        return at != inks.end() ? std::string_view(at->second) : text;
    }
    bool operator==(const Palette&) const = default;
    const std::string& square(ColourState state) const { return squares[static_cast<std::size_t>(state)]; }
    const std::string& word(ColourState state) const { return words[static_cast<std::size_t>(state)]; }
};

struct Palettes {
    std::string defaultName;
    std::vector<Palette> palettes;

    const Palette* find(std::string_view name) const;
    const Palette& defaultPalette() const { return *find(defaultName); }
};

// Reads and checks the palettes file; the message names the file and the fault.
Result<Palettes> loadPalettes(const std::string& path);
// The same, without a copy: what the file parsed to, kept for the process (each start reads the
// palettes twice, for the layout's default and for the player's choice).
Result<std::shared_ptr<const Palettes>> loadSharedPalettes(const std::string& path);

// Parses "#RRGGBB" or "#RRGGBBAA".
bool parseColour(std::string_view text, Colour& out);

// The nearest colour of the xterm 256-colour table (16 to 255), and of the eight basic colours.
int nearestXterm(Colour colour);
int nearestBasic(Colour colour);

// The contrast ratio of two colours as WCAG measures it, from 1 (the same) to 21 (black on white).
double contrastRatio(Colour a, Colour b);

}  // namespace kestrum
