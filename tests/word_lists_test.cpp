/*
 * Takes word-list text from raw bytes to lookups, through tables of named cases and small literal
 * lists. checkWordListText judges whether text is a word list and answers with a Status whose
 * message names the fault. splitWordList turns text into entries, and buildCandidates, isCandidate
 * and missingWordSize then work on such entries. The tests share no state, so they can run in any
 * order.
 */
#include "core/word_lists.h"

#include <gtest/gtest.h>

namespace kestrum {
namespace {

// An entry is upper-cased and loses its carriage return once a line feed ends it. What follows the
// last line feed is still an entry: "MAISON\nMAISON\n" gives three, the third empty, while
// "MAISON\njardin\r" keeps its second as written.
TEST(WordLists, SplitKeepsEveryEntryAndUpperCasesAllButTheLast) {
    struct Case {
        const char* name;
        const char* text;
        WordList expected;
    };
    const Case cases[] = {
        {"line feeds", "maison\nJardin\n", {"MAISON", "JARDIN", ""}},
        {"CR LF gives the same entries", "maison\r\nJardin\r\n", {"MAISON", "JARDIN", ""}},
        {"blank line stays as an empty entry", "MAISON\n\nJARDIN\n", {"MAISON", "", "JARDIN", ""}},
        {"no final line break: last entry kept as is", "MAISON\njardin\r", {"MAISON", "jardin\r"}},
        {"inner spaces stay", "ma son\n", {"MA SON", ""}},
        {"duplicates stay", "MAISON\nMAISON\n", {"MAISON", "MAISON", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitWordList(c.text), c.expected) << c.name;
}

TEST(WordLists, CheckRefusesTextThatIsNotAWordList) {
    enum class Line { Any, Named };  // whether the message must say on which line the fault is
    struct Case {
        const char* name;
        // Held with an explicit length, because a zero byte would cut a C string short:
        // "MAI\0SON\n" has to reach the check as 8 bytes, not 3.
        std::string text;
        bool ok;
        const char* mentions;
        Line line = Line::Any;
    };
    const Case cases[] = {
        {"plain", "MAISON\nJARDIN\n", true, ""},
        {"CRLF", "MAISON\r\nJARDIN\r\n", true, ""},
        {"empty", "", false, "empty"},
        {"binary", std::string("MAI\0SON\n", 8), false, "binary"},
        {"binary after a first line", std::string("MAISON\n\0ELF\x7F", 12), false, "binary", Line::Named},
        {"UTF-16", std::string("\xFF\xFEM\0A\0", 6), false, "line 1"},
        {"UTF-16 little-endian with its mark", std::string("\xFF\xFEM\0A\0\n\0", 8), false, "UTF-16",
         Line::Named},
        {"UTF-16 big-endian with its mark", std::string("\xFE\xFF\0M\0A\0\n", 8), false, "UTF-16",
         Line::Named},
        {"UTF-16 without a mark", std::string("M\0A\0\n\0", 6), false, "UTF-16", Line::Named},
        {"accented", "MAISON\nÉCOLE\n", false, "line 2"},
    };
    for (const Case& c : cases) {
        Status s = checkWordListText(c.text);
        EXPECT_EQ(static_cast<bool>(s), c.ok) << c.name;
        if (!s) {
            EXPECT_NE(s.message().find(c.mentions), std::string::npos) << c.name << ": " << s.message();
            if (c.line == Line::Named) {
                EXPECT_NE(s.message().find("line "), std::string::npos) << c.name << ": " << s.message();
            }
        }
    }
}

TEST(WordLists, CheckNamesTheLineAndByteOfTheFirstFaultWhereverItLies) {
    // A long list is read in blocks: a fault is found, and named exactly, whether it sits at the
    // start, inside a block, on either side of a block's edge or in the last bytes.
    std::string list;
    for (int i = 0; i < 400; ++i) list += "MAISON\n";  // 7 bytes a line
    for (std::size_t at : {0u, 5u, 63u, 64u, 127u, 128u, 1000u, 2799u}) {
        std::string text = list;
        text[at] = '\x01';
        // Skipped when the fault is itself the last byte (2799 of 2800), since this would
        // overwrite the 0x01 the message must name.
        if (at + 1 < text.size()) text.back() = '\x02';  // a later fault, never the one named
        Status s = checkWordListText(text);
        ASSERT_FALSE(s) << "fault at byte " << at;
        const std::string expected = "line " + std::to_string(at / 7 + 1) + ": unexpected byte 0x01";
        EXPECT_EQ(s.message(), expected) << "fault at byte " << at;
    }
    EXPECT_TRUE(checkWordListText(list));
}

TEST(WordLists, CandidatesHaveTheLengthAndFirstLetterInListOrder) {
    // MIMOSA would fit size 6 and letter M, so its absence below comes from its place alone. The
    // repeated MAISON must come out twice.
    const WordList guesses = splitWordList("MAISON\nmouton\nJARDIN\nMAISONS\n\nMAISON\nMAR\nMIMOSA");
    // The last entry (MIMOSA, no final line break) is never a candidate.
    EXPECT_EQ(buildCandidates(guesses, 6, 'm'), (WordList{"MAISON", "MOUTON", "MAISON"}));
    EXPECT_EQ(buildCandidates(guesses, 7, 'M'), (WordList{"MAISONS"}));
    EXPECT_TRUE(buildCandidates(guesses, 6, 'Z').empty());
    EXPECT_TRUE(buildCandidates({}, 6, 'M').empty());
}

TEST(WordLists, MembershipIsExact) {
    const WordList candidates = {"MAISON", "MOUTON"};
    EXPECT_TRUE(isCandidate(candidates, "MOUTON"));
    EXPECT_FALSE(isCandidate(candidates, "mouton"));
    EXPECT_FALSE(isCandidate(candidates, "MOUTO "));
    EXPECT_FALSE(isCandidate(candidates, "JARDIN"));
}

TEST(WordLists, MissingSizeNamesTheFirstSizeWithoutAWord) {
    const WordList hidden = splitWordList("MAISON\nBONJOUR\nMONTAGNE\n");
    // 9 is the one size asked for that no entry has; 0 means that none is missing.
    EXPECT_EQ(missingWordSize(hidden, {6, 7, 8, 9}), 9);
    EXPECT_EQ(missingWordSize(hidden, {6, 7, 8}), 0);
}

}  // namespace
}  // namespace kestrum
