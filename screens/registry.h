#pragma once

#include "platform/screen.h"

namespace kestrum {

// The main screen, the guided tutorial and the practice screen (names::kMainScreen, kGuidedScreen,
// kPracticeScreen); a launch that names no screen opens the main one.
ScreenRegistry gameScreens();

}  // namespace kestrum
