#pragma once
// The settings store of the browser: the whole store is one value of the page's storage (a JSON
// object), written in one piece at each commit, so that a frame's writes reach storage together
// or not at all. The page's script does the reading and writing; this side checks what was read
// as the SQLite store checks its file.
//
//   {"kestrum-settings": 1, "values": {"FirstOpen": 1, "grid6": "..."}}
//
// A value of the wrong kind (not a 32-bit integer nor a string) is skipped, so its reads fall back
// to their default; a stored text that is not such an object refuses to open, naming the store.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/result.h"
#include "platform/store.h"

namespace kestrum::web {

// Writes the whole store's text; false when the browser refused it (private browsing, quota).
using StoreWriter = std::function<bool(const std::string& text)>;

// Opens the store from the text that was saved (`saved` empty: nothing was). `label` names the
// store in messages.
Result<std::unique_ptr<SettingsStore>> openWebStore(const std::string& label, std::string_view saved,
                                                    StoreWriter write);

// The text that `openWebStore` reads back as these values.
std::string storeText(const SettingsStore& store);

}  // namespace kestrum::web
