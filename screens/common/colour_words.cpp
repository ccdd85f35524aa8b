/*
 * Keeps the unexpanded source of each text that names a colour, so that it can be worded again for
 * another palette. Call keep() while the placeholders are still in the tree, since write()
 * overwrites them there and works from the kept copies. Handles tie those copies to one tree; in
 * another they resolve to null and are skipped.
 */
#include "screens/common/colour_words.h"

#include <array>

namespace kestrum {

namespace {

constexpr std::array kNamed{ColourState::Red, ColourState::Yellow, ColourState::Grey};

std::string placeholder(ColourState state) {
    return "{" + std::string(colourStateName(state)) + "}";
}

bool namesAColour(std::string_view text) {
    for (ColourState state : kNamed)
        if (text.find(placeholder(state)) != std::string_view::npos) return true;
    return false;
}

}  // namespace

std::string nameColours(std::string_view text, const Palette& palette) {
    std::string out(text);
    for (ColourState state : kNamed) {
        const std::string& word = palette.word(state);
        if (word.empty()) continue;
        const std::string name = placeholder(state);
        // The search resumes after the inserted word, so a word that contains its own placeholder
        // cannot loop forever.
        for (std::size_t at = out.find(name); at != std::string::npos; at = out.find(name, at + word.size()))
            out.replace(at, name.size(), word);
    }
    return out;
}

void ColourWords::keep(const UiTree& ui) {
    texts_.clear();
    for (UiObject* o : ui.texts())
        if (namesAColour(o->text->text)) texts_.emplace_back(ui.handle(o), o->text->text);
}

void ColourWords::write(const UiTree& ui, const Palette& palette) const {
    for (const auto& [handle, text] : texts_) {
        UiObject* o = ui.resolve(handle);
        if (!o) continue;
        // Written only when it changes: a write through label() has the host word the tree again.
        const std::string named = nameColours(text, palette);
        if (std::as_const(*o).label()->text != named) o->label()->text = named;
    }
}

}  // namespace kestrum
