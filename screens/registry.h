#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/word_table.h"
#include "platform/screen.h"
#include "platform/store.h"

namespace kestrum {

// The main screen, the guided tutorial and the practice screen (names::kMainScreen, kGuidedScreen,
// kPracticeScreen); a launch that names no screen opens the main one.
ScreenRegistry gameScreens();

// The words of the grids a start-up of the default screen builds first, as far as the store, the
// clock's tick and the link followed decide them: the main screen's first grid
// (firstGridWord, screens/main/opening_words.h), then on a first visit the tutorial's, which the main screen
// gives way to, then the challenge of the link (ChallengeOpener::linkedWord), opened after the first grid or,
// on a first visit, from its invitation. The browser fetches their slices of the guess list before the
// start-up, so the grid a first tap opens has its slice; none for a hidden list the start-up will
// refuse.
std::vector<std::string> firstGridWords(const SettingsStore& store, const WordTable& hidden,
                                        std::uint32_t tick, const std::string& link);

}  // namespace kestrum
