#pragma once
// What the main screen's panels share: the screen lends each panel its way of binding an
// operation, and a panel writes its texts through these.

#include <functional>
#include <string>
#include <string_view>

#include "platform/ui.h"

namespace kestrum {

// Binds `operation` (a name the layout's controls call) to `call`.
using BindOperation = std::function<void(std::string operation, std::function<void()> call)>;

inline void setPanelText(const UiTree& ui, std::string_view name, const std::string& value) {
    if (UiObject* o = ui.findAny(name))
        if (TextPart* label = o->label()) label->text = value;
}

inline void setPanelSaid(const UiTree& ui, std::string_view name, std::string value) {
    if (UiObject* o = ui.findAny(name)) o->accessibleName = std::move(value);
}

}  // namespace kestrum
