// Every palette must be readable: a tile's letter stands out from its colour for everyone
// (WCAG's 4.5:1 for text), and in a high-contrast palette the three states stay apart for the
// three kinds of colour blindness, simulated with Machado, Oliveira and Fernandes's matrices
// (2009, severity 1). The checks are functions so that a test can show they catch a bad palette.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <sstream>

#include "harness.h"
#include "platform/palette.h"
#include "platform/scene_view.h"

namespace kestrum {
namespace {

using Rgb = std::array<double, 3>;  // linear light, 0 to 1
using Matrix = std::array<Rgb, 3>;

double linear(float channel) {
    const double c = channel;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
Rgb linearOf(const Colour& c) {
    return {linear(c.r), linear(c.g), linear(c.b)};
}

Rgb simulate(const Matrix& m, const Rgb& c) {
    Rgb out{};
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = std::clamp(m[i][0] * c[0] + m[i][1] * c[1] + m[i][2] * c[2], 0.0, 1.0);
    return out;
}

// CIE L*a*b* (D65) of a linear colour, and the distance between two (delta E 1976).
Rgb lab(const Rgb& c) {
    const double x = (0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2]) / 0.95047;
    const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
    const double z = (0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
double deltaE(const Rgb& a, const Rgb& b) {
    const Rgb la = lab(a), lb = lab(b);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

struct Simulation {
    const char* name;
    Matrix matrix;
};
const Simulation kSimulations[] = {
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

constexpr double kLetterContrast = 4.5;
// Apart by this much in L*a*b* under every simulation: well past "a different colour".
constexpr double kStateDistance = 40;

const char* const kStates[] = {"white", "grey", "yellow", "red"};

// What is wrong with a palette, one line a fault; empty when it is readable.
std::string letterFaults(const Palette& p) {
    std::ostringstream out;
    for (const char* state : kStates) {
        const PaletteColour* tile = p.find(std::string("tile_") + state);
        const PaletteColour* ink = p.find(std::string("ink_tile_") + state);
        if (!tile || !ink) {
            out << p.name << ": no tile or ink colour for " << state << "\n";
            continue;
        }
        const double ratio = contrastRatio(tile->rgb, ink->rgb);
        if (ratio < kLetterContrast)
            out << p.name << ": letters on " << state << " tiles at " << ratio << ":1\n";
    }
    return out.str();
}

std::string stateFaults(const Palette& p) {
    std::ostringstream out;
    const char* const scored[] = {"grey", "yellow", "red"};
    for (const Simulation& sim : kSimulations) {
        std::vector<Rgb> seen;
        for (const char* state : scored)
            if (const PaletteColour* c = p.find(std::string("tile_") + state))
                seen.push_back(simulate(sim.matrix, linearOf(c->rgb)));
        if (seen.size() != 3) {
            out << p.name << ": a state has no colour\n";
            break;
        }
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = i + 1; j < 3; ++j)
                if (const double d = deltaE(seen[i], seen[j]); d < kStateDistance)
                    out << p.name << " under " << sim.name << ": " << scored[i] << " and " << scored[j]
                        << " only " << d << " apart\n";
    }
    return out.str();
}

Palettes shipped() {
    auto loaded = loadPalettes(testing::sourceData() + "/layouts/palettes.json");
    EXPECT_TRUE(loaded) << loaded.message();
    return loaded ? loaded.take() : Palettes{};
}

TEST(Readability, EveryPaletteAndThemeShowsLettersAtFourAndAHalfToOne) {
    const Palettes palettes = shipped();
    ASSERT_GE(palettes.palettes.size(), 4u) << "dark and light, standard and high contrast";
    for (const Palette& p : palettes.palettes) EXPECT_EQ(letterFaults(p), "");
}

TEST(Readability, TheHighContrastPalettesKeepTheirStatesApartForColourBlindEyes) {
    int marked = 0;
    for (const Palette& p : shipped().palettes) {
        if (!p.marks) continue;
        ++marked;
        EXPECT_EQ(stateFaults(p), "");
    }
    EXPECT_EQ(marked, 2) << "the high-contrast palette, dark and light, marks its states";
}

// The checks themselves catch what they are for: the standard red and yellow as they once were
// (white letters on a light red), and a red/green pair that deuteranopia merges.
TEST(Readability, TheChecksRefuseAPaletteThatBreaksThem) {
    auto palette = [](const char* red, const char* redInk, const char* yellow) {
        Palette p;
        p.name = "fixture";
        auto put = [&](const char* name, const char* value) {
            ASSERT_TRUE(parseColour(value, p.colours[name].rgb));
        };
        put("tile_white", "#F5F3EE"), put("ink_tile_white", "#1D232C");
        put("tile_grey", "#3A3A3C"), put("ink_tile_grey", "#FFFFFF");
        put("tile_yellow", yellow), put("ink_tile_yellow", "#1D232C");
        put("tile_red", red), put("ink_tile_red", redInk);
        return p;
    };
    EXPECT_NE(letterFaults(palette("#D9463B", "#F5F3EE", "#85C0F9")), "") << "3.9:1 on the old red";
    EXPECT_EQ(letterFaults(palette("#C0392B", "#FFFFFF", "#85C0F9")), "");
    const std::string merged = stateFaults(palette("#D55E00", "#FFFFFF", "#6B8E23"));
    EXPECT_NE(merged.find("deuteranopia"), std::string::npos) << merged;
    EXPECT_EQ(stateFaults(palette("#F5793A", "#1D232C", "#85C0F9")), "");
}

// Every text of every screen against the fill it sits on, as the scene view resolves both, in
// every palette: the whole tree made live (every panel open), each node with a text checked. The
// bars of the record carry meaning by their extent: 3:1 against what is under them.
constexpr double kMarkContrast = 3;

std::string textFaults(testing::Game& game, const Palette& palette) {
    std::ostringstream out;
    if (!game.app().usePalette(palette)) return palette.name + ": cannot be used\n";
    std::function<void(UiObject&)> open = [&](UiObject& o) {
        o.setActive(true);
        for (std::size_t i = 0; i < o.childCount(); ++i) open(*o.child(i));
    };
    open(game.app().tree()->root());
    SceneView view;
    const Scene& scene = view.read(*game.app().layout());
    for (const SceneNode& n : scene.nodes) {
        if (n.colourState) continue;  // tiles and keys: their states are checked above
        if (n.text) {
            const double ratio = contrastRatio(n.ink, n.under);
            if (ratio < kLetterContrast)
                out << palette.name << ": " << n.id << " (" << n.text->colourName << " on "
                    << (n.filled ? n.fillColour : std::string_view("what is under it")) << ") at " << ratio
                    << ":1\n";
        }
        if (n.filled && (n.fillColour == "bar" || n.fillColour == "bar_highlight")) {
            Colour below = scene.background;
            for (int a = n.parent; a >= 0; a = scene.nodes[static_cast<std::size_t>(a)].parent)
                if (scene.nodes[static_cast<std::size_t>(a)].filled) {
                    below = scene.nodes[static_cast<std::size_t>(a)].under;
                    break;
                }
            const double ratio = contrastRatio(n.under, below);
            if (ratio < kMarkContrast) out << palette.name << ": bar " << n.id << " at " << ratio << ":1\n";
        }
    }
    return out.str();
}

TEST(Readability, EveryTextReadsOnTheFillItSitsOnInEveryPaletteAndTheme) {
    const Palettes palettes = shipped();
    for (const char* screen : {"SampleScene", "Tuto", "Practice"}) {
        testing::Game game;
        ASSERT_TRUE(game.start(screen, /*firstOpenDone=*/true));
        for (const Palette& p : palettes.palettes) EXPECT_EQ(textFaults(game, p), "") << screen;
    }
}

// The check catches a text that a palette leaves unreadable: light ink on the light buttons, which
// no ink of the palette corrects.
TEST(Readability, TheTextCheckRefusesAnUnreadableButton) {
    Palette bad = shipped().defaultPalette();
    bad.name = "pale buttons";
    bad.inks.erase("button");
    ASSERT_TRUE(parseColour("#C8E6D2", bad.colours["button"].rgb));
    testing::Game game;
    ASSERT_TRUE(game.start("SampleScene"));
    const std::string faults = textFaults(game, bad);
    EXPECT_NE(faults.find("share_obj"), std::string::npos) << faults;
}

}  // namespace
}  // namespace kestrum
