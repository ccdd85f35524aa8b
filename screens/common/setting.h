#pragma once
// A setting of the settings panel, as one row of the settings table (settings_table.h, written
// from tools/layouts/settings_table.json): its store key, its default and its choices. The screen
// and the layout generator read the same table, so a new setting is one row there.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/store.h"

namespace kestrum {

// A choice: the layout's object that chooses it, and the value it stores.
struct SettingChoice {
    const char* object;
    std::int32_t value;
};

// One of the choices, or one choice that is on (its value) or off (the default) in turn.
enum class SettingKind { OneOf, Toggle };
// Whether the setting waits for the end of a grid under way.
enum class SettingChange { AtOnce, BetweenGames };

struct Setting {
    const char* key;
    std::int32_t defaultValue;
    SettingKind kind;
    SettingChange change;
    std::span<const SettingChoice> choices;

    // A stored value no choice gives (a damaged store, a value no version wrote) reads as the default.
    std::int32_t read(const SettingsStore& store) const {
        const std::int32_t stored = store.getInt(key, defaultValue);
        for (const SettingChoice& choice : choices)
            if (choice.value == stored) return stored;
        return defaultValue;
    }
};

// An on-screen keyboard of the setting « Clavier »: the value it stores, its name and its three rows
// of letters, every letter A to Z once (tools/layouts/keyboards.json).
struct KeyboardRows {
    std::int32_t value;
    const char* name;
    const char* rows[3];
};

}  // namespace kestrum
