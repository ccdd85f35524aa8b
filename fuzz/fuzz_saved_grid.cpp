// loadSavedGrid on arbitrary store contents: the main screen's grids of every size and the
// tutorial format of both tutorial screens. Whatever the store holds, loading never crashes, the
// board stays within its bounds, and the game plays on.
//
// Input: one byte choosing the format, then store entries until a zero byte, then commands.

#include <climits>

#include "fuzz/fuzz_support.h"
#include "screens/common/store_keys.h"
#include "screens/tutorial/tutorial_common.h"

using namespace kestrum;

namespace {

// Keys a saved grid uses, in an order that fuzz/seeds.py relies on: the seeds name keys by index.
std::vector<std::string> gridKeys(const keys::GridKeys& K) {
    std::vector<std::string> out = {K.saved(), K.word(), K.win(), K.row(), K.hintLetters()};
    for (int r = 0; r < names::kRows; ++r) out.push_back(K.rowText(r));
    for (int n = 0; n < names::kTileCount; ++n) out.push_back(K.tile(n));
    for (char c = 'A'; c <= 'Z'; ++c) out.push_back(K.keyState(c));
    // Ten hint positions; the tutorial format's hints go by letter, so there these are the keys
    // of the letters "0" to "9" (which no tutorial writes), then those of "A" to "Z".
    for (int k = 0; k < 10; ++k) out.push_back(K.hintColumn(k, static_cast<char>('0' + k)));
    if (!K.hasHiddenWord())
        for (char c = 'A'; c <= 'Z'; ++c) out.push_back(K.hintColumn(0, c));
    return out;
}

const std::vector<std::string>& keysOf(bool tutorial) {
    static const std::vector<std::string> main = [] {
        std::vector<std::string> all = {keys::kFirstOpen, keys::kStatsTotalGames, keys::kStatsTotalWins};
        for (std::int32_t s : names::kWordSizes)
            for (std::string& k : gridKeys(keys::GridKeys::main(s))) all.push_back(std::move(k));
        return all;
    }();
    static const std::vector<std::string> tuto = gridKeys(keys::GridKeys::tutorial());
    return tutorial ? tuto : main;
}

std::int32_t intValue(fuzz::Bytes& in) {
    static const std::int32_t kInts[] = {0, 1, 2, 3, 5, 6, 7, 8, 9, -1, 53, 54, 100, INT_MIN, INT_MAX};
    const std::uint8_t pick = in.byte();
    if (pick < 200) return kInts[pick % std::size(kInts)];
    return static_cast<std::int32_t>(in.u32());
}

std::string stringValue(fuzz::Bytes& in) {
    static const char* const kWords[] = {"MAISON",  "BONJOUR", "MONTAGNE", "CROCODILE",  "MOUTON",
                                         "BLONDIR", "noword",  "nosave",   "01-01-2026", "",
                                         " ",       "M",       "B     R",  "M    N"};
    static const std::string kPieces[] = {
        "A", "B", "M", "O", "N", "R", " ", "0", "\xC3\xA9", std::string(1, '\0'), "\r", "a"};
    const std::uint8_t pick = in.byte();
    if (pick < 96) return kWords[pick % std::size(kWords)];
    if (pick < 192) {
        std::string out;
        const int length = in.byte() % 12;
        for (int i = 0; i < length; ++i) out += kPieces[in.byte() % std::size(kPieces)];
        return out;
    }
    return in.raw(16);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Bytes in(data, size);
    const std::uint8_t format = in.byte() % 3;  // main, guided tutorial, practice
    const bool tutorial = format != 0;
    fuzz::FixtureGame game;
    game.clock.setToday(fuzz::kToday);
    game.store.setInt(keys::kFirstOpen, 1);
    const std::vector<std::string>& keys = keysOf(tutorial);
    for (int entries = 0; entries < 200; ++entries) {
        const std::uint8_t kind = in.byte();
        if (kind == 0) break;
        const std::string key = kind == 0xFF ? in.raw(12) : keys[in.u16() % keys.size()];
        if (kind & 1) {
            game.store.setInt(key, intValue(in));
        } else {
            game.store.setString(key, stringValue(in));
        }
    }

    static const char* const kScreens[] = {names::kMainScreen, names::kGuidedScreen, names::kPracticeScreen};
    if (Status s = game.start(kScreens[format], /*firstOpenDone=*/false); !s) {
        std::fprintf(stderr, "start-up failed: %s\n", s.message().c_str());
        std::abort();
    }
    fuzz::checkInvariants(game, fuzz::Check::Bounded);
    if (tutorial) {
        if (auto* screen = dynamic_cast<TutorialScreen*>(game.app().screen())) screen->loadSavedGrid();
        // Called from here rather than through the host, the load is followed by a frame, which
        // brings the tree's typing cursor up to date as every call through the host does.
        fuzz::frame(game);
        fuzz::checkInvariants(game, fuzz::Check::Bounded);
    } else if (game.app().screenName() == names::kMainScreen) {
        // The start-up loaded the 6-letter grid; the selector loads the others in turn. A jump
        // rather than a snap: the easing, the same for every input, is left to fuzz_commands.
        for (int item : {2, 3, 0, 1}) {
            if (UiObject* view = game.object(names::kSizeSelector))
                jumpScrollView(*game.app().tree(), *view, item);
            fuzz::frames(game, 2);
            fuzz::checkInvariants(game, fuzz::Check::Bounded);
        }
    }
    // And the game plays on, for a few commands: long play is fuzz_commands' part.
    for (int commands = 0; !in.empty() && commands < 30; ++commands) {
        fuzz::runCommand(game, in);
        fuzz::checkInvariants(game, fuzz::Check::Bounded);
    }
    return 0;
}
