#pragma once
// Written by tools/layouts/make_layouts.py from tools/layouts/settings_table.json, the one table
// of the settings: edit the table and run the generator (a test compares this file with what
// it writes). The labels are the layout's.

#include "screens/common/setting.h"

namespace kestrum::settings_table {

inline constexpr SettingChoice kChoices0[] = {{"theme_dark", 0}, {"theme_light", 1}, {"theme_system", 2}};
inline constexpr SettingChoice kChoices1[] = {{"palette_standard", 0}, {"palette_contrast", 1}};
inline constexpr SettingChoice kChoices2[] = {{"hard_mode", 1}};

inline constexpr Setting kRows[] = {
    Setting{"settingsTheme", 0, SettingKind::OneOf, SettingChange::AtOnce, kChoices0},
    Setting{"settingsPalette", 0, SettingKind::OneOf, SettingChange::AtOnce, kChoices1},
    Setting{"settingsHardMode", 0, SettingKind::Toggle, SettingChange::BetweenGames, kChoices2},
};

}  // namespace kestrum::settings_table
