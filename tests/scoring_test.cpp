#include "core/scoring.h"

#include <gtest/gtest.h>

namespace kestrum {
namespace {

TEST(Scoring, TwoPassesSettleRepeatedLetters) {
    constexpr Score A = Score::Absent, M = Score::Misplaced, W = Score::WellPlaced;
    struct Case {
        const char* hidden;
        const char* guess;
        std::vector<Score> expected;
    };
    const Case cases[] = {
        {"BONJOUR", "BLONDIR", {W, A, M, M, A, A, W}},
        {"BONJOUR", "BOURSES", {W, W, M, M, A, A, A}},
        {"BONJOUR", "BONJOUR", {W, W, W, W, W, W, W}},
        // Both O of the hidden word are taken by the exact matches.
        {"BONJOUR", "OOOOOOO", {A, W, A, A, W, A, A}},
        // O in columns 2, 3 and 5 only: the two left copies claim the two O.
        {"BONJOUR", "BAOOXOX", {W, A, M, M, A, A, A}},
        // An empty tile reads as a space and matches nothing.
        {"MAISON", "M  SON", {W, A, A, W, W, W}},
        // A surplus copy on the left is misplaced, the exact copy on the right well placed.
        {"MAISON", "MNNNNN", {W, A, A, A, A, W}},
        {"MAISON", "MNANNA", {W, M, M, A, A, A}},
        // Letters of the guess missing from the word.
        {"MAISON", "MZZZZZ", {W, A, A, A, A, A}},
        // A short guess never reads past its end.
        {"MAISON", "MA", {W, W, A, A, A, A}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scoreGuess(c.hidden, c.guess, 7 - (c.hidden[6] == '\0')), c.expected)
            << c.hidden << " / " << c.guess;
}

}  // namespace
}  // namespace kestrum
