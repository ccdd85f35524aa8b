#pragma once
// Written by tools/layouts/make_layouts.py from tools/layouts/settings_table.json, the one table
// of the settings: edit the table and run the generator (a test compares this file with what
// it writes). The labels are the layout's; the keyboards' rows are tools/layouts/keyboards.json's.

#include "screens/common/setting.h"

namespace kestrum::settings_table {

inline constexpr SettingChoice kChoices0[] = {{"theme_dark", 0}, {"theme_light", 1}, {"theme_system", 2}};
inline constexpr SettingChoice kChoices1[] = {{"palette_standard", 0}, {"palette_contrast", 1}};
inline constexpr SettingChoice kChoices2[] = {{"hard_mode", 1}};
inline constexpr SettingChoice kChoices3[] = {
    {"keyboard_azerty", 0}, {"keyboard_bepo", 1}, {"keyboard_qwerty", 2}, {"keyboard_qwertz", 3}};

inline constexpr Setting kRows[] = {
    Setting{"settingsTheme", 0, SettingKind::OneOf, SettingChange::AtOnce, kChoices0},
    Setting{"settingsPalette", 0, SettingKind::OneOf, SettingChange::AtOnce, kChoices1},
    Setting{"settingsHardMode", 0, SettingKind::Toggle, SettingChange::BetweenGames, kChoices2},
    Setting{"settingsKeyboard", 0, SettingKind::OneOf, SettingChange::AtOnce, kChoices3},
};

inline constexpr KeyboardRows kKeyboards[] = {
    KeyboardRows{0, "AZERTY", {"AZERTYUIOP", "QSDFGHJKLM", "WXCVBN"}},
    KeyboardRows{1, "BEPO", {"BPOVDLJZW", "AUIECTSRNM", "YXKQGHF"}},
    KeyboardRows{2, "QWERTY", {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"}},
    KeyboardRows{3, "QWERTZ", {"QWERTZUIOP", "ASDFGHJKL", "YXCVBNM"}},
};

}  // namespace kestrum::settings_table
