/*
 * Converts UTF-8 to code points and back, and reduces code points to the capitals A to Z.
 * keyboardLetters decodes the whole text, hands each code point to lettersOf and joins the
 * answers; lettersOf treats ASCII letters itself and asks foldedSpelling about the rest. Malformed
 * input raises no error on the way: it decodes to U+FFFD, which has no folding and so adds no
 * letter.
 */
#include "platform/text_input.h"

#include <array>
#include <utility>

namespace kestrum {

namespace {

// The Latin letters with diacritics and the ligatures, each with its spelling in A to Z, case kept.
constexpr std::pair<char32_t, const char*> kFolded[] = {
    {U'à', "a"}, {U'á', "a"}, {U'â', "a"}, {U'ã', "a"}, {U'ä', "a"},  {U'å', "a"},  {U'æ', "ae"}, {U'ç', "c"},
    {U'è', "e"}, {U'é', "e"}, {U'ê', "e"}, {U'ë', "e"}, {U'ì', "i"},  {U'í', "i"},  {U'î', "i"},  {U'ï', "i"},
    {U'ð', "d"}, {U'ñ', "n"}, {U'ò', "o"}, {U'ó', "o"}, {U'ô', "o"},  {U'õ', "o"},  {U'ö', "o"},  {U'ù', "u"},
    {U'ú', "u"}, {U'û', "u"}, {U'ü', "u"}, {U'ý', "y"}, {U'ÿ', "y"},  {U'œ', "oe"}, {U'ß', "ss"}, {U'À', "A"},
    {U'Á', "A"}, {U'Â', "A"}, {U'Ã', "A"}, {U'Ä', "A"}, {U'Å', "A"},  {U'Æ', "AE"}, {U'Ç', "C"},  {U'È', "E"},
    {U'É', "E"}, {U'Ê', "E"}, {U'Ë', "E"}, {U'Ì', "I"}, {U'Í', "I"},  {U'Î', "I"},  {U'Ï', "I"},  {U'Ð', "D"},
    {U'Ñ', "N"}, {U'Ò', "O"}, {U'Ó', "O"}, {U'Ô', "O"}, {U'Õ', "O"},  {U'Ö', "O"},  {U'Ù', "U"},  {U'Ú', "U"},
    {U'Û', "U"}, {U'Ü', "U"}, {U'Ý', "Y"}, {U'Ÿ', "Y"}, {U'Œ', "OE"}, {U'ẞ', "SS"},
};

}  // namespace

const char* foldedSpelling(char32_t c) {
    // Latin-1 and Latin Extended-A, where nearly every folded letter lies, looked up directly: the
    // display spellings are checked character by character at every start-up.
    constexpr char32_t kFirst = 0xC0, kEnd = 0x180;
    // Filled from kFolded on the first call and kept. Slots without an entry stay null, so ×
    // (U+00D7), which lies inside the range, gives null like any unfolded character.
    static const auto direct = [] {
        std::array<const char*, kEnd - kFirst> table{};
        for (const auto& [from, to] : kFolded)
            if (from >= kFirst && from < kEnd) table[from - kFirst] = to;
        return table;
    }();
    if (c >= kFirst && c < kEnd) return direct[c - kFirst];
    // Of the table's entries only ẞ (U+1E9E) lies outside the direct range; this scan finds it.
    for (const auto& [from, to] : kFolded)
        if (from == c) return to;
    return nullptr;
}

char32_t decodeUtf8At(std::string_view text, std::size_t& i) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the number of continuation bytes: 0xC3 >> 5 is 6, so one
    // follows. A stray continuation byte (0x80 to 0xBF) or 0xF8 and above gives -1.
    const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1Fu) : extra == 2 ? (b & 0x0Fu) : (b & 0x07u);
    // The sign is tested before the cast, which would turn -1 into a huge index. A sequence cut
    // short by the end of the text fails here, before any byte past it is read.
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((next >> 6) != 0x2) ok = false;
        c = (c << 6) | (next & 0x3Fu);
    }
    if (!ok) {
        // Only the lead byte is consumed, so the next one gets its own chance: 0xC3 followed by
        // 'A' reads as U+FFFD, then 'A'. It also guarantees that decodeUtf8's loop advances.
        ++i;
        return U'\uFFFD';
    }
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is always room enough.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(decodeUtf8At(text, i));
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // For 'é' (U+00E9): 0xC0 | 3 is 0xC3, then 0x80 | 0x29 is 0xA9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) appendUtf8(out, c);
    return out;
}

std::string lettersOf(char32_t typed) {
    if (typed >= U'a' && typed <= U'z') return std::string(1, static_cast<char>(typed - U'a' + 'A'));
    if (typed >= U'A' && typed <= U'Z') return std::string(1, static_cast<char>(typed));
    const char* spelt = foldedSpelling(typed);
    if (!spelt) return {};
    std::string letters(spelt);
    // The table keeps case, so "oe" from 'œ' is raised to "OE" here.
    for (char& c : letters)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return letters;
}

std::string keyboardLetters(std::string_view utf8) {
    std::string letters;
    for (char32_t c : decodeUtf8(utf8)) letters += lettersOf(c);
    return letters;
}

}  // namespace kestrum
