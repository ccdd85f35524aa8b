#pragma once
// The current screen and its fields as one JSON text, for the page's tests: the fields the
// headless front-end dumps, written as the screen gives them.

#include <string>

#include "platform/app.h"

namespace kestrum::web {

// {"screen": name, "fields": {...}}; the fields are empty without a screen.
std::string fieldsJson(const App& app);

}  // namespace kestrum::web
