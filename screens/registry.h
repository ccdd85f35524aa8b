#pragma once

#include "platform/screen.h"

namespace kestrum {

// "SampleScene" (the main screen), "Tuto" (the guided tutorial) and "Practice".
ScreenRegistry gameScreens();

}  // namespace kestrum
