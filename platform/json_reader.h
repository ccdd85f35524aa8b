#pragma once
// Reading the game's own JSON files (layouts, palettes, settings, wording) without building a
// document of every value. The text is checked once, whole and without recursion (grammar,
// escapes, UTF-8, numbers, nesting), and the first fault is given with its line and column; the
// loaders then walk the checked text through views that decode a value only when it is asked for,
// and read it straight into their own objects.
//
// Checking the whole text first keeps the order of faults the loaders have always had: a text that
// is not JSON is refused as such, whatever else is wrong in it. An object reads as a map of its
// keys: its members come in the order of their keys, and a key given twice means its last value.
// Conversions are those of the values' own types: a string is not a number, an integer read as an
// `int` must fit one, a number read as a float is rounded to the nearest float.
//
//   const JsonReader json(text);           // throws JsonError when the text is not JSON
//   for (const JsonMember& m : json.root().at("sprites").members()) ...
//   const float most = fit.valueOr("most", 1.0f);

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrum {

// A text that is not JSON, or a value not of the type asked for; the message says which and where.
struct JsonError {
    std::string message;
};

class JsonReader;
struct JsonMember;

// One value of a checked text. A light view: it holds the reader (which must outlive it) and the
// place of the value.
class JsonValue {
public:
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    Kind kind() const;
    bool isNull() const { return kind() == Kind::Null; }
    bool isBoolean() const { return kind() == Kind::Boolean; }
    bool isNumber() const { return kind() == Kind::Number; }
    // A number written without a fraction or an exponent.
    bool isInteger() const;
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }

    // The value as each type; a value of another type throws.
    std::string string() const;
    bool boolean() const;
    double number() const;
    float toFloat() const;
    // An integer, or a number with a fraction cut off towards 0; one outside `int` throws.
    int toInt() const;
    // A number written as an integer that fits 64 bits, else none (a value of another type throws).
    std::optional<std::int64_t> integer() const;

    // Conversions by the type wanted, for valueOr.
    template <typename T>
    T as() const;

    // The elements of an array (a value of another type throws), in order.
    class Elements;
    Elements elements() const;
    // The number of elements of an array.
    std::size_t size() const;
    // Element `index` of an array; one past the end throws.
    JsonValue at(std::size_t index) const;

    // The members of an object (a value of another type throws), in the order of their keys, each
    // key once with its last value.
    std::vector<JsonMember> members() const;
    // What iterating the value yields: an array's elements, an object's values in the order of
    // their keys, nothing for null, and any other value itself.
    std::vector<JsonValue> values() const;
    // The last value of `key` in an object; none when absent or when this is not an object.
    std::optional<JsonValue> find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key).has_value(); }
    // The value of `key`; throws when this is not an object or has no such key.
    JsonValue at(std::string_view key) const;
    // The value of `key` as a T, `fallback` when absent; throws when this is not an object or the
    // value is not a T.
    template <typename T>
    T valueOr(std::string_view key, T fallback) const {
        const std::optional<JsonValue> found = member(key);
        return found ? found->as<T>() : fallback;
    }
    std::string valueOr(std::string_view key, const char* fallback) const {
        return valueOr<std::string>(key, fallback);
    }

private:
    friend class JsonReader;
    JsonValue(const JsonReader* reader, std::uint32_t at, std::uint32_t box)
        : reader_(reader), at_(at), box_(box) {}
    std::optional<JsonValue> member(std::string_view key) const;
    [[noreturn]] void wrongType(const char* wanted) const;
    const char* typeName() const;

    const JsonReader* reader_;
    std::uint32_t at_;
    // The first array or object at or after the value (the value itself, when it is one): an index
    // of JsonReader::containers_, so that no walk searches for where a container ends.
    std::uint32_t box_;
};

struct JsonMember {
    std::string key;
    JsonValue value;
};

class JsonValue::Elements {
public:
    class Iterator {
    public:
        JsonValue operator*() const { return JsonValue(reader_, at_, box_); }
        Iterator& operator++();
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        friend class Elements;
        Iterator(const JsonReader* reader, std::uint32_t at, std::uint32_t box)
            : reader_(reader), at_(at), box_(box) {}
        const JsonReader* reader_;
        std::uint32_t at_;  // the element's place, or the closing bracket's at the end
        std::uint32_t box_;
    };
    Iterator begin() const { return Iterator(reader_, first_, box_); }
    Iterator end() const { return Iterator(reader_, end_, 0); }

private:
    friend class JsonValue;
    Elements(const JsonReader* reader, std::uint32_t first, std::uint32_t end, std::uint32_t box)
        : reader_(reader), first_(first), end_(end), box_(box) {}
    const JsonReader* reader_;
    std::uint32_t first_, end_, box_;
};

// A checked JSON text. It keeps a view of the text, which must outlive it and its values.
class JsonReader {
public:
    // Containers nested deeper than this are refused, so that no reader of the text recurses
    // without bound.
    static constexpr std::size_t kDeepest = 256;

    // Checks the whole text; throws JsonError naming the line, the column and the fault.
    explicit JsonReader(std::string_view text);
    // The views point into the reader (and the text, which the caller keeps): it stays in place.
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    JsonValue root() const { return JsonValue(this, root_, 0); }

private:
    friend class JsonValue;
    friend class JsonValue::Elements::Iterator;

    void check();
    [[noreturn]] void fail(std::size_t at, std::string_view fault) const;
    std::size_t checkString(std::size_t at) const;
    std::size_t checkNumber(std::size_t at) const;
    std::size_t skipSpace(std::size_t at) const;
    // One past the end of the value at `at`, and of the blanks after it; `box` (the first container
    // at or after `at`) moves to the first one after the value.
    std::size_t after(std::size_t at, std::uint32_t& box) const;
    std::string decodeString(std::size_t at) const;
    bool keyEquals(std::size_t at, std::string_view key) const;

    std::string_view text_;
    std::uint32_t root_ = 0;
    // Every array and object in the order they open: where it opens, one past where it closes, and
    // the index of the first container after it.
    struct Container {
        std::uint32_t open, close, next;
    };
    std::vector<Container> containers_;
};

template <>
inline std::string JsonValue::as<std::string>() const {
    return string();
}
template <>
inline bool JsonValue::as<bool>() const {
    return boolean();
}
template <>
inline float JsonValue::as<float>() const {
    return toFloat();
}
template <>
inline double JsonValue::as<double>() const {
    return number();
}
template <>
inline int JsonValue::as<int>() const {
    return toInt();
}

}  // namespace kestrum
