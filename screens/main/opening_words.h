#pragma once
// The words the main screen's grids open on: a free-play grid's drawn from the hidden words, the
// first grid's as the start-up chooses it (the browser fetches its slice of the guesses before the
// start-up), and the lists they come from checked against each other as the start-up reads them.

#include <cstdint>
#include <string>

#include "base/result.h"
#include "core/daily.h"
#include "core/word_table.h"
#include "platform/services.h"
#include "platform/store.h"

namespace kestrum {

// The size of the grid the main screen opens first.
inline constexpr std::int32_t kFirstGridSize = 6;

// A word of `size` letters drawn from `hidden` with the draw seeded by `tick` (hidden holds one).
std::string drawHiddenWord(const WordTable& hidden, std::uint32_t tick, std::int32_t size);

// The word the main screen's first grid opens on, as its start-up chooses it from the store and the
// clock's tick: the saved grid of its first size, else a word of that size drawn from `hidden`
// with `tick` (as a new grid draws one); "" for a list without a word of that size. A challenge
// link or a new day may bring another grid after it.
std::string firstGridWord(const SettingsStore& store, const WordTable& hidden, std::uint32_t tick);

// Every hidden word a grid can draw and every day's word of `schedule` is one of `guesses`, or the
// start-up stops naming the file and line of the first that is not; a list of guesses still in
// slices (the browser's, until the rest arrives) passes.
Status checkListsAgainstEachOther(const WordTable& hidden, const WordTable& guesses,
                                  const DailySchedule& schedule, const TextResources& resources);

}  // namespace kestrum
