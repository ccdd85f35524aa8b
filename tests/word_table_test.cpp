// The loaded lists the screens share: the same entries and candidates as the plain split, lists
// that arrive from a source, and one load per process.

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

// A list that arrives answers through its source, from every handle, and the letter asked comes
// upper-cased, as buildCandidates folds it.
TEST(WordTable, AListFromASourceAsksItEverything) {
    struct Source final : ListSource {
        bool arrived = false;
        std::vector<std::pair<int, char>> asked;
        std::size_t size() const override { return 3; }
        bool whole() const override { return arrived; }
        std::string_view entry(std::size_t i) const override { return arrived && i < 3 ? "MAISON" : ""; }
        WordList candidates(int size, char letter) override {
            asked.emplace_back(size, letter);
            return {"MAISON"};
        }
    };
    auto source = std::make_shared<Source>();
    const WordTable list = WordTable::from(source);
    const WordTable heldByAScreen = list;
    EXPECT_EQ(list.size(), 3u);
    EXPECT_FALSE(list.whole());
    EXPECT_EQ(list[0], "");
    EXPECT_EQ(buildCandidates(heldByAScreen, 6, 'm'), WordList{"MAISON"});
    EXPECT_EQ(source->asked, (std::vector<std::pair<int, char>>{{6, 'M'}}));
    source->arrived = true;
    EXPECT_TRUE(heldByAScreen.whole());
    EXPECT_EQ(heldByAScreen[1], "MAISON");
    EXPECT_EQ(heldByAScreen[3], "") << "past the end";
    EXPECT_TRUE(buildCandidates(list, 0, 'M').empty()) << "no size, no question";
    EXPECT_EQ(source->asked.size(), 1u);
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
