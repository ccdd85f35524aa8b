// The game's JSON reader (platform/json_reader.h) on arbitrary text, held against nlohmann's
// parser: both accept the same texts (but for nesting deeper than the reader's limit, which it
// refuses, and a zero byte, which nlohmann takes for the end of the text), a refusal is one line, and every
// value of an accepted text reads as nlohmann reads it, through every way the loaders ask for one. The
// browser hands this reader the text it stored.
//
// Input: the text itself.

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json_reader.h"

using namespace kestrum;
using nlohmann::json;

namespace {

[[noreturn]] void broken(const char* what, std::string_view text) {
    std::fprintf(stderr, "invariant broken: %s\n  in: %.*s\n", what, static_cast<int>(text.size()),
                 text.data());
    std::abort();
}

// The deepest nesting of a text nlohmann accepted (its strings are then well formed).
std::size_t depthOf(std::string_view text) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

bool throws(auto&& read) {
    try {
        read();
    } catch (const JsonError&) {
        return true;
    }
    return false;
}

void checkNumber(const JsonValue& v, const json& d, std::string_view text) {
    if (v.number() != d.get<double>()) broken("a number reads as another", text);
    if (v.toFloat() != d.get<float>() && !(std::isnan(v.toFloat()) && std::isnan(d.get<float>())))
        broken("a number reads as another float", text);
    // An integer as nlohmann keeps it: a negative one signed, another unsigned; too long a one
    // is a float to both, but still written as an integer.
    if (d.is_number_integer() && !v.isInteger()) broken("an integer is not one", text);
    std::optional<std::int64_t> expected;
    if (d.is_number_unsigned()) {
        if (d.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX))
            expected = static_cast<std::int64_t>(d.get<std::uint64_t>());
    } else if (d.is_number_integer()) {
        expected = d.get<std::int64_t>();
    }
    if (v.integer() != expected) broken("an integer reads as another", text);
    // As an int: cut towards 0, refused outside the type.
    const double value = d.get<double>();
    bool fits;
    long long wanted = 0;
    if (d.is_number_unsigned()) {
        fits = d.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
        if (fits) wanted = static_cast<long long>(d.get<std::uint64_t>());
    } else if (d.is_number_integer()) {
        fits = d.get<std::int64_t>() >= INT_MIN && d.get<std::int64_t>() <= INT_MAX;
        if (fits) wanted = d.get<std::int64_t>();
    } else {
        fits = value > static_cast<double>(INT_MIN) - 1 && value < static_cast<double>(INT_MAX) + 1;
        if (fits) wanted = static_cast<long long>(std::trunc(value));
    }
    int got = 0;
    const bool refused = throws([&] { got = v.toInt(); });
    if (refused == fits || (fits && got != wanted)) broken("a number reads as another int", text);
}

void same(const JsonValue& v, const json& d, std::string_view text) {
    using Kind = JsonValue::Kind;
    switch (v.kind()) {
        case Kind::Null:
            if (!d.is_null()) broken("null is another value", text);
            if (!v.values().empty()) broken("null iterates as a value", text);
            break;
        case Kind::Boolean:
            if (!d.is_boolean() || v.boolean() != d.get<bool>()) broken("a boolean reads as another", text);
            break;
        case Kind::Number:
            if (!d.is_number()) broken("a number is another value", text);
            checkNumber(v, d, text);
            break;
        case Kind::String:
            if (!d.is_string() || v.string() != d.get<std::string>())
                broken("a string reads as another", text);
            if (!throws([&] { (void)v.number(); })) broken("a string reads as a number", text);
            break;
        case Kind::Array: {
            if (!d.is_array() || v.size() != d.size()) broken("an array is another value", text);
            std::size_t i = 0;
            for (const JsonValue e : v.elements()) {
                if (i >= d.size()) broken("an array has more elements than it has", text);
                same(e, d[i], text);
                if (v.at(i).kind() != e.kind()) broken("an element by its place is another", text);
                ++i;
            }
            if (i != d.size()) broken("an array has fewer elements than it has", text);
            if (!throws([&] { (void)v.at(d.size()); })) broken("an element past the end reads", text);
            if (v.find("") || v.contains("x")) broken("an array has a key", text);
            break;
        }
        case Kind::Object: {
            if (!d.is_object()) broken("an object is another value", text);
            const std::vector<JsonMember> members = v.members();
            // nlohmann keeps its keys in order, each once with its last value: so does the reader.
            if (members.size() != d.size()) broken("an object has another number of members", text);
            auto theirs = d.begin();
            for (const JsonMember& m : members) {
                if (m.key != theirs.key()) broken("an object's keys come in another order", text);
                same(m.value, theirs.value(), text);
                const std::optional<JsonValue> found = v.find(m.key);
                if (!found || found->kind() != m.value.kind())
                    broken("a key is not found as its member", text);
                ++theirs;
            }
            if (v.values().size() != members.size()) broken("an object iterates as another", text);
            if (!d.contains("\x01") && v.find("\x01")) broken("an absent key is found", text);
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<JsonReader> reader;
    try {
        reader.emplace(text);
    } catch (const JsonError& e) {
        if (e.message.empty() || e.message.find('\n') != std::string::npos)
            broken("a refusal is not one line", text);
    }
    // A zero byte is no JSON anywhere, but nlohmann reads one outside a string as the end of
    // the text: the reader alone is asked.
    if (text.find('\0') != std::string_view::npos) {
        if (reader) broken("the reader accepts a zero byte", text);
        return 0;
    }
    const bool accepted = json::accept(text);
    if (reader.has_value() != accepted) {
        if (accepted && depthOf(text) > JsonReader::kDeepest) return 0;
        broken(accepted ? "nlohmann accepts a text the reader refuses"
                        : "the reader accepts a text nlohmann refuses",
               text);
    }
    if (reader) same(reader->root(), json::parse(text), text);
    return 0;
}
