#include "platform/store.h"

namespace kestrum {

std::int32_t SettingsStore::getInt(std::string_view key, std::int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return fallback;  // a string under that key: the integer is absent
}

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(fallback);
}

void SettingsStore::setInt(std::string_view key, std::int32_t value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (it->second == Value{value}) return;
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    markPending(key);
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (auto* s = std::get_if<std::string>(&it->second)) {
            if (*s == value) return;
            s->assign(value);  // in the room it has
        } else {
            it->second = std::string(value);
        }
    } else {
        values_.emplace(std::string(key), std::string(value));
    }
    markPending(key);
}

void SettingsStore::markPending(std::string_view key) {
    // A key already waiting is not made again (a game saves its board after each row).
    if (pending_.find(key) == pending_.end()) pending_.emplace(key);
}

}  // namespace kestrum
