// The JSON reader of the game's files, held against nlohmann's parser (which read them before):
// every value the same, every text that is not JSON refused with the place of its fault.
#include "platform/json_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/services.h"

namespace kestrum {
namespace {

// The reader's view of a text as the document nlohmann would have built of it.
nlohmann::json documentOf(const JsonValue& v) {
    // Rebuilds the tree through the reader's accessors and checks them against each other on the
    // way: size() against elements(), and find() against members().
    switch (v.kind()) {
        case JsonValue::Kind::Null:
            return nullptr;
        case JsonValue::Kind::Boolean:
            return v.boolean();
        case JsonValue::Kind::Number:
            // Numbers become doubles here, however the text writes them, which is why sameValue
            // must not compare number types.
            return v.number();
        case JsonValue::Kind::String:
            return v.string();
        case JsonValue::Kind::Array: {
            nlohmann::json out = nlohmann::json::array();
            for (const JsonValue e : v.elements()) out.push_back(documentOf(e));
            EXPECT_EQ(out.size(), v.size());
            return out;
        }
        case JsonValue::Kind::Object: {
            nlohmann::json out = nlohmann::json::object();
            const std::vector<JsonMember> members = v.members();
            // Starting at 1 compares each key with the one before it and passes over objects of
            // one member or none. Strictly less also rules out a repeated key.
            for (std::size_t i = 1; i < members.size(); ++i)
                EXPECT_LT(members[i - 1].key, members[i].key)
                    << "members in the order of their keys, each once";
            for (const JsonMember& m : members) {
                out[m.key] = documentOf(m.value);
                EXPECT_TRUE(v.find(m.key).has_value()) << m.key;
            }
            return out;
        }
    }
    // Reached only if kind() is none of the cases above.
    return nullptr;
}

// Equal as values: numbers by their value as a double, whatever integer type nlohmann chose.
bool sameValue(const nlohmann::json& a, const nlohmann::json& b) {
    // This has to come before the type check: nlohmann keeps 18446744073709551615 as an unsigned
    // integer while the reader gives a double, and the two are equal once both are doubles. As
    // -0.0 == 0.0, the sign of a zero is not compared.
    if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
    if (a.type() != b.type()) return false;
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameValue(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        // Both objects iterate in key order, so equal ones line up member by member. The size
        // check above keeps jt from running past the end.
        for (auto it = a.begin(), jt = b.begin(); it != a.end(); ++it, ++jt)
            if (it.key() != jt.key() || !sameValue(*it, *jt)) return false;
        return true;
    }
    return a == b;
}

TEST(JsonReader, ReadsEveryValueAsNlohmannDid) {
    const char* const texts[] = {
        "{}",
        "[]",
        " \t\r\n[ 1 , -2 , 0.5 , -0.0 , 1e3 , 2E-2 , 1.5e+2 , 0 , 123456789012 ]\n",
        "[18446744073709551615, -9223372036854775808, 18446744073709551616, 1e-400, 5e-324]",
        "[0.1, 0.2, 0.3, 1.7976931348623157e308, 2.2250738585072014e-308, 3.141592653589793238462643]",
        "[123456789012345678901234567890, 9007199254740993, 0.000001, 1e22, 1e23, 4.35]",
        "{\"b\": 1, \"a\": [true, false, null], \"c\": {\"d\": \"e\"}}",
        "{\"k\": 1, \"k\": 2, \"j\": 0, \"k\": 3}",
        "{\"a\": 1, \"b\": {\"c\": 2, \"d\": 3}, \"e\": [{\"f\": 4}]}",
        "{\"a\": 1, \"b\": 2, \"b\": 3, \"c\": 4}",
        "{\"a\": 1, \"c\": 2, \"b\": 3}",
        "\"\\\" \\\\ \\/ \\b \\f \\n \\r \\t \\u0041 \\u00e9 \\u20AC \\ud83d\\ude00 \\u0000\"",
        "\"é à 🟥 \xe2\x82\xac\"",
        "\xEF\xBB\xBF{\"bom\": true}",
        "{\"\\u006b\": \"escaped key\", \"k\": \"plain key\"}",
        "[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]",
        "{\"\": \"\", \"a\": {}, \"b\": []}",
    };
    for (const char* text : texts) {
        const JsonReader reader(text);
        EXPECT_TRUE(sameValue(documentOf(reader.root()), nlohmann::json::parse(text))) << text;
    }
}

TEST(JsonReader, ReadsEveryShippedFileAsNlohmannDid) {
    namespace fs = std::filesystem;
    const fs::path data = KESTRUM_SOURCE_DATA_DIR;
    int files = 0;
    // directory_iterator does not descend, so the layouts directory has to be named on its own.
    for (const fs::path& dir : {data, data / "layouts"}) {
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().extension() != ".json") continue;
            auto text = readWholeFile(entry.path().string());
            ASSERT_TRUE(text) << entry.path();
            const JsonReader reader(text.value());
            EXPECT_TRUE(sameValue(documentOf(reader.root()), nlohmann::json::parse(text.value())))
                << entry.path();
            ++files;
        }
    }
    // Keeps the test from passing on a directory with few or no files to compare.
    EXPECT_GE(files, 5);
}

