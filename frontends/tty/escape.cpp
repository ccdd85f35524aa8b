#include "frontends/tty/escape.h"

namespace kestrum::tty {

namespace {

constexpr char32_t kEscape = 0x1B;
// A sequence longer than this is not one a terminal sends: what came so far is swallowed.
constexpr std::size_t kLongestSequence = 32;

EscapeSequence key(Key k, std::size_t length) {
    return {EscapeSequence::Kind::Key, {k, 0}, length};
}
EscapeSequence ignored(std::size_t length) {
    return {EscapeSequence::Kind::Ignored, {}, length};
}
EscapeSequence incomplete(std::size_t length) {
    return {EscapeSequence::Kind::Incomplete, {}, length};
}

// CSI: "[", parameter bytes 0x30-0x3F, intermediate bytes 0x20-0x2F, one final byte 0x40-0x7E.
EscapeSequence controlSequence(std::u32string_view s) {
    std::size_t i = 1;
    while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3F) ++i;
    const std::u32string_view parameters = s.substr(1, i - 1);
    while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) ++i;
    if (i >= s.size()) return i >= kLongestSequence ? ignored(s.size()) : incomplete(s.size());
    const char32_t final = s[i];
    if (final < 0x40 || final > 0x7E) return ignored(i);  // not a sequence after all: drop its start
    const std::size_t length = i + 1;
    // A mouse report in the old encoding carries three raw bytes after "[M".
    if (final == U'M' && parameters.empty())
        return s.size() >= length + 3 ? ignored(length + 3) : incomplete(s.size());
    const bool plain = parameters.empty() || parameters == U"1";
    switch (final) {
        case U'C':
            return plain ? key(Key::Right, length) : ignored(length);
        case U'D':
            return plain ? key(Key::Left, length) : ignored(length);
        case U'Z':
            return key(Key::BackTab, length);
        case U'~':
            return parameters == U"3" ? key(Key::Backspace, length) : ignored(length);  // Delete
        default:
            return ignored(length);
    }
}

// SS3: "O" and one byte (the arrows and F1 to F4 in application mode, the keypad's Enter).
EscapeSequence singleShift(std::u32string_view s) {
    if (s.size() < 2) return incomplete(s.size());
    switch (s[1]) {
        case U'C':
            return key(Key::Right, 2);
        case U'D':
            return key(Key::Left, 2);
        case U'M':
            return key(Key::Enter, 2);
        default:
            return ignored(2);
    }
}

}  // namespace

EscapeSequence decodeEscape(std::u32string_view following) {
    if (following.empty()) return key(Key::Escape, 0);
    switch (following[0]) {
        case U'[':
            return controlSequence(following);
        case U'O':
            return singleShift(following);
        case kEscape: {
            // Alt with a key that itself sends a sequence: the whole of it goes.
            const EscapeSequence inner = decodeEscape(following.substr(1));
            if (inner.kind == EscapeSequence::Kind::Incomplete) return incomplete(following.size());
            return ignored(1 + inner.length);
        }
        default:
            return ignored(1);  // Alt with a character
    }
}

}  // namespace kestrum::tty
