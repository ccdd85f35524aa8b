#include "core/scoring.h"

#include <gtest/gtest.h>

namespace kestrum {
namespace {

TEST(Scoring, TwoPassesSettleRepeatedLetters) {
    struct Case {
        const char* hidden;
        const char* guess;
        std::vector<std::int32_t> expected;
    };
    const Case cases[] = {
        {"BONJOUR", "BLONDIR", {2, 0, 1, 1, 0, 0, 2}},
        {"BONJOUR", "BOURSES", {2, 2, 1, 1, 0, 0, 0}},
        {"BONJOUR", "BONJOUR", {2, 2, 2, 2, 2, 2, 2}},
        // Both O of the hidden word are taken by the exact matches.
        {"BONJOUR", "OOOOOOO", {0, 2, 0, 0, 2, 0, 0}},
        // O in columns 2, 3 and 5 only: the two left copies claim the two O.
        {"BONJOUR", "BAOOXOX", {2, 0, 1, 1, 0, 0, 0}},
        // An empty tile reads as a space and matches nothing.
        {"MAISON", "M  SON", {2, 0, 0, 2, 2, 2}},
        // A surplus copy on the left is misplaced, the exact copy on the right well placed.
        {"MAISON", "MNNNNN", {2, 0, 0, 0, 0, 2}},
        {"MAISON", "MNANNA", {2, 1, 1, 0, 0, 0}},
        // Letters of the guess missing from the word.
        {"MAISON", "MZZZZZ", {2, 0, 0, 0, 0, 0}},
        // A short guess never reads past its end.
        {"MAISON", "MA", {2, 2, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scoreGuess(c.hidden, c.guess, 7 - (c.hidden[6] == '\0')), c.expected)
            << c.hidden << " / " << c.guess;
}

}  // namespace
}  // namespace kestrum
