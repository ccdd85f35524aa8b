/*
 * Runs the operation bound to a name; an unbound name does nothing.
 */
#include "platform/screen.h"

namespace kestrum {

void Screen::invoke(std::string_view name) {
    auto it = operations_.find(name);
    if (it != operations_.end()) it->second();
}

}  // namespace kestrum
