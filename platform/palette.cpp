/*
 * Turns the JSON palettes file into checked Palettes values, and supplies the colour arithmetic
 * behind them: parsing hex text, matching to terminal colours and measuring contrast. A load reads
 * the file's text, asks the memo for an earlier parse of that same text, and on a miss builds each
 * palette and compares their colour sets before keeping the result. Faults found while a palette
 * is built travel as exceptions up to loadSharedPalettes, which turns them into an Error that
 * starts with the path. The memo is the one piece of mutable state the loads share.
 */
#include "platform/palette.h"

#include <cmath>
#include <limits>

#include "platform/json_reader.h"
#include "platform/parse_memo.h"
#include "platform/services.h"

namespace kestrum {

namespace {

// The palettes file, read at each start of a screen and at each change of look. A function's
// static, so that a load during another file's static initialisation (a test's fixture) finds it
// built.
ParseMemo<Palettes>& parsedPalettes() {
    // Holds two parses; keeping a third drops the one least recently found or kept.
    static ParseMemo<Palettes> memo(2);
    return memo;
}

// The position is the stored value of PaletteColour::basic and also the row of kBasicRgb, so the
// two tables must keep the same order.
constexpr std::string_view kBasicNames[] = {"black", "red",     "green", "yellow",
                                            "blue",  "magenta", "cyan",  "white"};
// The basic colours as xterm draws them.
constexpr int kBasicRgb[8][3] = {{0, 0, 0},   {205, 0, 0},   {0, 205, 0},   {205, 205, 0},
                                 {0, 0, 238}, {205, 0, 205}, {0, 205, 205}, {229, 229, 229}};

// Adding 0.5 rounds to nearest, so a channel that parseColour made as 217 / 255 comes back as 217
// instead of being truncated to 216.
int byte(float v) {
    return static_cast<int>(v * 255.0f + 0.5f);
}

// Squared distance, enough for ranking without a root; alpha plays no part. With channels from 0
// to 1 the largest result is 3 * 255 * 255 = 195075.
int distance(Colour c, int r, int g, int b) {
    const int dr = byte(c.r) - r, dg = byte(c.g) - g, db = byte(c.b) - b;
    return dr * dr + dg * dg + db * db;
}

// The rgb of entry 16 to 255 of the xterm table: a 6x6x6 cube, then 24 greys.
std::array<int, 3> xtermRgb(int index) {
    if (index >= 232) {
        const int v = 8 + 10 * (index - 232);
        return {v, v, v};
    }
    // Red is the most significant base-6 digit. Index 61 gives n = 45, digits 1, 1, 3, and so the
    // colour 95, 95, 175.
    constexpr int levels[] = {0, 95, 135, 175, 215, 255};
    const int n = index - 16;
    return {levels[n / 36], levels[(n / 6) % 6], levels[n % 6]};
}

// Carries the fault without the file's path, which loadSharedPalettes puts in front when it
// catches this.
struct PaletteError {
    std::string message;
};

PaletteColour colourOf(const JsonValue& j, const std::string& where) {
    PaletteColour out;
    const JsonValue rgb = j.isObject() ? j.at("rgb") : j;
    if (!rgb.isString() || !parseColour(rgb.string(), out.rgb))
        throw PaletteError{where + ": colour must be \"#RRGGBB\" or \"#RRGGBBAA\""};
    // Worked out before the properties are read, so that "xterm" or "basic" replaces one match and
    // leaves the other as computed.
    out.xterm = nearestXterm(out.rgb);
    out.basic = nearestBasic(out.rgb);
    if (!j.isObject()) return out;
    for (const auto& [key, value] : j.members()) {
        if (key == "rgb") continue;
        if (key == "xterm") {
            out.xterm = value.toInt();
            if (out.xterm < 16 || out.xterm > 255) throw PaletteError{where + ": xterm must be 16 to 255"};
        } else if (key == "basic") {
            const std::string name = value.string();
            // Clears the computed match, otherwise an unknown name would go unnoticed and keep it.
            out.basic = -1;
            for (int i = 0; i < 8; ++i)
                if (kBasicNames[i] == name) out.basic = i;
            if (out.basic < 0) throw PaletteError{where + ": unknown basic colour \"" + name + "\""};
        } else {
            throw PaletteError{where + " has the unknown property \"" + key + "\""};
        }
    }
    return out;
}

Palette paletteOf(const std::string& name, const JsonValue& j) {
    Palette palette;
    palette.name = name;
    const std::string where = "palette \"" + name + "\"";
    // The colours have to be filled before the inks below, which are checked against them.
    for (const auto& [colour, value] : j.at("colours").members())
        palette.colours[colour] = colourOf(value, where + " colour \"" + colour + "\"");
    if (const auto squares = j.find("squares")) {
        for (const auto& [state, square] : squares->members()) {
            ColourState s{};
            if (!parseColourState(state, s))
                throw PaletteError{where + " has a square for the unknown state \"" + state + "\""};
            palette.squares[static_cast<std::size_t>(s)] = square.string();
        }
    }
    // What the rules call the colours of a result (a palette for tests may go without).
    if (const auto words = j.find("words")) {
        for (const auto& [state, word] : words->members()) {
            ColourState s{};
            // White is refused here although a square may be given for it.
            if (!parseColourState(state, s) || s == ColourState::White)
                throw PaletteError{where + " has a word for the unknown state \"" + state + "\""};
            palette.words[static_cast<std::size_t>(s)] = word.string();
        }
    }
    palette.marks = j.valueOr("marks", false);
    if (const auto inks = j.find("inks")) {
        for (const auto& [fill, ink] : inks->members()) {
            const std::string colour = ink.string();
            if (!palette.colours.count(fill) || !palette.colours.count(colour))
                throw PaletteError{where + " has an ink for \"" + fill + "\" that is not one of its colours"};
            palette.inks[fill] = colour;
        }
    }
    return palette;
}

}  // namespace

// Writes `out` only on success; a failed parse leaves the caller's colour as it was.
bool parseColour(std::string_view text, Colour& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    float parts[4] = {0, 0, 0, 1};
    // Runs three times for 7 characters and four times for 9, so without alpha digits parts[3]
    // stays 1.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned value = 0;
        for (std::size_t k = 1 + 2 * i; k < 3 + 2 * i; ++k) {
            char c = text[k];
            unsigned digit = (c >= '0' && c <= '9')   ? static_cast<unsigned>(c - '0')
                             : (c >= 'a' && c <= 'f') ? static_cast<unsigned>(c - 'a' + 10)
                             : (c >= 'A' && c <= 'F') ? static_cast<unsigned>(c - 'A' + 10)
                                                      : 16u;
            if (digit > 15) return false;
            value = value * 16 + digit;
        }
        parts[i] = static_cast<float>(value) / 255.0f;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

// The order of the arguments doesn't matter and alpha is ignored. The 0.05 terms keep the divisor
// above zero for black: white on black is 1.05 / 0.05 = 21.
double contrastRatio(Colour a, Colour b) {
    const auto luminance = [](Colour c) {
        const auto linear = [](float channel) {
            const double v = channel;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int nearestXterm(Colour colour) {
    int best = 16, bestDistance = std::numeric_limits<int>::max();
    for (int i = 16; i <= 255; ++i) {
        const auto [r, g, b] = xtermRgb(i);
        if (const int d = distance(colour, r, g, b); d < bestDistance) best = i, bestDistance = d;
    }
    return best;
}

// The strict comparison keeps the lower index on a tie. The nearest in RGB may not be the expected
// hue: "#3F6FB5" (63, 111, 181) is 13381 from cyan and 19539 from blue, so it yields 6 unless the
// palette says "basic": "blue".
int nearestBasic(Colour colour) {
    int best = 0, bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < 8; ++i)
        if (const int d = distance(colour, kBasicRgb[i][0], kBasicRgb[i][1], kBasicRgb[i][2]);
            d < bestDistance)
            best = i, bestDistance = d;
    return best;
}

const PaletteColour* Palette::find(std::string_view colour) const {
    auto it = colours.find(colour);
    return it == colours.end() ? nullptr : &it->second;
}

// The pointer refers into the vector, so it lasts only as long as this Palettes and its list stay
// unchanged.
const Palette* Palettes::find(std::string_view name) const {
    for (const Palette& p : palettes)
        if (p.name == name) return &p;
    return nullptr;
}

Result<Palettes> loadPalettes(const std::string& path) {
    auto shared = loadSharedPalettes(path);
    if (!shared) return Error{shared.message()};
    return Palettes(*shared.value());
}

Result<std::shared_ptr<const Palettes>> loadSharedPalettes(const std::string& path) {
    // Read whole, as every resource is (no stream buffer between: it costs more than the read).
    auto read = readWholeFile(path);
    if (!read) return Error{path + ": cannot be read"};
    std::string text = read.take();
    // The file is read even on a hit, because the memo compares the text; this is how an edited
    // file gets parsed again.
    if (std::shared_ptr<const Palettes> known = parsedPalettes().find(path, text)) return known;
    try {
        const JsonReader json(text);
        const JsonValue j = json.root();
        Palettes out;
        out.defaultName = j.at("default").string();
        for (const auto& [name, value] : j.at("palettes").members())
            out.palettes.push_back(paletteOf(name, value));
        // Palettes::defaultPalette dereferences the result of find unchecked and relies on this
        // test.
        if (!out.find(out.defaultName))
            return Error{path + ": the default palette \"" + out.defaultName + "\" is not there"};
        // Every palette names the same colours, so a layout drawn in one can be drawn in any.
        for (const Palette& p : out.palettes) {
            for (const auto& [colour, value] : out.palettes.front().colours)
                if (!p.find(colour))
                    return Error{path + ": palette \"" + p.name + "\" has no colour \"" + colour + "\""};
            // The loop above proves that no colour of the first palette is missing; equal sizes
            // then rule out extra ones, such as a third colour beside a shared two.
            if (p.colours.size() != out.palettes.front().colours.size())
                return Error{path + ": palettes \"" + p.name + "\" and \"" + out.palettes.front().name +
                             "\" name different colours"};
        }
        auto kept = std::make_shared<const Palettes>(std::move(out));
        // Reached only after every check has passed, so a faulty file is parsed and reported
        // afresh at each load.
        parsedPalettes().keep(path, text, kept);
        return kept;
    } catch (const PaletteError& e) {
        return Error{path + ": " + e.message};
    } catch (const JsonError& e) {
        return Error{path + ": malformed palettes: " + e.message};
    }
}

}  // namespace kestrum
