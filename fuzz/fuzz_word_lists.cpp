// The word-list loader: the check of the text, the split into entries, the candidate lists and
// the size check, and the daily schedule read with the same checks, on arbitrary bytes; and, for texts the
// check accepts, a whole start-up of each screen on them.
//
// Input: one byte choosing what the text replaces (nothing, the hidden words, the guesses), then
// the text.

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/daily.h"
#include "core/word_table.h"
#include "fuzz/fuzz_support.h"

using namespace kestrum;

namespace {

[[noreturn]] void broken(const std::string& what) {
    std::fprintf(stderr, "word list invariant broken: %s\n", what.c_str());
    std::abort();
}

// A resource directory of its own, whose word lists each input may replace.
const testing::FixtureResources& listResources() {
    // In memory where the system has a file system there for it: a list is written at every input.
    if (!std::getenv("TMPDIR") && std::filesystem::is_directory("/dev/shm")) setenv("TMPDIR", "/dev/shm", 1);
    static const testing::FixtureResources fixture(testing::kHidden, testing::kGuesses, fuzz::shortSchedule(),
                                                   fuzz::shortSpellings());
    return fixture;
}

void checkPureFunctions(std::string_view text) {
    Status checked = checkWordListText(text);
    if (!checked && checked.message().empty()) broken("a refusal without a message");
    const WordList entries = splitWordList(text);
    const auto lineFeeds = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    if (entries.size() != lineFeeds + 1) broken("not one entry per line");
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        const std::string& e = entries[i];
        if (!e.empty() && (e.back() == '\r' || e.back() == '\n')) broken("an entry keeps its line break");
        for (char c : e)
            if (c >= 'a' && c <= 'z') broken("an entry is not upper-cased");
    }
    // The table the screens share holds the same entries and gives the same candidates.
    const WordTable table = WordTable::split(std::string(text)).take();
    if (table.size() != entries.size()) broken("the shared table has another entry count");
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (table[i] != entries[i]) broken("the shared table has another entry");
    for (int size = 6; size <= 9; ++size) {
        for (char first : {'A', 'm', 'Z', '\0'}) {
            const WordList candidates = buildCandidates(entries, size, first);
            for (const std::string& w : candidates)
                if (w.size() != static_cast<std::size_t>(size) || asciiUpper(w[0]) != asciiUpper(first))
                    broken("a candidate of the wrong size or first letter");
            if (buildCandidates(table, size, first) != candidates)
                broken("the shared table's candidates differ");
        }
    }
    Result<DailySchedule> schedule = DailySchedule::parse(text);
    if (schedule) {
        if (!checked) broken("a schedule the word-list check refuses was read");
        if (schedule.value().days() != lineFeeds) broken("a schedule not of one day per line");
        for (int day : {1, 2, 31}) {
            const std::optional<DailyWord> word = schedule.value().wordFor({2026, 12, day});
            if (word.has_value() != (static_cast<std::size_t>(day) <= schedule.value().days()))
                broken("a day outside the schedule");
            if (word && (word->number != day || word->word.size() < 6 || word->word.size() > 9))
                broken("a day of the schedule that is no word of 6 to 9 letters");
        }
    } else if (schedule.message().empty()) {
        broken("a schedule refused without a message");
    }
    const int missing = missingWordSize(entries, {6, 7, 8, 9});
    if (missing != 0 && missing != 6 && missing != 7 && missing != 8 && missing != 9)
        broken("missing size not asked for");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t target = data[0] % 3;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    checkPureFunctions(text);
    if (target == 0) return 0;

    const testing::FixtureResources& fixture = listResources();
    const char* const file = target == 1 ? "dicoDeviner" : "dicoProposer";
    // Each input replaces one list and leaves it there; the other one is put back first if the
    // last input replaced that one. One write an input rather than two.
    static int replaced = 0;
    if (replaced != 0 && replaced != target)
        std::ofstream(fixture.dir() + "/" + (replaced == 1 ? "dicoDeviner" : "dicoProposer"),
                      std::ios::binary | std::ios::trunc)
            << (replaced == 1 ? testing::kHidden : testing::kGuesses);
    replaced = target;
    std::ofstream(fixture.dir() + "/" + file, std::ios::binary | std::ios::trunc) << text;
    const bool accepted = static_cast<bool>(checkWordListText(text));
    for (const char* screen : {names::kMainScreen, names::kPracticeScreen}) {
        // The tutorial screens read the guesses only.
        const bool reads = target == 2 || screen == std::string(names::kMainScreen);
        testing::Game game(fixture.dir(), /*adDelay=*/0.5);
        game.clock.setToday(fuzz::kToday);
        Status started = game.start(screen);
        if (!started) {
            // A refused start-up names the file at fault.
            if (started.message().find(file) == std::string::npos)
                broken("refusal without the file name: " + started.message());
            // Guesses the check accepts are refused only for lacking a hidden word or a day's word.
            if (accepted && target == 2 &&
                started.message().find("\" is not in " + fixture.dir() + "/dicoProposer") ==
                    std::string::npos)
                broken("accepted guesses refused: " + started.message());
            continue;
        }
        if (!accepted && reads) broken(std::string("a list the check refuses was loaded by ") + screen);
        fuzz::checkInvariants(game, fuzz::Check::Strict);
        const auto* gameScreen = dynamic_cast<const GameScreen*>(game.app().screen());
        const Turn* g = gameScreen ? &gameScreen->turn() : nullptr;
        if (!g->candidates().empty()) fuzz::typeRow(game, g->candidates().front());
        // Until the row's reveal is over (4 s at most), no longer: nothing after it reads the list.
        for (int frame = 0; frame < 240 && (frame == 0 || game.app().animating()); ++frame) game.frames(1);
        fuzz::checkInvariants(game, fuzz::Check::Strict);
    }
    return 0;
}
