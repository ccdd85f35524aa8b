/*
 * Folds UTF-8 text to the capital letters A to Z. keyboardLetters takes one code point at a time
 * from nextCodePoint, which moves the index forward on every call, so malformed text cannot stall
 * the loop. Whatever has no letter adds nothing.
 */
#include "frontends/sdl/keys.h"

namespace kestrum::sdl {

namespace {

// Next code point of `text` from `i`, or U+FFFD for a malformed sequence (one byte is skipped).
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    // A stray continuation byte or a sequence cut off by the end of the text costs one byte, and
    // the loop below stays within bounds.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte: for C3 A9, 3 shifted by 6 plus 0x29 gives U+00E9.
    char32_t cp = extra == 0 ? lead : static_cast<char32_t>(lead & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = byte(i + static_cast<std::size_t>(k));
        if ((c & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// Latin-1 letters from U+00C0 to U+00FF, lower and upper case alike; '.' for none.
constexpr std::string_view kLatin1Base = "AAAAAAACEEEEIIIIDNOOOOO.OUUUUY.SAAAAAAACEEEEIIIIDNOOOOO.OUUUUY.Y";

}  // namespace

std::string keyboardLetters(std::string_view utf8) {
    std::string letters;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t cp = nextCodePoint(utf8, i);
        if (cp >= 'a' && cp <= 'z') {
            letters += static_cast<char>(cp - 'a' + 'A');
        } else if (cp >= 'A' && cp <= 'Z') {
            letters += static_cast<char>(cp);
        } else if (cp == 0xC6 || cp == 0xE6) {
            // Tested before the Latin-1 range, whose table could give one letter only.
            letters += "AE";
        } else if (cp == 0x152 || cp == 0x153) {
            letters += "OE";
        } else if (cp == 0xDF) {
            letters += "SS";
        } else if (cp == 0x178) {
            letters += 'Y';
        } else if (cp >= 0xC0 && cp <= 0xFF) {
            const char base = kLatin1Base[cp - 0xC0];
            if (base != '.') letters += base;
        }
    }
    return letters;
}

}  // namespace kestrum::sdl
