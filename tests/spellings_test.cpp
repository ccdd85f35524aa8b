// The display-spelling table: how French writes the words of the A-Z lists, checked line by line
// when it loads, and shown where the player reads a word at the end of a game.

#include "screens/common/spellings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "harness.h"
#include "main_screen_access.h"
#include "screens/main/main_screen.h"

namespace kestrum {
namespace {

TEST(Spellings, EveryLineIsAWordAndItsSpellingThatFoldsBackToIt) {
    struct Case {
        const char* text;
        const char* fault;  // null: accepted
    };
    const Case cases[] = {
        {"CROISE CROISÉ\nNOUVEAUTE NOUVEAUTÉ\n", nullptr},
        {"COEUR CŒUR\n", nullptr},
        {"CROISE CROISÉ", nullptr},  // no final line feed
        {"", "is empty"},
        {"CROISE\n", "line 1: is not a word, a space and its spelling"},
        {"CROISE \n", "line 1: is not a word, a space and its spelling"},
        {" CROISÉ\n", "line 1: is not a word, a space and its spelling"},
        {"CROISE CROISÉ\ncroise croisé\n", "line 2: the word croise is not upper case A to Z"},
        {"CROISE croisé\n", "line 1: the spelling croisé is not an upper-case word"},
        {"CROISE CRAISÉ\n", "line 1: the spelling CRAISÉ does not fold to CROISE"},
        {"CROISE CROISÉS\n", "line 1: the spelling CROISÉS does not fold to CROISE"},
        {"CROISE CROISE\n", "line 1: the spelling of CROISE has no accent"},
        {"CROISE CRO\xC3ISE\n", "line 1: the spelling is not UTF-8"},
        {"CROISE CRŌISE\n", "line 1: the spelling CRŌISE is not an upper-case word"},
        {"NOUVEAUTE NOUVEAUTÉ\nCROISE CROISÉ\n", "line 2: CROISE comes after NOUVEAUTE"},
        {"CROISE CROISÉ\nCROISE CROISÉ\n", "line 2: CROISE comes after CROISE"},
        {"CROISE CROISÉ\r\n", "line 1: the spelling CROISÉ\r is not an upper-case word"},
        // Accents first, last, of three bytes, in lower case; words that are prefixes of others.
        {"ECOLE ÉCOLE\nETE ÉTÉ\nSTRASSE STRAẞE\n", nullptr},
        {"ABAISSE ABAISSÉ\nABAISSEE ABAISSÉE\n", nullptr},
        {"ABAISSEE ABAISSÉE\nABAISSE ABAISSÉ\n", "line 2: ABAISSE comes after ABAISSEE"},
        {"CROISE CROISé\n", "line 1: the spelling CROISé is not an upper-case word"},
        {"CROISE CROISÉÉ\n", "line 1: the spelling CROISÉÉ does not fold to CROISE"},
        {"CROISE CROÎS\n", "line 1: the spelling CROÎS does not fold to CROISE"},
        {"COEUR CŒURS\nCROISE CROISÉ\n", "line 1: the spelling CŒURS does not fold to COEUR"},
        {"CROISE CROISÉ\nCROIT CROÎT\nCROIX\n", "line 3: is not a word, a space and its spelling"},
    };
    for (const Case& c : cases) {
        const Result<Spellings> parsed = Spellings::parse(c.text);
        if (!c.fault) {
            EXPECT_TRUE(parsed) << c.text << ": " << parsed.message();
            continue;
        }
        ASSERT_FALSE(parsed) << c.text << " was accepted";
        EXPECT_EQ(parsed.message().rfind(c.fault, 0), 0u) << c.text << ": " << parsed.message();
    }
    const Spellings table = Spellings::parse("COEUR CŒUR\nCROISE CROISÉ\n").take();
    EXPECT_EQ(table.shown("CROISE"), "CROISÉ");
    EXPECT_EQ(table.shown("COEUR"), "CŒUR");
    EXPECT_EQ(table.shown("MAISON"), "MAISON") << "a word without accents is its own spelling";
    EXPECT_EQ(table.shown("CROIS"), "CROIS");
}

TEST(Spellings, TheShippedTableLoadsAndSpellsEveryHiddenWordWithAccents) {
    std::ifstream in(testing::sourceData() + "/dicoAccents", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const Result<Spellings> table = Spellings::parse(text.str());
    ASSERT_TRUE(table) << table.message();
    EXPECT_GT(table.value().size(), 40'000u);
    EXPECT_EQ(table.value().shown("NOUVEAUTE"), "NOUVEAUTÉ");
    EXPECT_EQ(table.value().shown("CROISE"), "CROISÉ");
    // Every line's word is found, and a word between two lines, before the first or after the last
    // is its own spelling.
    std::istringstream lines(text.str());
    std::string line, previous;
    std::size_t count = 0;
    while (std::getline(lines, line)) {
        ++count;
        const std::string word = line.substr(0, line.find(' '));
        ASSERT_EQ(table.value().shown(word), line.substr(line.find(' ') + 1)) << word;
        const std::string between = previous.empty() ? "A" : previous + "Z";
        if (between < word) {
            EXPECT_EQ(table.value().shown(between), between) << previous;
        }
        previous = word;
    }
    EXPECT_EQ(table.value().size(), count);
    EXPECT_EQ(table.value().shown(previous + "Z"), previous + "Z");
    EXPECT_EQ(table.value().shown(""), "");
}

// The table the build checked is known by its digest and taken as it stands; a table that differs
// by two lines swapped is checked line by line, and refused.
TEST(Spellings, TheTableTheBuildCheckedIsKnownAndAnyOtherIsCheckedLineByLine) {
    std::ifstream in(testing::sourceData() + "/dicoAccents", std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    const std::string shipped = read.str();
    EXPECT_TRUE(Spellings::isShipped(shipped)) << "the build's digest is not the source table's";
    const Result<Spellings> known = Spellings::load(TextResources(testing::sourceData()));
    ASSERT_TRUE(known) << known.message();
    EXPECT_EQ(known.value().shown("NOUVEAUTE"), "NOUVEAUTÉ");
    EXPECT_EQ(known.value().size(), Spellings::parse(shipped).value().size());

    // The last two lines swapped: the same bytes, in another order.
    const std::size_t last = shipped.rfind('\n', shipped.size() - 2) + 1;
    const std::size_t before = shipped.rfind('\n', last - 2) + 1;
    const std::string swapped =
        shipped.substr(0, before) + shipped.substr(last) + shipped.substr(before, last - before);
    ASSERT_EQ(swapped.size(), shipped.size());
    EXPECT_FALSE(Spellings::isShipped(swapped));
    const testing::FixtureResources fixture(testing::kHidden, testing::kGuesses, "", swapped);
    const Result<Spellings> refused = Spellings::load(TextResources(fixture.dir()));
    ASSERT_FALSE(refused) << "a table out of order was taken as the shipped one";
    const std::string lines = std::to_string(Spellings::parse(shipped).value().size());
    EXPECT_EQ(refused.message().rfind(fixture.dir() + "/dicoAccents: line " + lines + ": ", 0), 0u)
        << refused.message();

    // Another table that is sound loads, checked.
    const testing::FixtureResources other(testing::kHidden, testing::kGuesses, "", "CROISE CROISÉ\n");
    const Result<Spellings> checked = Spellings::load(TextResources(other.dir()));
    ASSERT_TRUE(checked) << checked.message();
    EXPECT_EQ(checked.value().shown("CROISE"), "CROISÉ");
}

// The start-up reads a known table a block at a time: its digest is the same in any blocks.
TEST(Spellings, TheDigestIsTheSameInAnyBlocks) {
    std::ifstream in(testing::sourceData() + "/dicoAccents", std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    const std::string text = read.str().substr(0, 100'003);
    Spellings::Digest whole;
    whole.add(text);
    for (std::size_t block : {1u, 7u, 31u, 32u, 33u, 4096u, 65'536u}) {
        Spellings::Digest pieces;
        for (std::size_t at = 0; at < text.size(); at += block)
            pieces.add(std::string_view(text).substr(at, block));
        EXPECT_EQ(pieces.value(), whole.value()) << "blocks of " << block;
    }
    Spellings::Digest shorter;
    shorter.add(std::string_view(text).substr(0, text.size() - 1));
    EXPECT_NE(shorter.value(), whole.value());
}

// A known table is read again when a game ends: gone by then, or become another, it spells what it
// now says, or nothing, and the game goes on.
TEST(Spellings, AKnownTableChangedAfterTheStartUpNeverStopsTheGame) {
    std::ifstream in(testing::sourceData() + "/dicoAccents", std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    struct Case {
        const char* then;  // null: the file is gone
        const char* croise;
        const char* nouveaute;
    };
    const Case cases[] = {
        {nullptr, "CROISE", "NOUVEAUTE"},
        {"CROISE CROISÉ\n", "CROISÉ", "NOUVEAUTE"},
        {"CROISE CRAISÉ\n", "CROISE", "NOUVEAUTE"},  // unsound: no spelling at all
    };
    for (const Case& c : cases) {
        const testing::FixtureResources fixture(testing::kHidden, testing::kGuesses, "", read.str());
        const Result<Spellings> table = Spellings::load(TextResources(fixture.dir()));
        ASSERT_TRUE(table) << table.message();
        const std::string path = fixture.dir() + "/dicoAccents";
        std::filesystem::remove(path);
        if (c.then) std::ofstream(path, std::ios::binary) << c.then;
        EXPECT_EQ(table.value().shown("CROISE"), c.croise) << (c.then ? c.then : "gone");
        EXPECT_EQ(table.value().shown("NOUVEAUTE"), c.nouveaute) << (c.then ? c.then : "gone");
    }
}

// The end panel, and the analysis, write the words as French does.
TEST(Spellings, TheEndPanelAndTheAnalysisShowTheWordWithItsAccents) {
    testing::Game game;
    ASSERT_TRUE(game.start("SampleScene"));
    MainScreen& s = game.screen<MainScreen>();
    s.clearGrid();
    MainScreenTestAccess::turn(s).setGridSize(6);
    s.startGrid("CROISE");
    for (const char* w : {"CRAYON", "CRAINT", "CREUSE", "CROQUE", "CRIBLE", "CREDIT"}) {
        ASSERT_TRUE(s.turn().isInCandidates(w)) << w;
        game.play(w);
    }
    ASSERT_EQ(s.turn().board().outcome(), Outcome::Lost);
    EXPECT_EQ(game.text("loose_txt"), "Le mot était\u00a0:\nCROISÉ");
    game.press("analyse_btn");
    for (int frame = 0; frame < 20'000 && game.text("analyse_rows") == "Calcul\u2026"; ++frame)
        game.frames(1);
    // The rows' tiles hold the letters typed; the words the judgements name are spelled.
    std::string judgements;
    for (int r = 0; r < 6; ++r)
        for (const char* part : {"analyse_judgement_", "analyse_judgement_more_"})
            judgements += game.text(part + std::to_string(r)) + "\n";
    int spelled = 0;
    for (const std::string& w : buildCandidates(s.turn().hiddenWords(), 6, 'C')) {
        const std::string shown = s.spellings.shown(w);
        if (shown == w) continue;
        for (const std::string& around : {"(" + w + ")", "\u00a0: " + w + "\n"})
            EXPECT_EQ(judgements.find(around), std::string::npos) << "never the A-Z form: " << judgements;
        spelled += judgements.find(shown) != std::string::npos;
    }
    EXPECT_GT(spelled, 0) << "a word with accents is named: " << judgements;

    game.press("analyse_close");
    game.press("loose_new");
    s.startGrid("CROISE");
    game.play("CROISE");
    EXPECT_EQ(game.text("win_word"), "Le mot\u00a0: CROISÉ");
}

}  // namespace
}  // namespace kestrum
