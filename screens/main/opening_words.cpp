#include "screens/main/opening_words.h"

#include <random>

#include "core/word_lists.h"
#include "screens/common/saved_grid.h"
#include "screens/common/store_keys.h"

namespace kestrum {

std::string drawHiddenWord(const WordTable& hidden, std::uint32_t tick, std::int32_t size) {
    std::mt19937 random(tick);
    std::uniform_int_distribution<std::size_t> pick(0, hidden.size() - 1);
    std::string word;
    do {
        word = hidden[pick(random)];
    } while (word.size() != static_cast<std::size_t>(size));
    return word;
}

std::string firstGridWord(const SettingsStore& store, const WordTable& hidden, std::uint32_t tick) {
    // As openGame and FreePlay::openingWord choose it.
    const std::int32_t size = kFirstGridSize;
    if (missingWordSize(hidden, {size}) != 0) return {};  // the start-up refuses such a list
    const keys::GridKeys gridKeys = keys::GridKeys::main(size);
    if (store.getString(gridKeys.saved(), keys::kNoSave) != keys::kNoSave) {
        const std::string word = store.getString(gridKeys.word(), keys::kNoWord);
        if (word != keys::kNoWord && playableWord(word, size)) return word;
    }
    return drawHiddenWord(hidden, tick, size);
}

Status checkListsAgainstEachOther(const WordTable& hidden, const WordTable& guesses,
                                  const DailySchedule& schedule, const TextResources& resources) {
    // A list in slices (the browser's, until the rest arrives) cannot be looked through yet.
    if (!guesses.whole()) return {};
    const std::string guessesPath = resources.pathOf("dicoProposer");
    auto refuse = [&](std::string_view file, std::size_t line, std::string_view word) -> Status {
        return Error{resources.pathOf(file) + ": line " + std::to_string(line) + ": \"" + std::string(word) +
                     "\" is not in " + guessesPath + ", so it could never be found"};
    };
    // The hidden words a grid can draw: each must be typed to be found.
    std::vector<std::string_view> words;
    std::vector<std::size_t> lines;
    words.reserve(hidden.size());
    lines.reserve(hidden.size());
    for (std::size_t i = 0; i < hidden.size(); ++i) {
        const std::string_view word = hidden[i];
        if (word.size() < 6 || word.size() > 9) continue;
        words.push_back(word);
        lines.push_back(i + 1);
    }
    if (const std::optional<std::size_t> missing = firstNotAGuess(words, guesses))
        return refuse("dicoDeviner", lines[*missing], words[*missing]);
    // The days' words, line n for day n. The shipped ones are all hidden words, which are guesses
    // by now: the shorter list is looked through first.
    words.assign(schedule.words().begin(), schedule.words().end());
    if (!firstNotAGuess(words, hidden)) return {};
    if (const std::optional<std::size_t> missing = firstNotAGuess(words, guesses))
        return refuse(kScheduleResource, *missing + 1, words[*missing]);
    return {};
}

}  // namespace kestrum
