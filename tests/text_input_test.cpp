// The one folding of typed text to the keyboard's letters, which every front-end uses.

#include "platform/text_input.h"

#include <gtest/gtest.h>

namespace kestrum {
namespace {

TEST(TextInput, TypedTextFoldsToTheKeyboardsLetters) {
    const struct {
        const char* typed;
        const char* letters;
    } cases[] = {
        {"a", "A"},
        {"Z", "Z"},
        {"éèêë", "EEEE"},
        {"ÉÈÊË", "EEEE"},
        {"àâäáãå", "AAAAAA"},
        {"Çç", "CC"},
        {"îïíì", "IIII"},
        {"ôöóòõ", "OOOOO"},
        {"ùûüú", "UUUU"},
        {"ÿýŸ", "YYY"},
        {"ñÑ", "NN"},
        {"œŒæÆ", "OEOEAEAE"},
        {"ß", "SS"},
        {"Œuf", "OEUF"},
        {"1 -!?×÷ø", ""},
        {"\xF0\x9F\x9F\xA5", ""},  // a red square, outside the BMP
        {"\xC3", ""},              // a cut sequence
        {"\xFF"
         "b",
         "B"},  // a stray byte, then a letter
        {"\xC3"
         "a",
         "A"},  // a lead byte without its continuation, then a letter
    };
    for (const auto& c : cases) EXPECT_EQ(keyboardLetters(c.typed), c.letters) << "typed: " << c.typed;
}

TEST(TextInput, DecodingAndEncodingUtf8RoundTripAndMarkMalformedBytes) {
    const std::string text = "é→🟥a";
    EXPECT_EQ(decodeUtf8(text), U"é→🟥a");
    EXPECT_EQ(encodeUtf8(decodeUtf8(text)), text);
    EXPECT_EQ(decodeUtf8("\xE2\x86"), U"\uFFFD\uFFFD");
}

TEST(TextInput, FoldedSpellingKeepsTheCase) {
    EXPECT_STREQ(foldedSpelling(U'é'), "e");
    EXPECT_STREQ(foldedSpelling(U'Œ'), "OE");
    EXPECT_EQ(foldedSpelling(U'★'), nullptr);
}

}  // namespace
}  // namespace kestrum