TEST(JsonReader, RefusesTextsThatAreNotJsonWithTheirPlace) {
    const std::string deep(JsonReader::kDeepest + 1, '[');
    // Places count from 1, and a text that ends too soon is faulted one past its last character:
    // {"objects": [ is 13 characters long, hence column 14. A bad escape is placed at its
    // backslash, which is column 3 in "a\qb", after the quote and the a.
    const struct {
        std::string text;
        const char* mentions;
    } cases[] = {
        {"", "line 1, column 1: the text holds no value"},
        {"  \n ", "line 2, column 2"},
        {"{\"objects\": [", "line 1, column 14: the text ends"},
        {"{\"a\": 1,\n \"b\": }", "line 2, column 7: expected a value"},
        {"{\"a\" 1}", "expected ':'"},
        {"{a: 1}", "expected a key"},
        {"[1, 2,]", "expected a value"},
        {"{\"a\": 1,}", "expected a key"},
        {"[1 2]", "expected ',' or ']'"},
        {"{\"a\": 1 \"b\": 2}", "expected ',' or '}'"},
        {"[1] [2]", "text after the value"},
        {"[tru]", "invalid literal"},
        {"[nulls]", "invalid literal"},
        {"\"abc", "the text ends inside a string"},
        {"\"a\\qb\"", "line 1, column 3: bad escape"},
        {"\"\\u12G4\"", "four hex digits"},
        {"\"\\ud83d\"", "lone surrogate"},
        {"\"\\ud83d\\u0041\"", "lone surrogate"},
        {"\"\\ude00\"", "lone surrogate"},
        {"\"a\x01\"", "control character"},
        {"\"\xC3\"", "invalid UTF-8"},
        {"\"\xC0\xAF\"", "invalid UTF-8"},          // an overlong '/'
        {"\"\xED\xA0\x80\"", "invalid UTF-8"},      // a surrogate written in UTF-8
        {"\"\xF4\x90\x80\x80\"", "invalid UTF-8"},  // past U+10FFFF
        {"\"\xFF\"", "invalid UTF-8"},
        {"[01]", "invalid number"},
        {"[-]", "invalid number"},
        {"[1.]", "invalid number"},
        {"[.5]", "expected a value"},
        {"[1e]", "invalid number"},
        {"[+1]", "expected a value"},
        {"[1e999]", "number out of range: 1e999"},
        {"[-1e400]", "number out of range"},
        {"[" + std::string(400, '9') + "]", "number out of range"},
        {"// comment\n{}", "expected a value"},
        {deep, "nested too deep"},
    };
    for (const auto& c : cases) {
        // The constructor alone has to find the fault; no value is read from the text.
        try {
            const JsonReader reader(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const JsonError& e) {
            EXPECT_NE(e.message.find(c.mentions), std::string::npos) << c.text << " -> " << e.message;
            EXPECT_EQ(e.message.find('\n'), std::string::npos) << e.message;
        }
        // The other parser must refuse the text as well. The deep case qualifies because its
        // brackets are never closed, whatever its depth.
        EXPECT_FALSE(nlohmann::json::accept(c.text)) << "nlohmann accepted " << c.text;
    }
}

TEST(JsonReader, DeepTextsWithinTheLimitAreCheckedWithoutRecursion) {
    const std::size_t depth = JsonReader::kDeepest;
    const std::string text = std::string(depth, '[') + std::string(depth, ']');
    const JsonReader reader(text);
    JsonValue v = reader.root();
    // The root counts as the first level, and the innermost array is empty, so the walk stops
    // there with size 0. For a depth of 3, [[[]]], levels goes 1, 2, 3.
    std::size_t levels = 1;
    while (v.size() == 1) v = v.at(0), ++levels;
    EXPECT_EQ(levels, depth);
    // Far deeper is refused quickly, whatever the stack.
    EXPECT_THROW(JsonReader(std::string(1 << 20, '[')), JsonError);
}

TEST(JsonReader, ValuesOfTheWrongTypeAreRefusedWithTheirTypes) {
    const JsonReader reader(
        "{\"s\": \"x\", \"n\": 2.7, \"m\": -2.7, \"i\": 7, \"b\": true, \"z\": null, \"big\": 4294967296, "
        "\"neg\": -2147483648, \"huge\": 3e9, \"a\": [1, 2]}");
    const JsonValue root = reader.root();
    // Runs one read and gives its fault as text. A read that succeeds gives "no fault", which then
    // fails the comparison with a readable message.
    const auto fault = [](auto&& read) {
        try {
            read();
        } catch (const JsonError& e) {
            return e.message;
        }
        return std::string("no fault");
    };
    EXPECT_EQ(root.at("n").toInt(), 2) << "cut towards 0, as a cast does";
    EXPECT_EQ(root.at("m").toInt(), -2);
    // The lowest 32-bit int still fits, so the range check must not refuse the end itself.
    EXPECT_EQ(root.at("neg").toInt(), -2147483648);
    EXPECT_EQ(root.at("i").toFloat(), 7.0f);
    // The fallback is for an absent key only. A key that is present with the wrong type is still a
    // fault, as valueOr("s", 1.0f) shows below.
    EXPECT_EQ(root.valueOr("absent", 1.5f), 1.5f);
    EXPECT_EQ(root.valueOr("s", "fallback"), "x");
    EXPECT_EQ(root.valueOr("absent", "fallback"), "fallback");
    EXPECT_FALSE(root.at("a").find("s")) << "an array has no keys";
    EXPECT_EQ(fault([&] { (void)root.at("s").number(); }), "type must be number, but is string");
    EXPECT_EQ(fault([&] { (void)root.at("i").string(); }), "type must be string, but is number");
    EXPECT_EQ(fault([&] { (void)root.at("z").boolean(); }), "type must be boolean, but is null");
    EXPECT_EQ(fault([&] { (void)root.at("b").members(); }), "type must be object, but is boolean");
    EXPECT_EQ(fault([&] { (void)root.at("s").elements(); }), "type must be array, but is string");
    EXPECT_EQ(fault([&] { (void)root.at("missing"); }), "key 'missing' not found");
    EXPECT_EQ(fault([&] { (void)root.at("a").at("k"); }), "type must be object, but is array");
    EXPECT_EQ(fault([&] { (void)root.at("a").valueOr("k", 1); }), "type must be object, but is array");
    // The array holds two elements, so 2 is the first index past its end.
    EXPECT_EQ(fault([&] { (void)root.at("a").at(2); }), "array index 2 is out of range");
    EXPECT_EQ(fault([&] { (void)root.valueOr("s", 1.0f); }), "type must be number, but is string");
    // 2 to the 32nd would wrap to 0 in 32 bits. The message repeats the number as the text writes
    // it, so the next line expects 3e9 and not 3000000000.
    EXPECT_EQ(fault([&] { (void)root.at("big").toInt(); }), "number out of range: 4294967296");
    EXPECT_EQ(fault([&] { (void)root.at("huge").toInt(); }), "number out of range: 3e9");
}

}  // namespace
}  // namespace kestrum
