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
    if (it != values_.end() && it->second == Value{value}) return;
    values_.insert_or_assign(std::string(key), value);
    pending_.emplace(key);
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* s = std::get_if<std::string>(&it->second); s && *s == value) return;
    }
    values_.insert_or_assign(std::string(key), std::string(value));
    pending_.emplace(key);
}

}  // namespace kestrum
