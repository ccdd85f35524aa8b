/*
 * Reads the stored theme and palette and turns such a pair into a palette's name: high contrast in
 * a light theme gives "contrast_light".
 */
#include "screens/common/look.h"

#include "screens/common/settings.h"
#include "screens/common/store_keys.h"

namespace kestrum {

std::int32_t settingsTheme(const SettingsStore& store) {
    return settingOf(keys::kSettingsTheme).read(store);
}

std::int32_t settingsPalette(const SettingsStore& store) {
    return settingOf(keys::kSettingsPalette).read(store);
}

std::string lookPaletteName(std::int32_t theme, std::int32_t palette, bool systemLight) {
    // The system's preference counts only under kThemeSystem; an explicit dark or light choice
    // ignores it.
    const bool light = theme == kThemeLight || (theme == kThemeSystem && systemLight);
    std::string name = palette == kPaletteContrast ? "contrast" : "kestrum";
    return light ? name + "_light" : name;
}

}  // namespace kestrum
