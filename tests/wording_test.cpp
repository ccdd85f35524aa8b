// The words each front-end puts in place of the gesture names of the texts.

#include "platform/wording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "harness.h"
#include "screens/common/names.h"
#include "screens/common/texts.h"

namespace kestrum {
namespace {

using testing::Game;

TEST(Wording, NamesInBracesTakeTheirWordsAndTheRestStaysAsWritten) {
    // Only these two names are known. The cases cover names side by side, an unknown name, a brace
    // never closed and one never opened; the last three must come out unchanged.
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
    // Words for both front-ends are required whichever one is loaded: the terminal's are asked for
    // below, yet a number in place of the window's is refused. With terminal given twice, the last
    // value counts, and 3 is not a text. In the bad escape, column 40 is the backslash, counting
    // from 1.
    const struct {
        const char* contents;
        const char* fault;
    } cases[] = {
        {"{\"pages\": {\"window\": \"Fais glisser\"}}", "no words for the terminal"},
        {"{\"pages\": \"Fais glisser\"}", "must give the words of each front-end"},
        {"{\"pages\": {\"window\": 1, \"terminal\": \"x\"}}", "no words for the window"},
        {"[1, 2]", "must be an object"},
        {"{\"pages\": ", "malformed wording file"},
        {"{\"pages\": {\"window\": \"a\", \"terminal\": \"b\", \"terminal\": 3}}",
         "no words for the terminal"},
        {"{\"pages\": {\"window\": \"a\", \"terminal\": \"\\x\"}}",
         "malformed wording file: line 1, column 40: bad escape"},
    };
    for (const auto& c : cases) {
        // The temporary stream replaces the previous contents and closes at the end of the
        // statement, so loadWording reads a finished file.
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
        // The expected words are read from the project's own wording file, so changing a phrase
        // there does not break the comparison below.
        const Wording words = loadWording(testing::sourceData() + "/" + kWordingFile, kind).take();
        // Declared before the game that reads its directory, so it is destroyed after it.
        testing::FixtureResources fixture{testing::kHidden, testing::kGuesses};
        Game game{fixture.dir()};
        // Set before start(), so that the first texts shown already have the words of this
        // front-end.
        game.wordingKind = kind;
        ASSERT_TRUE(game.start("SampleScene"));
        game.play("MAISON");  // a win copies the result
        EXPECT_EQ(game.text("notice"), words.expand(texts::kResultCopied)) << kind;
        // The comparison above would also pass if neither side had replaced the name; a brace left
        // in the notice shows that case.
        EXPECT_EQ(game.text("notice").find('{'), std::string::npos) << kind;

        Game tutorial;
        tutorial.wordingKind = kind;
        ASSERT_TRUE(tutorial.start("Tuto"));
        const std::string firstPage = tutorial.text("page_0");
        // The gesture's words are only looked for inside the page, as the rest of its text is not
        // this test's concern.
        EXPECT_NE(firstPage.find(words.expand("{pages}")), std::string::npos) << kind << ": " << firstPage;
    }
    const Wording terminal =
        loadWording(testing::sourceData() + "/" + kWordingFile, Wording::kTerminal).take();
    EXPECT_EQ(terminal.expand("{pages}").find("glisser"), std::string::npos)
        << "nothing is dragged in a terminal";
}

// The words go in only when a text may have changed (a label handed out, an object added): a
// frame that changed none looks at none. A text changed behind label()'s back would keep its
// name; a debug build says so at the next call.
TEST(Wording, ATextChangedWithoutItsLabelIsCaughtInADebugBuild) {
    testing::FixtureResources fixture{testing::kHidden, testing::kGuesses};
    Game game{fixture.dir()};
    ASSERT_TRUE(game.start("SampleScene"));
    game.frames(1);
    // A text no screen writes again each frame (the line under the grid is the screen's own).
    UiObject* object = game.object("title");
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->text.has_value());
    // Written straight into the text part, going round label(), which is how the game learns that
    // a text may have changed.
    object->text->text = "{copied}";
    // In a debug build the statement runs in a child process, which must die with this message
    // while the game here stays as it was. With NDEBUG defined, the frame simply runs in this
    // process and no death is expected.
    EXPECT_DEBUG_DEATH(game.frames(1), "without UiObject::label");
    ASSERT_NE(object->label(), nullptr);
    // The same text, this time through label(): the next frame looks at the words again and
    // replaces the name.
    object->label()->text = "{copied}";
    game.frames(1);
    EXPECT_EQ(object->text->text.find('{'), std::string::npos) << "written through its label, it is worded";
}

TEST(Texts, AFormatTakesItsNamedPartsAndLeavesTheGesturesNamesForTheHost) {
    const struct {
        const char* format;
        const char* filled;
    } cases[] = {
        {"{played} {games}, record {best}", "12 parties, record 5"},
        {"{best}{best}", "55"},
        {"{copied}", "{copied}"},                          // the host's, filled later
        {"{played} ({pages})", "12 ({pages})"},            // a gesture inside a format
        {"{unknown} et {played", "{unknown} et {played"},  // not a part, not closed
        {"{}", "{}"},
        {"", ""},
    };
    // Every case gets the same three parts, and a format uses those it names, as often as it names
    // them: "{best}{best}" gives "55". Names that are not among the parts stay in braces, which
    // lets the host put in its gesture words afterwards.
    for (const auto& c : cases)
        EXPECT_EQ(texts::fill(c.format, {{"played", "12"}, {"games", "parties"}, {"best", "5"}}), c.filled)
            << c.format;
    // A part's value is copied as it is, braces included: a word never fills itself in.
    EXPECT_EQ(texts::fill("{word}!", {{"word", "{word}"}}), "{word}!");
}

TEST(Texts, CountsAreWrittenTheFrenchWay) {
    // Digits are grouped by three from the right with U+202F, the narrow no-break space, so a
    // number is never split across two lines: 1234567 becomes 1, 234 and 567. A negative count is
    // written as 0.
    const struct {
        std::int64_t n;
        const char* written;
    } cases[] = {{0, "0"},
                 {7, "7"},
                 {999, "999"},
                 {1000, "1\u202f000"},
                 {12345, "12\u202f345"},
                 {1234567, "1\u202f234\u202f567"},
                 {-3, "0"}};
    for (const auto& c : cases) EXPECT_EQ(texts::number(c.n), c.written) << c.n;
    // French counts 0 and 1 in the singular.
    EXPECT_STREQ(texts::plural(0, texts::kGames), "partie");
    // 1 is the last singular and 2 the first plural, so these two lines hold the boundary.
    EXPECT_STREQ(texts::plural(1, texts::kGames), "partie");
    EXPECT_STREQ(texts::plural(2, texts::kGames), "parties");
}

// Every text a player can see or hear: no `{name}` of a format is left unfilled.
void expectNoPartLeft(Game& game, const std::string& when) {
    // Goes through every object of the tree, shown or not, and looks at both its label and its
    // accessible name. An object without a label counts as an empty text, which passes.
    game.app().tree()->forEach([&](UiObject& o) {
        for (const std::string& text : {o.label() ? o.label()->text : std::string(), o.accessibleName}) {
            // Only a brace that is closed later in the text counts as a placeholder; a lone one is
            // let through.
            const std::size_t open = text.find('{');
            EXPECT_TRUE(open == std::string::npos || text.find('}', open) == std::string::npos)
                << when << ": " << o.name() << " shows « " << text << " »";
        }
    });
}

TEST(Texts, NoScreenShowsAFormatsPlaceholder) {
    testing::FixtureResources fixture{testing::kHidden, testing::kGuesses};
    {
        Game game{fixture.dir()};
        ASSERT_TRUE(game.start("SampleScene"));
        expectNoPartLeft(game, "at start");
        // MARCHE first, then the hidden word, so the end panel also has a missed row to count.
        game.play("MARCHE");
        game.play("MAISON");
        expectNoPartLeft(game, "a win's end panel");
        // The panels are opened one after another in the same finished game, so their formats are
        // filled with the figures of a game really played.
        game.press(names::kAnalyseButton);
        game.wait(3);
        expectNoPartLeft(game, "the analysis");
        game.press(names::kStatsButton);
        game.frames(2);
        expectNoPartLeft(game, "the record");
        game.press(names::kSettingsButton);
        game.frames(2);
        expectNoPartLeft(game, "the settings");
    }
    {
        // A new game, as the one above has ended in a win.
        Game game{fixture.dir()};
        ASSERT_TRUE(game.start("SampleScene"));
        // Six guesses of six letters, none of them the hidden word, use up every row and bring the
        // panel of a lost game.
        for (const char* word : {"MARCHE", "MOUTON", "MIMOSA", "MARRON", "MELONS", "MOINES"}) game.play(word);
        expectNoPartLeft(game, "a loss's end panel");
    }
    // These two screens run on the default resources and are checked as they open, with nothing
    // played.
    for (const char* screen : {"Tuto", "Practice"}) {
        Game game;
        ASSERT_TRUE(game.start(screen));
        expectNoPartLeft(game, screen);
    }
}

}  // namespace
}  // namespace kestrum
