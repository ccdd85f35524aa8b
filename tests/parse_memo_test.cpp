// The memo of parsed files: a parse is found again only for the same path and the same bytes.
#include "platform/parse_memo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kestrum {
namespace {

using Memo = ParseMemo<std::string>;

// Stands for the result of a parse: the memo hands back shared pointers to const values, and the
// distinct strings let a test tell which entry it was given.
std::shared_ptr<const std::string> parsed(std::string what) {
    return std::make_shared<const std::string>(std::move(what));
}

TEST(ParseMemo, AParseIsFoundByItsPathAndItsWholeText) {
    Memo memo(4);
    memo.keep("a/layout.json", "{\"x\": 1}", parsed("first"));
    ASSERT_NE(memo.find("a/layout.json", "{\"x\": 1}"), nullptr);
    EXPECT_EQ(*memo.find("a/layout.json", "{\"x\": 1}"), "first");
    // Each row changes one part of the key and keeps the other. The first keeps the length at
    // eight characters, so comparing sizes alone would wrongly match.
    const struct {
        const char* why;
        const char* path;
        const char* text;
    } misses[] = {
        {"the file changed on disk, to a text of the same length", "a/layout.json", "{\"x\": 2}"},
        {"the file grew", "a/layout.json", "{\"x\": 10}"},
        {"another file holds the same text", "b/layout.json", "{\"x\": 1}"},
        {"a path that starts like the kept one", "a/layout.jso", "{\"x\": 1}"},
    };
    for (const auto& m : misses) EXPECT_EQ(memo.find(m.path, m.text), nullptr) << m.why;
}

TEST(ParseMemo, OnlyTheLastFewParsesAreKeptAndAFindMakesOneRecent) {
    // With room for two, "one" is the oldest by insertion. The find below makes it the newer of
    // the pair, so keeping "three" must drop "two"; without that refresh "one" would go.
    Memo memo(2);
    memo.keep("one", "1", parsed("one"));
    memo.keep("two", "2", parsed("two"));
    ASSERT_NE(memo.find("one", "1"), nullptr);  // now the most recent
    memo.keep("three", "3", parsed("three"));
    EXPECT_NE(memo.find("one", "1"), nullptr);
    EXPECT_EQ(memo.find("two", "2"), nullptr) << "the least recent goes";
    EXPECT_NE(memo.find("three", "3"), nullptr);
}

TEST(ParseMemo, AParseTheCallerCannotUseIsPassedOver) {
    Memo memo(4);
    memo.keep("layout", "{}", parsed("in the light palette"));
    memo.keep("layout", "{}", parsed("in the dark palette"));
    // Both entries share path and text, so a second keep must not replace the first. The predicate
    // picks between them, and when it rejects both the result is null despite the matching key.
    const auto light =
        memo.find("layout", "{}", [](const std::string& p) { return p.find("light") != std::string::npos; });
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(*light, "in the light palette");
    EXPECT_EQ(memo.find("layout", "{}", [](const std::string&) { return false; }), nullptr);
}

}  // namespace
}  // namespace kestrum
