/*
 * Exercises makeChallengeCode and readChallengeCode directly, with no game running. Most tests
 * make a code from a word, a result and a seed, then read it back or damage it first and expect a
 * refusal. Both functions report failure through Result, so a test asserts success before it takes
 * a value out. The last test does the round trip for the words of six to nine letters in the
 * shipped guess list.
 */
#include "core/challenge.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/word_lists.h"

namespace kestrum {
namespace {

TEST(Challenge, CodesCarryTheWordAndTheResultBackWhateverTheSeed) {
    // Making a code looks at the word's shape and not at a word list, so ZYGOMATIQ, AAAAAA and
    // ZZZZZZZZZ pass. The last two hold the extremes of the alphabet, and Won is tried at both its
    // limits, 1 and 6 rows.
    const Challenge cases[] = {
        {"DORMIR", ChallengerResult::None, 0},   {"DORMIR", ChallengerResult::Won, 1},
        {"DORMIR", ChallengerResult::Won, 6},    {"DORMIR", ChallengerResult::Lost, 0},
        {"MAISONS", ChallengerResult::Won, 3},   {"ABRICOTS", ChallengerResult::Lost, 0},
        {"ZYGOMATIQ", ChallengerResult::Won, 4}, {"AAAAAA", ChallengerResult::None, 0},
        {"ZZZZZZZZZ", ChallengerResult::Won, 2}, {"PRESSE", ChallengerResult::Won, 5},
    };
    for (const Challenge& c : cases) {
        // 25 and 26 stand on either side of the alphabet's length, and 4'000'000'000 is past the
        // largest signed 32-bit value, so a seed handled as signed would show here.
        for (std::uint32_t seed : {0u, 1u, 25u, 26u, 4'000'000'000u}) {
            const Result<std::string> code = makeChallengeCode(c, seed);
            ASSERT_TRUE(code) << c.word << " seed " << seed << ": " << code.message();
            // Three letters are added to the word: DORMIR gives 9 and ZYGOMATIQ gives 12.
            EXPECT_EQ(code.value().size(), c.word.size() + 3) << code.value();
            EXPECT_LE(code.value().size(), kMaxChallengeCodeLength);
            for (char letter : code.value()) EXPECT_TRUE(letter >= 'A' && letter <= 'Z') << code.value();
            const Result<Challenge> back = readChallengeCode(code.value());
            ASSERT_TRUE(back) << code.value() << ": " << back.message();
            EXPECT_EQ(back.value(), c) << code.value();
        }
    }
}

TEST(Challenge, TheWordIsNotReadableInItsCode) {
    for (const char* word : {"DORMIR", "MAISONS", "ABRICOTS", "CHOCOLATS", "PRESSE"}) {
        const std::string code = makeChallengeCode({word, ChallengerResult::Won, 3}, 7).value();
        EXPECT_EQ(code.find(word), std::string::npos) << code;
    }
    // A letter repeated in the word is not repeated in the code.
    const std::string code = makeChallengeCode({"AAAAAA", ChallengerResult::None, 0}, 7).value();
    // Skips the code's first letter and takes one letter for each of the word's six; the two at
    // the end are left out of the comparison.
    const std::string scrambled = code.substr(1, 6);
    for (std::size_t i = 0; i < scrambled.size(); ++i)
        EXPECT_EQ(scrambled.find(scrambled[i], i + 1), std::string::npos) << code;
}

TEST(Challenge, EveryLetterMistypedAndEverySwapOfTwoLettersIsRefused) {
    for (const char* word : {"DORMIR", "MAISONS", "ABRICOTS", "CHOCOLATS"}) {
        const std::string code = makeChallengeCode({word, ChallengerResult::Won, 2}, 11).value();
        for (std::size_t p = 0; p < code.size(); ++p) {
            for (char letter = 'A'; letter <= 'Z'; ++letter) {
                // Putting the same letter back gives the valid code itself, which would rightly be
                // read. A code of 9 letters thus gets 9 × 25 = 225 typos.
                if (letter == code[p]) continue;
                std::string typo = code;
                typo[p] = letter;
                EXPECT_FALSE(readChallengeCode(typo)) << code << " -> " << typo;
            }
            for (std::size_t q = p + 1; q < code.size(); ++q) {
                // Swapping two equal letters changes nothing, so the code would still be accepted.
                if (code[p] == code[q]) continue;
                std::string swapped = code;
                std::swap(swapped[p], swapped[q]);
                EXPECT_FALSE(readChallengeCode(swapped)) << code << " -> " << swapped;
            }
        }
        // A letter left out or typed twice is refused too.
        EXPECT_FALSE(readChallengeCode(code.substr(1)));
        // For DORMIR this leaves 8 letters, too short for any code. The longer words still leave 9
        // to 11, a valid length, so there the refusal has to come from the letters themselves.
        EXPECT_FALSE(readChallengeCode(code.substr(0, code.size() - 1)));
        if (code.size() < kMaxChallengeCodeLength) {
            EXPECT_FALSE(readChallengeCode(code + code.back()));
        }
    }
}

TEST(Challenge, CodesAreReadInEitherCaseAndInGroups) {
    const std::string code = makeChallengeCode({"MAISONS", ChallengerResult::Won, 3}, 5).value();
    std::string lower = asciiUpper(code);
    // The shift is right for capitals only, so it runs before any space or dash is put in.
    for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
    std::string grouped = code.substr(0, 5) + " " + code.substr(5);
    // As pasted: in the groups it is shown in, dashed, or with the line end of a copied message.
    const std::string dashed = code.substr(0, 4) + "-" + code.substr(4, 4) + "-" + code.substr(8);
    const std::string pasted = " " + lower.substr(0, 4) + " " + code.substr(4) + "\r\n";
    for (const std::string& text : {lower, grouped, dashed, pasted}) {
        const Result<Challenge> back = readChallengeCode(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(back.value().word, "MAISONS");
    }
}

TEST(Challenge, TextsThatAreNoCodeAreRefused) {
    const std::string good = makeChallengeCode({"DORMIR", ChallengerResult::None, 0}, 3).value();
    // The é takes two bytes and replaces two letters, so the text keeps its 9 bytes and cannot be
    // refused for its length. With "!" or "." all the good letters are still there: a reader that
    // merely dropped unknown marks would accept them.
    const std::string cases[] = {
        "",
        "ABCDEFGH",       // too short for a word of six
        "ABCDEFGHIJKLM",  // longer than any code
        good.substr(0, 4) + "1" + good.substr(5),
        good.substr(0, 4) + "\xC3\xA9" + good.substr(6),  // an accented letter
        good + "!",
        good.substr(0, 4) + "." + good.substr(4),  // dashes and spaces group a code, no other mark
    };
    for (const std::string& text : cases) EXPECT_FALSE(readChallengeCode(text)) << text;
}

TEST(Challenge, OnlyWordsOfTheGameAndRowsOfAGridMakeACode) {
    // The second entry, DORMIRONS, is the one valid case. The checks below pick it out by its
    // index 1, so an entry added before it means changing both.
    const Challenge cases[] = {
        {"DORMI", ChallengerResult::None, 0},      {"DORMIRONS", ChallengerResult::None, 0},
        {"ABRICOTIER", ChallengerResult::None, 0}, {"dormir", ChallengerResult::None, 0},
        {"DORMÏR", ChallengerResult::None, 0},     {"DORMIR", ChallengerResult::Won, 0},
        {"DORMIR", ChallengerResult::Won, 7},
    };
    EXPECT_TRUE(makeChallengeCode(cases[1], 0));  // nine letters is the most
    for (std::size_t i = 0; i < std::size(cases); ++i)
        if (i != 1) {
            EXPECT_FALSE(makeChallengeCode(cases[i], 0)) << cases[i].word << " " << cases[i].rows;
        }
}

TEST(Challenge, EveryShippedGuessOfAGridSizeMakesACodeThatReadsBack) {
    // Opened as binary so that line ends reach splitWordList as they are in the file. A file that
    // fails to open gives an empty text, which the size check below catches.
    std::ifstream in(std::string(KESTRUM_SOURCE_DATA_DIR) + "/dicoProposer", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const WordList guesses = splitWordList(text.str());
    ASSERT_GT(guesses.size(), 1000u);
    std::size_t made = 0;
    for (const std::string& word : guesses) {
        // Other lengths are refused by makeChallengeCode and would stop the test at its first
        // assertion.
        if (word.size() < 6 || word.size() > 9) continue;
        const Challenge challenge{word, ChallengerResult::Lost, 0};
        // The running count serves as the seed, so the seeds vary along with the words.
        const Result<std::string> code = makeChallengeCode(challenge, static_cast<std::uint32_t>(made));
        ASSERT_TRUE(code) << word;
        ASSERT_EQ(readChallengeCode(code.value()).value(), challenge) << word;
        ++made;
    }
    // Without this, a list with no word of a grid size would pass with nothing tested.
    EXPECT_GT(made, 1000u);
}

}  // namespace
}  // namespace kestrum
