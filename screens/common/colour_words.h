#pragma once
// The texts that name the colours of a result (the rules, the tutorial's help panels) write them
// `{red}`, `{yellow}` and `{grey}`; the screen puts the words of the palette on screen in their
// place (Palette::words), and again when the player picks another palette: « Rouge » over the
// standard board, « Orange » over the high-contrast one.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/palette.h"
#include "platform/ui.h"

namespace kestrum {

// `text` with each colour's name in the words of `palette`; a palette without words leaves it.
std::string nameColours(std::string_view text, const Palette& palette);

class ColourWords {
public:
    // Keeps every text of the tree that names a colour, as the layout wrote it.
    void keep(const UiTree& ui);
    // Writes the kept texts in the words of `palette`.
    void write(const UiTree& ui, const Palette& palette) const;

private:
    std::vector<std::pair<UiHandle, std::string>> texts_;
};

}  // namespace kestrum
