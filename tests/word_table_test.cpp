// The loaded lists the screens share: the same entries and candidates as the plain split, lists
// that come in slices, and the platform's one load per process.

#include "core/word_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "screens/common/shared_lists.h"

namespace kestrum {
namespace {

WordTable tableOf(std::string text) {
    auto table = WordTable::split(std::move(text));
    EXPECT_TRUE(table);
    return table.take();
}

WordList entriesOf(const WordTable& table) {
    WordList out;
    for (std::size_t i = 0; i < table.size(); ++i) out.emplace_back(table[i]);
    return out;
}

TEST(WordTable, GivesTheEntriesAndCandidatesOfThePlainSplit) {
    // Every text against the split of word_lists.h, for the entries and for the candidate list of
    // each size and first letter asked.
    const char* const texts[] = {
        "maison\nJardin\n",
        "maison\r\nJardin\r\nmouton\r\n",
        "MAISON\r\r\nMAISO\r\nMAISONS\r\n",  // two carriage returns; a line one short with its CR
        "MAISON\n\nJARDIN\n",
        "MAISON\njardin\r",  // no final line break: the last entry stays as it is
        "MAISON",
        "",
        "\n",
        "ma son\nMAISON\nMAISON\nmouton\nMIMOSA",
        "MAISON\nmouton\nJARDIN\nMAISONS\n\nMAISON\nMAR\nMIMOSA",
        // Read eight bytes at a time: the letters' neighbours in ASCII, bytes past it, a line feed
        // next to a vertical tab, words across the edges of the eight-byte words, a last word long.
        "`az{@AZ["
        "\n\x0b\x80\xe9"
        "abc\nmaisonMAISONmaison\nm\nmarche\r\nmouton\nmoutons\nabcdefghijklmnopqrstuvwxyz",
    };
    const std::pair<int, char> asked[] = {{6, 'M'}, {6, 'm'}, {7, 'M'}, {6, 'J'},
                                          {5, 'M'}, {0, 'M'}, {6, 'Z'}};
    for (const char* text : texts) {
        const WordList plain = splitWordList(text);
        const WordTable table = tableOf(text);
        EXPECT_EQ(entriesOf(table), plain) << "text: " << text;
        EXPECT_TRUE(table.whole());
        for (auto [size, letter] : asked)
            EXPECT_EQ(buildCandidates(table, size, letter), buildCandidates(plain, size, letter))
                << "text: " << text << ", size " << size << ", letter " << letter;
    }
    EXPECT_EQ(WordTable().size(), 0u) << "a list never loaded has no entry";
    EXPECT_TRUE(buildCandidates(WordTable(), 6, 'M').empty());
}

TEST(WordTable, MissingSizeNamesTheFirstSizeWithoutAWord) {
    const WordTable hidden = tableOf("MAISON\nBONJOUR\nMONTAGNE\n");
    EXPECT_EQ(missingWordSize(hidden, {6, 7, 8, 9}), 9);
    EXPECT_EQ(missingWordSize(hidden, {6, 7, 8}), 0);
}

TEST(WordTable, AListInSlicesServesItsSlicesAndAsksForTheOthers) {
    const std::string text = "MAISON\nMARCHE\nMOUTON\nBONJOUR\nBALCONS\n";
    const WordTable list = WordTable::inSlices(6);
    const WordTable heldByAScreen = list;
    EXPECT_FALSE(list.whole());
    EXPECT_EQ(list.size(), 6u) << "the count is known before the words";
    list.addSlice({6, 'M'}, {"MAISON", "MARCHE", "MOUTON"});
    EXPECT_EQ(buildCandidates(list, 6, 'm'), (WordList{"MAISON", "MARCHE", "MOUTON"}));
    EXPECT_TRUE(buildCandidates(list, 7, 'B').empty());
    EXPECT_TRUE(buildCandidates(list, 7, 'B').empty());
    EXPECT_TRUE(buildCandidates(list, 8, 'B').empty());
    const std::vector<SliceKey> missing = list.takeMissing();
    EXPECT_EQ(missing, (std::vector<SliceKey>{{7, 'B'}, {8, 'B'}})) << "each once, in the order asked";
    EXPECT_TRUE(list.takeMissing().empty());

    ASSERT_TRUE(list.complete(tableOf(text)));
    EXPECT_TRUE(heldByAScreen.whole()) << "every handle sees the whole list";
    EXPECT_EQ(buildCandidates(heldByAScreen, 7, 'B'), (WordList{"BONJOUR", "BALCONS"}));
    EXPECT_EQ(heldByAScreen[3], "BONJOUR");
    EXPECT_EQ(sliceName({7, 'B'}), "7B");
}

TEST(WordTable, ARestThatDisagreesWithItsSlicesIsRefused) {
    struct Case {
        const char* name;
        const char* rest;
        const char* mentions;
    };
    const Case cases[] = {
        {"another count", "MAISON\nMARCHE\n", "has 3 entries where its slices announced 4"},
        {"another slice", "MAISON\nMOUTON\nBONJOUR\n", "slice 6M"},
        {"a word more in the slice", "MAISON\nMARCHE\nMOUTON\n", "slice 6M"},
    };
    for (const Case& c : cases) {
        const WordTable list = WordTable::inSlices(4);
        list.addSlice({6, 'M'}, {"MAISON", "MARCHE"});
        Status s = list.complete(tableOf(c.rest));
        ASSERT_FALSE(s) << c.name;
        EXPECT_NE(s.message().find(c.mentions), std::string::npos) << c.name << ": " << s.message();
        EXPECT_FALSE(list.whole()) << c.name;
    }
}

TEST(SharedLists, AListIsReadOnceAndSharedByEveryLoad) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("kestrum-shared-lists-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "dicoProposer", std::ios::binary) << "maison\nMARCHE\n";
    std::ofstream(dir / "dicoDeviner", std::ios::binary) << std::string("MAI\0SON\n", 8);
    const TextResources resources(dir.string());
    SharedLists lists;
    auto first = lists.load(resources, "dicoProposer");
    ASSERT_TRUE(first);
    fs::remove(dir / "dicoProposer");
    auto second = lists.load(resources, "dicoProposer");
    ASSERT_TRUE(second) << "served from the first load, not the file";
    EXPECT_TRUE(second.value().sameListAs(first.value()));
    EXPECT_EQ(second.value()[0], "MAISON");
    EXPECT_EQ(lists.filesRead(), 1);

    auto binary = lists.load(resources, "dicoDeviner");
    ASSERT_FALSE(binary);
    EXPECT_EQ(binary.message(),
              (dir / "dicoDeviner").string() + ": line 1: unexpected byte 0x00 (a binary or UTF-16 file?)");
    auto missing = lists.load(resources, "dicoJour");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.message().find((dir / "dicoJour").string()), std::string::npos) << missing.message();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kestrum
