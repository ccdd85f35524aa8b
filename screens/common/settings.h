#pragma once
// The settings table and the setting of a store key, found when the program is compiled.

#include <stdexcept>

#include "screens/common/settings_table.h"

namespace kestrum {

inline constexpr std::span<const Setting> kSettings = settings_table::kRows;
// The on-screen keyboards of « Clavier », the default first.
inline constexpr std::span<const KeyboardRows> kKeyboards = settings_table::kKeyboards;

// The row of `key`; a key the table does not hold fails to compile.
consteval const Setting& settingOf(std::string_view key) {
    for (const Setting& setting : settings_table::kRows)
        if (std::string_view(setting.key) == key) return setting;
    throw std::logic_error("no setting has this key");
}

}  // namespace kestrum
