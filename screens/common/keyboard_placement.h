#pragma once
// The on-screen keyboard in the rows of the player's keyboard (« Clavier », settingsKeyboard):
// AZERTY, BÉPO, QWERTY or QWERTZ. The keys are the layout's, named by their letters, so their
// names, states and shortcuts are the same on every keyboard; only their places and cells move.

#include <cstdint>
#include <string_view>

#include "platform/store.h"
#include "platform/ui.h"
#include "screens/common/setting.h"

namespace kestrum {

// The keyboard the store names; a value no keyboard has reads as the first (AZERTY).
const KeyboardRows& chosenKeyboard(const SettingsStore& store);

// Places the letter keys of `keyboard` (the layout's keyboard object) in `rows`, each row centred
// at the pitch the layout gave its keys, on the rows' heights the layout gave; the wide keys
// (Effacer, Valider) take the room the last row leaves at its ends. Keys it does not find are
// left where they are; placing twice places alike.
void placeKeyboard(UiObject& keyboard, const KeyboardRows& rows);

}  // namespace kestrum
