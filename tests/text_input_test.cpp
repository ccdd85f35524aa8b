// The one folding of typed text to the keyboard's letters, which every front-end uses.

#include "platform/text_input.h"

#include <gtest/gtest.h>

#include "frontends/common/paste.h"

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

// A paste types the letters of a code however it was sent: alone, in groups, dashed, in its link
// or at the end of its message; any other text types its letters as typing it would.
TEST(Paste, TypesTheCodeOfALinkOrAMessageAndTheLettersOfAnyOtherText) {
    const struct {
        const char* pasted;
        const char* letters;
    } cases[] = {
        {"QVTJLEFQUV", "QVTJLEFQUV"},
        {"qvtj lefq uv\n", "QVTJLEFQUV"},
        {"QVTJ-LEFQ-UV", "QVTJLEFQUV"},
        {"https://kestrum.example/jeu/#defi=QVTJLEFQUV", "QVTJLEFQUV"},
        {"Je l\u2019ai trouvé en 3 essais. À toi\u00a0: https://k.example/#defi=qvtjlefquv\n", "QVTJLEFQUV"},
        {"Trouveras-tu mon mot\u202f? Dans Kestrum\u00a0: \u25ae \u2192 Défi \u2192 QVTJ LEFQ UV",
         "QVTJLEFQUV"},
        {"maïs", "MAIS"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(kestrum::pastedLetters(c.pasted), c.letters) << c.pasted;
}
