// Prints the challenge code of a word, for the tests that open one in the real game:
//
//   kestrum_challenge_code WORD [ROWS|X] [SEED]
//
// ROWS is the challenger's win (1 to 6), X a loss; without it the code carries no result.

#include <cstdlib>
#include <iostream>
#include <string>

#include "core/challenge.h"
#include "core/word_lists.h"

int main(int argc, char** argv) {
    using namespace kestrum;
    if (argc < 2 || argc > 4) {
        std::cerr << "usage: kestrum_challenge_code WORD [ROWS|X] [SEED]\n";
        return 2;
    }
    Challenge challenge{asciiUpper(argv[1]), ChallengerResult::None, 0};
    if (argc >= 3) {
        const std::string result = argv[2];
        if (result == "X") {
            challenge.result = ChallengerResult::Lost;
        } else {
            challenge.result = ChallengerResult::Won;
            challenge.rows = std::atoi(result.c_str());
        }
    }
    const auto seed = argc == 4 ? static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10)) : 0u;
    const Result<std::string> code = makeChallengeCode(challenge, seed);
    if (!code) {
        std::cerr << "kestrum_challenge_code: " << code.message() << "\n";
        return 1;
    }
    std::cout << code.value() << "\n";
    return 0;
}
