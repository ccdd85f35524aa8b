#pragma once
// Screen layouts: one JSON file per screen in data/layouts/, loaded into a fresh UI tree each time
// the screen starts. A layout places every object on a portrait reference canvas (positions are
// object centres relative to the parent's centre, y pointing down) and binds controls to
// controller operations by name.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/result.h"
#include "platform/ui.h"

namespace kestrum {

struct Sprite {
    Colour colour;
    float cornerRadius = 0;  // in canvas units
};

struct Layout {
    float canvasWidth = 1080, canvasHeight = 1920;
    Colour background{0.1f, 0.1f, 0.1f, 1};
    std::map<std::string, std::string, std::less<>> fonts;  // font name -> file, relative to resources
    std::map<std::string, Sprite, std::less<>> sprites;
    std::unique_ptr<UiTree> tree;

    const Sprite* sprite(std::string_view name) const;
};

// Reads and checks a layout file; the message names the file and the fault.
Result<Layout> loadLayout(const std::string& path);

// Parses "#RRGGBB" or "#RRGGBBAA".
bool parseColour(std::string_view text, Colour& out);

// Checks that the tree holds an object of each name; the message names the layout and the first
// missing object.
Status requireObjects(const UiTree& tree, const std::vector<std::string>& names,
                      const std::string& layoutName);

}  // namespace kestrum
