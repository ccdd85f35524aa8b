/*
 * Turns a key name or typed text from the browser into commands, trying the named keys first, then
 * the space, then a single character.
 */
#include "frontends/web/web_input.h"

#include <utility>

#include "platform/text_input.h"

namespace kestrum::web {

void Input::key(std::string_view key) {
    using Kind = Command::Kind;
    static constexpr std::pair<std::string_view, Kind> named[] = {
        {"Enter", Kind::Enter},       {"Backspace", Kind::Backspace}, {"Escape", Kind::Escape},
        {"ArrowLeft", Kind::Left},    {"ArrowRight", Kind::Right},    {"Tab", Kind::Tab},
        {"Shift+Tab", Kind::BackTab}, {"ArrowUp", Kind::Up},          {"ArrowDown", Kind::Down},
    };
    // Names match exactly: "enter" finds nothing here and, being five characters long, is dropped
    // below.
    for (const auto& [name, kind] : named) {
        if (key == name) {
            commands_.apply(Command::key(kind));
            return;
        }
    }
    if (key == " ") {
        commands_.apply(Command::activate());
        return;
    }
    // A named key the page passes on ("F1", "Home") is no character: only one character types.
    if (decodeUtf8(key).size() != 1) return;
    for (char letter : keyboardLetters(key)) commands_.apply(Command::typed(letter));
}

}  // namespace kestrum::web
