#include "frontends/tty/text.h"

#include <cwchar>
#include <utility>

namespace kestrum::tty {

namespace {

// Latin letters with diacritics that French text uses, and their base letters.
constexpr std::pair<char32_t, const char*> kFolded[] = {
    {U'à', "a"}, {U'â', "a"}, {U'ä', "a"}, {U'á', "a"}, {U'ã', "a"}, {U'å', "a"},
    {U'ç', "c"}, {U'é', "e"}, {U'è', "e"}, {U'ê', "e"}, {U'ë', "e"}, {U'î', "i"},
    {U'ï', "i"}, {U'í', "i"}, {U'ì', "i"}, {U'ô', "o"}, {U'ö', "o"}, {U'ó', "o"},
    {U'ò', "o"}, {U'õ', "o"}, {U'ù', "u"}, {U'û', "u"}, {U'ü', "u"}, {U'ú', "u"},
    {U'ÿ', "y"}, {U'ý', "y"}, {U'ñ', "n"}, {U'œ', "oe"}, {U'æ', "ae"},
    {U'À', "A"}, {U'Â', "A"}, {U'Ä', "A"}, {U'Á', "A"}, {U'Ç', "C"}, {U'É', "E"},
    {U'È', "E"}, {U'Ê', "E"}, {U'Ë', "E"}, {U'Î', "I"}, {U'Ï', "I"}, {U'Ô', "O"},
    {U'Ö', "O"}, {U'Ù', "U"}, {U'Û', "U"}, {U'Ü', "U"}, {U'Ÿ', "Y"}, {U'Ñ', "N"},
    {U'Œ', "OE"}, {U'Æ', "AE"},
};

// Symbols the layouts and the terminal drawing use.
constexpr std::pair<char32_t, const char*> kSymbols[] = {
    {U'★', "*"}, {U'↻', "@"}, {U'⌫', "<-"}, {U'→', "->"}, {U'←', "<-"}, {U'◀', "<"},
    {U'▶', ">"}, {U'●', "o"}, {U'○', "."}, {U'×', "x"}, {U'·', "."}, {U'’', "'"},
    {U'«', "\""}, {U'»', "\""}, {U'…', "..."}, {U'─', "-"}, {U'│', "|"}, {U'┌', "+"},
    {U'┐', "+"}, {U'└', "+"}, {U'┘', "+"}, {U'°', "o"}, {U'\u00A0', " "}, {U'\u202F', " "},
};

const char* folded(char32_t c) {
    for (const auto& [from, to] : kFolded)
        if (from == c) return to;
    return nullptr;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1Fu) : extra == 2 ? (b & 0x0Fu) : (b & 0x07u);
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next >> 6) != 0x2) ok = false;
            c = (c << 6) | (next & 0x3Fu);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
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
    return out;
}

std::string lettersOf(char32_t typed) {
    if (typed >= U'a' && typed <= U'z') return std::string(1, static_cast<char>(typed - U'a' + 'A'));
    if (typed >= U'A' && typed <= U'Z') return std::string(1, static_cast<char>(typed));
    const char* base = folded(typed);
    if (!base) return {};
    std::string letters(base);
    for (char& c : letters)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return letters;
}

std::string asciiStandIn(char32_t c) {
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    if (const char* base = folded(c)) return base;
    for (const auto& [from, to] : kSymbols)
        if (from == c) return to;
    return "?";
}

int columnsOf(char32_t c) {
    if (c < 0x20) return 0;
    if (c < 0x7F) return 1;
    const int w = ::wcwidth(static_cast<wchar_t>(c));
    // Outside a UTF-8 locale wcwidth knows nothing; such text is drawn through asciiStandIn.
    return w < 0 ? 1 : w;
}

}  // namespace kestrum::tty
