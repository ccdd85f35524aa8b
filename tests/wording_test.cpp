// The words each front-end puts in place of the gesture names of the texts.

#include "platform/wording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "harness.h"
#include "screens/common/texts.h"

namespace kestrum {
namespace {

using testing::Game;

TEST(Wording, NamesInBracesTakeTheirWordsAndTheRestStaysAsWritten) {
    const Wording wording({{"pages", "Fais glisser"}, {"copied", "Copié"}});
    const struct {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"{pages} pour lire", "Fais glisser pour lire"},
        {"{copied}", "Copié"},
        {"{pages}, {copied}{pages}", "Fais glisser, CopiéFais glisser"},
        {"{unknown} reste", "{unknown} reste"},
        {"sans accolade", "sans accolade"},
        {"{ouverte", "{ouverte"},
        {"fermée}", "fermée}"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(wording.expand(c.text), c.expanded) << c.text;
}

TEST(Wording, AWordingFileMissingTheWordsOfAFrontEndIsRefusedByName) {
    const std::string path = (std::filesystem::temp_directory_path() / "kestrum-wording-test.json").string();
    const struct {
        const char* contents;
        const char* fault;
    } cases[] = {
        {"{\"pages\": {\"window\": \"Fais glisser\"}}", "no words for the terminal"},
        {"{\"pages\": \"Fais glisser\"}", "must give the words of each front-end"},
        {"{\"pages\": {\"window\": 1, \"terminal\": \"x\"}}", "no words for the window"},
        {"[1, 2]", "must be an object"},
        {"{\"pages\": ", "malformed wording file"},
    };
    for (const auto& c : cases) {
        std::ofstream(path) << c.contents;
        auto loaded = loadWording(path, Wording::kTerminal);
        ASSERT_FALSE(loaded) << c.contents;
        EXPECT_NE(loaded.message().find(path), std::string::npos) << loaded.message();
        EXPECT_NE(loaded.message().find(c.fault), std::string::npos) << loaded.message();
    }
    std::filesystem::remove(path);
}

TEST(Wording, TheRulesAndTheCopyNoticeSpeakTheFrontEndsGestures) {
    for (const std::string kind : {Wording::kWindow, Wording::kTerminal}) {
        const Wording words = loadWording(testing::sourceData() + "/" + kWordingFile, kind).take();
        testing::FixtureResources fixture{testing::kHidden, testing::kGuesses};
        Game game{fixture.dir()};
        game.wordingKind = kind;
        ASSERT_TRUE(game.start("SampleScene"));
        game.play("MAISON");  // a win copies the result
        EXPECT_EQ(game.text("notice"), words.expand(texts::kResultCopied)) << kind;
        EXPECT_EQ(game.text("notice").find('{'), std::string::npos) << kind;

        Game tutorial;
        tutorial.wordingKind = kind;
        ASSERT_TRUE(tutorial.start("Tuto"));
        const std::string firstPage = tutorial.text("page_0");
        EXPECT_NE(firstPage.find(words.expand("{pages}")), std::string::npos) << kind << ": " << firstPage;
    }
    const Wording terminal =
        loadWording(testing::sourceData() + "/" + kWordingFile, Wording::kTerminal).take();
    EXPECT_EQ(terminal.expand("{pages}").find("glisser"), std::string::npos)
        << "nothing is dragged in a terminal";
}

}  // namespace
}  // namespace kestrum
