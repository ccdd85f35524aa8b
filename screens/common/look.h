#pragma once
// How the game looks, as the player chose it in the settings panel: a theme (dark, light, or the
// system's where a front-end can tell) and a palette (the standard colours, or high contrast with
// shapes that need no colour). Both are store integers, checked before use.

#include <cstdint>
#include <string>

#include "platform/store.h"

namespace kestrum {

inline constexpr std::int32_t kThemeDark = 0, kThemeLight = 1, kThemeSystem = 2;
inline constexpr std::int32_t kPaletteStandard = 0, kPaletteContrast = 1;

// The stored choices; a value no version wrote reads as the default (dark, standard).
std::int32_t settingsTheme(const SettingsStore& store);
std::int32_t settingsPalette(const SettingsStore& store);

// The palette of the palettes file that draws a choice. `systemLight` is the system's preference
// where the front-end knows it (a dark system, or none known, gives the dark theme).
std::string lookPaletteName(std::int32_t theme, std::int32_t palette, bool systemLight);

}  // namespace kestrum
