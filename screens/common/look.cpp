/*
 * Checks the stored theme and palette numbers and turns them, with the system's preference, into a
 * palette name.
 */
#include "screens/common/look.h"

#include "screens/common/store_keys.h"

namespace kestrum {

std::int32_t settingsTheme(const SettingsStore& store) {
    const std::int32_t theme = store.getInt(keys::kSettingsTheme, kThemeDark);
    return theme == kThemeLight || theme == kThemeSystem ? theme : kThemeDark;
}

std::int32_t settingsPalette(const SettingsStore& store) {
    return store.getInt(keys::kSettingsPalette, kPaletteStandard) == kPaletteContrast ? kPaletteContrast
                                                                                      : kPaletteStandard;
}

std::string lookPaletteName(std::int32_t theme, std::int32_t palette, bool systemLight) {
    // systemLight counts only under kThemeSystem: when it is true there, the contrast palette
    // gives "contrast_light", while kThemeDark gives "contrast" either way.
    const bool light = theme == kThemeLight || (theme == kThemeSystem && systemLight);
    std::string name = palette == kPaletteContrast ? "contrast" : "kestrum";
    return light ? name + "_light" : name;
}

}  // namespace kestrum
