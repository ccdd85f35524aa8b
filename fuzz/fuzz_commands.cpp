// Long random streams of headless commands on each of the three screens, checking the screen's
// invariants after every command.
//
// Input: one byte choosing the screen (and whether the tutorial has been seen), then commands.

#include "fuzz/fuzz_support.h"

using namespace kestrum;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Bytes in(data, size);
    static const char* const kScreens[] = {names::kMainScreen, names::kGuidedScreen, names::kPracticeScreen};
    const std::uint8_t first = in.byte();
    fuzz::FixtureGame game;
    game.clock.setToday(fuzz::kToday);
    // Without FirstOpen the main screen hands over to the guided tutorial at once.
    if (Status s = game.start(kScreens[first % 3], /*firstOpenDone=*/(first & 0x80) == 0); !s) {
        std::fprintf(stderr, "start-up failed: %s\n", s.message().c_str());
        std::abort();
    }
    fuzz::checkInvariants(game, fuzz::Check::Strict);
    for (int commands = 0; !in.empty() && commands < 400; ++commands) {
        fuzz::runCommand(game, in);
        fuzz::checkInvariants(game, fuzz::Check::Strict);
    }
    return 0;
}
