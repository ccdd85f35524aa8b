/*
 * Turns saved text into an in-memory settings store and turns the store back into text for a
 * writer callback. Opening checks size, then JSON syntax, then the format mark, then the values
 * object, and the first failure returns an error carrying the store's label in place of a store.
 * Later commits serialise the whole store again, not just what changed, and hand it to the writer.
 */
#include "frontends/web/web_store.h"

#include <cstdint>
#include <optional>
#include <string>

#include "frontends/web/json_text.h"
#include "platform/json_reader.h"

namespace kestrum::web {

namespace {

constexpr const char* kFormatKey = "kestrum-settings";
// A store this game writes holds a few kilobytes; a text past a megabyte is none of its stores
// (and reading it would hold the page's memory for nothing).
constexpr std::size_t kMaxStoreText = std::size_t{1} << 20;

class WebStore final : public SettingsStore {
public:
    WebStore(std::string label, StoreWriter write) : label_(std::move(label)), write_(std::move(write)) {}

    Status load(std::string_view saved) {
        // Nothing saved yet is a valid, empty store, not an error.
        if (saved.empty()) return {};
        if (saved.size() > kMaxStoreText)
            return Error{label_ + ": holds " + std::to_string(saved.size()) +
                         " bytes, more than a settings store of this game (" + std::to_string(kMaxStoreText) +
                         ")"};
        // Declared outside the try so that the reader is still there for root() once parsing has
        // succeeded.
        std::optional<JsonReader> json;
        try {
            json.emplace(saved);
        } catch (const JsonError&) {
            return Error{label_ + ": is not a settings store (not JSON)"};
        }
        const JsonValue root = json->root();
        const auto format = root.find(kFormatKey);
        if (!format || !format->isNumber() || format->number() != 1)
            return Error{label_ + ": is not a settings store of this game"};
        const auto values = root.find("values");
        if (!values || !values->isObject())
            return Error{label_ + ": has no usable settings (\"values\" is not an object)"};
        for (const auto& [key, value] : values->members()) {
            // A value of the wrong kind is skipped: reads then fall back to their default.
            if (value.isInteger()) {
                // An integer outside 32 bits is skipped, not clamped: 2147483647 is kept,
                // 2147483648 is dropped. Loading fills values_ and leaves pending_ alone, so it
                // gives commit nothing to write.
                if (const auto v = value.integer(); v && *v >= INT32_MIN && *v <= INT32_MAX)
                    values_.emplace(key, static_cast<std::int32_t>(*v));
            } else if (value.isString()) {
                values_.emplace(key, value.string());
            }
        }
        return {};
    }

    Status commit() override {
        // With nothing pending the writer isn't called.
        if (pending_.empty()) return {};
        // On refusal pending_ stays as it was, so the next commit tries again.
        if (!write_(storeText(*this))) return Error{label_ + ": cannot be written (storage refused or full)"};
        pending_.clear();
        return {};
    }

private:
    std::string label_;
    StoreWriter write_;
};

}  // namespace

std::string storeText(const SettingsStore& store) {
    JsonText out;
    out.beginObject();
    out.key(kFormatKey);
    out.integer(1);
    out.key("values");
    out.beginObject();
    for (const auto& [key, value] : store.values()) {
        out.key(key);
        // Tests for the integer first; anything else must hold a string, or std::get throws.
        if (const auto* i = std::get_if<std::int32_t>(&value))
            out.integer(*i);
        else
            out.string(std::get<std::string>(value));
    }
    out.endObject();
    out.endObject();
    return std::move(out.text);
}

Result<std::unique_ptr<SettingsStore>> openWebStore(const std::string& label, std::string_view saved,
                                                    StoreWriter write) {
    auto store = std::make_unique<WebStore>(label, std::move(write));
    // A refused text destroys the store along with the writer it took over.
    if (Status s = store->load(saved); !s) return Error{s.message()};
    return std::unique_ptr<SettingsStore>(std::move(store));
}

}  // namespace kestrum::web
