/*
 * Checks a whole JSON text once, then answers questions about it by walking the same text again,
 * with no tree of values built. The constructor runs check(), which throws JsonError at the first
 * fault and records in containers_ where each array and object opens and closes. A JsonValue is
 * then a position in the text plus a `box`, the index in containers_ of the first container
 * opening at or after that position. after() steps over one value and moves the box along with it.
 * The walking code omits most bounds and syntax tests because check() has passed, so loosening
 * check() means revisiting it.
 */
#include "platform/json_reader.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/text_input.h"

namespace kestrum {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A character a number can hold: what follows one that is none of these ends it.
bool inNumber(char c) {
    return isDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The four hex digits after "\u" at `at`, or -1.
long hex4(std::string_view text, std::size_t at) {
    // Text that ends before the fourth digit gives -1 like a bad digit does, so callers need no
    // length test of their own.
    if (at + 4 > text.size()) return -1;
    long value = 0;
    for (std::size_t k = at; k < at + 4; ++k) {
        const int digit = hexDigit(text[k]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

// The length of the UTF-8 sequence at `at` (well formed: shortest form, no surrogate, at most
// U+10FFFF), or 0.
std::size_t utf8Length(std::string_view text, std::size_t at) {
    // A position past the end reads as 0, which lies in no continuation range, so a sequence cut
    // off by the end of the text is refused without a separate test.
    const auto byte = [&](std::size_t k) {
        return at + k < text.size() ? static_cast<unsigned char>(text[at + k]) : 0u;
    };
    const auto follows = [&](std::size_t k, unsigned low, unsigned high) {
        const unsigned b = byte(k);
        return b >= low && b <= high;
    };
    const unsigned lead = byte(0);
    // The narrowed second bytes do the work here: C0 and C1 are left out and E0 and F0 start
    // higher to refuse longer-than-needed forms, ED stops at 9F to refuse surrogates, and F4 stops
    // at 8F to stay within U+10FFFF. An ASCII lead byte also gives 0, so the caller must deal with
    // those first.
    if (lead >= 0xC2 && lead <= 0xDF) return follows(1, 0x80, 0xBF) ? 2 : 0;
    if (lead == 0xE0) return follows(1, 0xA0, 0xBF) && follows(2, 0x80, 0xBF) ? 3 : 0;
    if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF)
        return follows(1, 0x80, 0xBF) && follows(2, 0x80, 0xBF) ? 3 : 0;
    if (lead == 0xED) return follows(1, 0x80, 0x9F) && follows(2, 0x80, 0xBF) ? 3 : 0;
    if (lead == 0xF0)
        return follows(1, 0x90, 0xBF) && follows(2, 0x80, 0xBF) && follows(3, 0x80, 0xBF) ? 4 : 0;
    if (lead >= 0xF1 && lead <= 0xF3)
        return follows(1, 0x80, 0xBF) && follows(2, 0x80, 0xBF) && follows(3, 0x80, 0xBF) ? 4 : 0;
    if (lead == 0xF4)
        return follows(1, 0x80, 0x8F) && follows(2, 0x80, 0xBF) && follows(3, 0x80, 0xBF) ? 4 : 0;
    return 0;
}

// A number token as the values' own types hold it: an integer written without a sign fits an
// unsigned 64-bit integer, one with a minus sign a signed one, and the rest (fractions, exponents,
// integers too large for 64 bits) a double.
struct Number {
    // `type` tells which field to read. After an integer too large for 64 bits, `magnitude` holds
    // a wrapped value and only `floatValue` counts.
    enum class Type { Unsigned, Signed, Float } type = Type::Unsigned;
    std::uint64_t magnitude = 0;
    std::int64_t signedValue = 0;
    double floatValue = 0;
};

// The double nearest to the decimal token. Tokens of up to 19 digits with a power of ten up to 22
// are exact in a double before one multiplication or division, which rounds them correctly; the
// rest go to strtod, given the decimal point of the current locale as it wants.
double decimalToDouble(std::string_view token) {
    // Gathers the digits into an integer and counts the decimals into a power of ten. "12.50"
    // gives mantissa 1250 and exponent -2, so 1250 / 100 = 12.5.
    bool negative = false;
    std::size_t i = 0;
    if (token[i] == '-') negative = true, ++i;
    std::uint64_t mantissa = 0;
    int digits = 0, exponent = 0;
    bool exact = true;
    const std::size_t point = token.find('.');
    for (; i < token.size() && (isDigit(token[i]) || token[i] == '.'); ++i) {
        if (token[i] == '.') continue;
        // Without a point, `point` is npos and this is never true, so the exponent stays 0.
        if (point < i) --exponent;
        // Leading zeros do not use up the 19 digits, but those after the point have already
        // lowered the exponent: "0.001" ends as mantissa 1, exponent -3.
        if (mantissa == 0 && token[i] == '0') continue;
        // Nineteen digits fit in 64 bits whatever they are; a twentieth might not.
        if (++digits > 19) {
            exact = false;
            break;
        }
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(token[i] - '0');
    }
    if (exact && i < token.size()) {  // the exponent
        ++i;
        bool down = false;
        if (token[i] == '+' || token[i] == '-') down = token[i] == '-', ++i;
        int written = 0;
        for (; i < token.size(); ++i) {
            written = written * 10 + (token[i] - '0');
            // Stops before a long exponent can overflow the int; strtod then settles whether the
            // result is zero, finite or infinite.
            if (written > 1000) {
                exact = false;
                break;
            }
        }
        exponent += down ? -written : written;
    }
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // Up to 2^53 every integer has an exact double, and so have the powers in the table. Past
    // either limit, the single operation below would start from a rounded operand.
    if (exact && mantissa <= (std::uint64_t{1} << 53) && exponent >= -22 && exponent <= 22) {
        double value = static_cast<double>(mantissa);
        value = exponent >= 0 ? value * kPowers[exponent] : value / kPowers[-exponent];
        // The sign is applied to the result, so "-0.0" keeps its negative zero. The integer "-0"
        // does not come here and becomes a plain 0.
        return negative ? -value : value;
    }
    // strtod needs a terminated string, and the token is a slice of a longer text.
    std::string copy(token);
    const char decimal = *std::localeconv()->decimal_point;
    if (decimal != '.') std::replace(copy.begin(), copy.end(), '.', decimal);
    return std::strtod(copy.c_str(), nullptr);
}

// Expects a token that checkNumber() accepts: it reads the first character and converts digits
// without testing them.
Number numberOf(std::string_view token) {
    Number n;
    const bool integer = token.find_first_of(".eE") == std::string_view::npos;
    if (integer) {
        const bool negative = token[0] == '-';
        bool fits = true;
        for (std::size_t i = negative ? 1 : 0; i < token.size() && fits; ++i) {
            const auto digit = static_cast<std::uint64_t>(token[i] - '0');
            // Tests before multiplying, as the product would wrap. For 18446744073709551615 the
            // last step compares 1844674407370955161 with (max - 5) / 10, which is equal, so it
            // fits; with a final 6 the bound is one lower and the token becomes a double.
            if (n.magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) fits = false;
            n.magnitude = n.magnitude * 10 + digit;
        }
        if (fits && !negative) return n;
        if (fits && n.magnitude <= std::uint64_t{1} << 63) {
            n.type = Number::Type::Signed;
            // A magnitude of 2^63 is valid only with the minus sign, and it cannot be had by
            // negating, since +2^63 does not exist in a signed 64-bit integer.
            n.signedValue = n.magnitude == std::uint64_t{1} << 63 ? std::numeric_limits<std::int64_t>::min()
                                                                  : -static_cast<std::int64_t>(n.magnitude);
            return n;
        }
    }
    n.type = Number::Type::Float;
    n.floatValue = decimalToDouble(token);
    return n;
}

}  // namespace

// The check of the whole text.

JsonReader::JsonReader(std::string_view text) : text_(text) {
    // Positions are stored as 32-bit integers, so a longer text must be refused before check()
    // records any.
    if (text.size() >= std::numeric_limits<std::uint32_t>::max()) fail(0, "the text is too large");
    check();
}

void JsonReader::fail(std::size_t at, std::string_view fault) const {
    at = std::min(at, text_.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < at; ++i)
        if (text_[i] == '\n') ++line, lineStart = i + 1;
    throw JsonError{"line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1) + ": " +
                    std::string(fault)};
}

std::size_t JsonReader::skipSpace(std::size_t at) const {
    while (at < text_.size() && isBlank(text_[at])) ++at;
    return at;
}

// Takes the position of the opening quote and returns the one just after the closing quote.
// Nothing is decoded here; decodeString() does that when a value is asked for.
std::size_t JsonReader::checkString(std::size_t at) const {
    std::size_t i = at + 1;
    for (;;) {
        // Plain ASCII is run over here, so what stops the loop is a quote, a backslash, a control
        // character, a byte of 0x80 or more, or the end.
        while (i < text_.size() && text_[i] != '"' && text_[i] != '\\' &&
               static_cast<unsigned char>(text_[i]) >= 0x20 && static_cast<unsigned char>(text_[i]) < 0x80)
            ++i;
        if (i >= text_.size()) fail(i, "the text ends inside a string");
        const auto c = static_cast<unsigned char>(text_[i]);
        if (c == '"') return i + 1;
        if (c == '\\') {
            // The '\0' stands for a backslash at the very end of the text and falls through to the
            // bad escape.
            const char escaped = i + 1 < text_.size() ? text_[i + 1] : '\0';
            if (escaped == 'u') {
                const long unit = hex4(text_, i + 2);
                if (unit < 0) fail(i, "\\u must be followed by four hex digits");
                if (unit >= 0xDC00 && unit <= 0xDFFF) fail(i, "lone surrogate in a \\u escape");
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    // A high surrogate takes six characters, so its partner's backslash is at i +
                    // 6 and its digits at i + 8. The pair advances i by twelve in all.
                    // decodeString() combines the two halves without testing them again.
                    const long low = text_.substr(i + 6, 2) == "\\u" ? hex4(text_, i + 8) : -1;
                    if (low < 0xDC00 || low > 0xDFFF) fail(i, "lone surrogate in a \\u escape");
                    i += 6;
                }
                i += 6;
            } else if (escaped != '\0' &&
                       std::string_view("\"\\/bfnrt").find(escaped) != std::string_view::npos) {
                i += 2;
            } else {
                fail(i, "bad escape in a string");
            }
        } else if (c < 0x20) {
            fail(i, "control character in a string (it must be escaped)");
        } else {
            const std::size_t length = utf8Length(text_, i);
            if (length == 0) fail(i, "invalid UTF-8 in a string");
            i += length;
        }
    }
}

// Returns the position just after the number. A faulty number is reported at its first character,
// not at the character that breaks it.
std::size_t JsonReader::checkNumber(std::size_t at) const {
    std::size_t i = at;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text_.size() && isDigit(text_[i])) ++i;
        return i - from;
    };
    if (i < text_.size() && text_[i] == '-') ++i;
    const std::size_t whole = i;
    // Refuses a lone minus sign and leading zeros: "0" and "-0" pass, "01" does not.
    if (digits() == 0 || (text_[whole] == '0' && i - whole > 1)) fail(at, "invalid number");
    bool scaled = i - whole > 300;
    if (i < text_.size() && text_[i] == '.') {
        ++i;
        if (digits() == 0) fail(at, "invalid number");
    }
    if (i < text_.size() && (text_[i] == 'e' || text_[i] == 'E')) {
        ++i;
        if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) ++i;
        if (digits() == 0) fail(at, "invalid number");
        scaled = true;
    }
    // Refuses leftovers such as "1.2.3" or "1-2". It also guarantees that the first character
    // failing inNumber() is the number's end, which is how after() and numberAt() find it later.
    if (i < text_.size() && inNumber(text_[i])) fail(at, "invalid number");
    // Only an exponent or some 300 digits can take a number past the largest double.
    if (scaled) {
        const Number n = numberOf(text_.substr(at, i - at));
        if (n.type == Number::Type::Float && !std::isfinite(n.floatValue))
            fail(at,
                 "number out of range: " + std::string(text_.substr(at, std::min<std::size_t>(i - at, 40))));
    }
    return i;
}

// One loop with its own stack in place of recursion. The outer loop reads a value at i; the inner
// one then closes as many containers as end there, until a comma asks for another value or the
// root is complete.
void JsonReader::check() {
    // A leading UTF-8 byte order mark is skipped.
    std::size_t i = text_.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    i = skipSpace(i);
    root_ = static_cast<std::uint32_t>(i);
    std::vector<std::size_t> open;  // indices in containers_ of the containers not closed yet
    const auto inObject = [&] { return !open.empty() && text_[containers_[open.back()].open] == '{'; };
    // A key and its colon, after which a value is wanted.
    const auto key = [&] {
        // Expects i on the first non-blank character after '{' or a comma, and leaves it on the
        // value's. A comma just before '}' is therefore refused, as no quote follows it.
        if (i >= text_.size()) fail(i, "the text ends inside an object");
        if (text_[i] != '"') fail(i, "expected a key in double quotes");
        i = skipSpace(checkString(i));
        if (i >= text_.size() || text_[i] != ':') fail(i, "expected ':' after the key");
        i = skipSpace(i + 1);
    };
    for (;;) {
        // A value at i.
        if (i >= text_.size())
            fail(i, open.empty() ? "the text holds no value" : "the text ends where a value should be");
        const char c = text_[i];
        bool closed = false;
        if (c == '{' || c == '[') {
            if (open.size() >= kDeepest) fail(i, "arrays and objects nested too deep");
            open.push_back(containers_.size());
            // Recorded on opening, so containers_ is in text order, with a parent just before the
            // first container inside it. `close` and `next` are filled in when it closes.
            containers_.push_back(Container{static_cast<std::uint32_t>(i), 0, 0});
            i = skipSpace(i + 1);
            if (i < text_.size() && text_[i] == (c == '{' ? '}' : ']')) {
                // i stays on the closing bracket, where the inner loop expects it when `closed` is
                // set.
                closed = true;
            } else {
                if (c == '{') key();
                continue;
            }
        } else if (c == '"') {
            i = checkString(i);
        } else if (c == '-' || isDigit(c)) {
            i = checkNumber(i);
        } else {
            // Whatever starts no other value is compared with "null" too, so a stray character
            // fails here. That is also what refuses "[1,]", whose ']' is read where a value should
            // be.
            const std::string_view literal = c == 't' ? "true" : c == 'f' ? "false" : "null";
            if (text_.substr(i, literal.size()) != literal ||
                (i + literal.size() < text_.size() &&
                 std::isalnum(static_cast<unsigned char>(text_[i + literal.size()]))))
                fail(i, c == 't' || c == 'f' || c == 'n' ? "invalid literal" : "expected a value");
            i += literal.size();
        }
        // After a value: a comma and the next one, or the end of its container (and so after the
        // container's value).
        for (;;) {
            if (closed) {
                // `close` is the position just past the bracket, and `next` the index of the first
                // container opening later. In "[[1],{}]" the inner array is container 1 with close
                // 4 and next 2, and the outer one is container 0 with close 8 and next 3.
                containers_[open.back()].close = static_cast<std::uint32_t>(i + 1);
                containers_[open.back()].next = static_cast<std::uint32_t>(containers_.size());
                open.pop_back();
                ++i;
                closed = false;
            }
            i = skipSpace(i);
            if (open.empty()) {
                if (i != text_.size()) fail(i, "text after the value");
                return;
            }
            const bool object = inObject();
            if (i >= text_.size())
                fail(i, object ? "the text ends inside an object" : "the text ends inside an array");
            if (text_[i] == ',') {
                i = skipSpace(i + 1);
                if (object) key();
                break;
            }
            if (text_[i] != (object ? '}' : ']'))
                fail(i, object ? "expected ',' or '}'" : "expected ',' or ']'");
            closed = true;
        }
    }
}

// Walking the checked text.

std::size_t JsonReader::after(std::size_t at, std::uint32_t& box) const {
    // `at` must be the first character of a value or key, and when that opens a container, `box`
    // must be its index. The result is the next non-blank position: a colon, a comma, a closing
    // bracket or the end of the text. A scalar leaves `box` alone; a container is jumped over in
    // one step, however large.
    std::size_t i = at;
    switch (text_[at]) {
        case '{':
        case '[':
            i = containers_[box].close;
            box = containers_[box].next;
            break;
        case '"':
            // The closing quote is the first one after an even run of backslashes.
            for (;;) {
                i = text_.find('"', i + 1);
                std::size_t slashes = 0;
                while (text_[i - 1 - slashes] == '\\') ++slashes;
                // In "a\"" the inner quote follows one backslash and the search goes on; in "a\\"
                // the quote follows two, which form an escape of their own, and the string ends.
                // The count stops at the opening quote at the latest.
                if (slashes % 2 == 0) break;
            }
            ++i;
            break;
        case 't':
        case 'n':
            i += 4;
            break;
        case 'f':
            i += 5;
            break;
        default:
            while (i < text_.size() && inNumber(text_[i])) ++i;
    }
    return skipSpace(i);
}

std::string JsonReader::decodeString(std::size_t at) const {
    std::size_t i = at + 1;
    // Most of the work ends here for a string without escapes, which is copied in one piece. Bytes
    // of UTF-8 sequences are all 0x80 or more, so none is mistaken for a quote or a backslash.
    std::size_t plain = i;
    while (text_[plain] != '"' && text_[plain] != '\\') ++plain;
    std::string out(text_.substr(i, plain - i));
    if (text_[plain] == '"') return out;
    for (i = plain; text_[i] != '"';) {
        if (text_[i] != '\\') {
            out += text_[i++];
            continue;
        }
        const char escaped = text_[i + 1];
        switch (escaped) {
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                unsigned long unit = static_cast<unsigned long>(hex4(text_, i + 2));
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    const auto low = static_cast<unsigned long>(hex4(text_, i + 8));
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                    i += 6;
                }
                appendUtf8(out, static_cast<char32_t>(unit));
                i += 4;
                break;
            }
            // A quote, a backslash or a slash, the escapes left that checkString() lets through,
            // each standing for itself.
            default:
                out += escaped;
        }
        i += 2;
    }
    return out;
}

bool JsonReader::keyEquals(std::size_t at, std::string_view key) const {
    std::size_t end = at + 1;
    bool escaped = false;
    // The character after a backslash is stepped over, so an escaped quote does not end the key.
    for (; text_[end] != '"'; ++end)
        if (text_[end] == '\\') escaped = true, ++end;
    // A key with an escape may still spell it.
    return escaped ? decodeString(at) == key : text_.substr(at + 1, end - at - 1) == key;
}

// The views.

JsonValue::Kind JsonValue::kind() const {
    // The first character decides, since check() has already validated the rest.
    switch (reader_->text_[at_]) {
        case '{':
            return Kind::Object;
        case '[':
            return Kind::Array;
        case '"':
            return Kind::String;
        case 't':
        case 'f':
            return Kind::Boolean;
        case 'n':
            return Kind::Null;
        default:
            return Kind::Number;
    }
}

const char* JsonValue::typeName() const {
    switch (kind()) {
        case Kind::Null:
            return "null";
        case Kind::Boolean:
            return "boolean";
        case Kind::Number:
            return "number";
        case Kind::String:
            return "string";
        case Kind::Array:
            return "array";
        case Kind::Object:
            return "object";
    }
    return "value";
}

void JsonValue::wrongType(const char* wanted) const {
    throw JsonError{std::string("type must be ") + wanted + ", but is " + typeName()};
}

// Judged by the spelling, not the value: "1.0" and "1e3" are not integers here, while one too
// large for 64 bits is, although integer() returns nothing for it.
bool JsonValue::isInteger() const {
    if (!isNumber()) return false;
    const std::string_view& text = reader_->text_;
    for (std::size_t i = at_; i < text.size() && inNumber(text[i]); ++i)
        if (text[i] == '.' || text[i] == 'e' || text[i] == 'E') return false;
    return true;
}

std::string JsonValue::string() const {
    if (!isString()) wrongType("string");
    return reader_->decodeString(at_);
}

bool JsonValue::boolean() const {
    if (!isBoolean()) wrongType("boolean");
    return reader_->text_[at_] == 't';
}

namespace {

Number numberAt(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && inNumber(text[end])) ++end;
    return numberOf(text.substr(at, end - at));
}

}  // namespace

double JsonValue::number() const {
    if (!isNumber()) wrongType("number");
    const Number n = numberAt(reader_->text_, at_);
    switch (n.type) {
        case Number::Type::Unsigned:
            return static_cast<double>(n.magnitude);
        case Number::Type::Signed:
            return static_cast<double>(n.signedValue);
        case Number::Type::Float:
            break;
    }
    return n.floatValue;
}

// Integers go to float directly, in one rounding, rather than through number(), which would round
// large ones to a double first.
float JsonValue::toFloat() const {
    if (!isNumber()) wrongType("number");
    const Number n = numberAt(reader_->text_, at_);
    switch (n.type) {
        case Number::Type::Unsigned:
            return static_cast<float>(n.magnitude);
        case Number::Type::Signed:
            return static_cast<float>(n.signedValue);
        case Number::Type::Float:
            break;
    }
    return static_cast<float>(n.floatValue);
}

int JsonValue::toInt() const {
    if (!isNumber()) wrongType("number");
    const Number n = numberAt(reader_->text_, at_);
    constexpr auto kLeast = std::numeric_limits<int>::min();
    constexpr auto kMost = std::numeric_limits<int>::max();
    bool fits = false;
    int value = 0;
    switch (n.type) {
        case Number::Type::Unsigned:
            // Only the upper bound matters for an unsigned token, and only the lower one for a
            // signed token, which is zero or less.
            fits = n.magnitude <= static_cast<std::uint64_t>(kMost);
            value = static_cast<int>(n.magnitude);
            break;
        case Number::Type::Signed:
            fits = n.signedValue >= kLeast;
            value = static_cast<int>(n.signedValue);
            break;
        case Number::Type::Float:
            // The conversion drops the fraction, so the bounds are one wider and exclusive:
            // 2147483647.9 gives 2147483647, and 2147483648.0 is refused. An out-of-range double
            // must not be converted at all, hence the test before the cast.
            fits = n.floatValue > static_cast<double>(kLeast) - 1 &&
                   n.floatValue < static_cast<double>(kMost) + 1;
            if (fits) value = static_cast<int>(n.floatValue);
            break;
    }
    if (!fits) {
        std::size_t end = at_;
        while (end < reader_->text_.size() && inNumber(reader_->text_[end])) ++end;
        throw JsonError{"number out of range: " +
                        std::string(reader_->text_.substr(at_, std::min<std::size_t>(end - at_, 40)))};
    }
    return value;
}

// Empty for a fraction, an exponent (even "1e3") or a value outside the signed 64-bit range;
// throws only when the value is no number.
std::optional<std::int64_t> JsonValue::integer() const {
    if (!isNumber()) wrongType("number");
    const Number n = numberAt(reader_->text_, at_);
    if (n.type == Number::Type::Signed) return n.signedValue;
    if (n.type == Number::Type::Unsigned && n.magnitude <= static_cast<std::uint64_t>(INT64_MAX))
        return static_cast<std::int64_t>(n.magnitude);
    return std::nullopt;
}

JsonValue::Elements::Iterator& JsonValue::Elements::Iterator::operator++() {
    const std::size_t next = reader_->after(at_, box_);
    // After the last element, after() stops on the closing bracket, which is exactly the end
    // position elements() sets.
    at_ = static_cast<std::uint32_t>(reader_->text_[next] == ',' ? reader_->skipSpace(next + 1) : next);
    return *this;
}

JsonValue::Elements JsonValue::elements() const {
    if (!isArray()) wrongType("array");
    // `close` is one past the bracket, so this is the bracket itself. In an empty array the first
    // position is the same and the loop does not start.
    const auto end = reader_->containers_[box_].close - 1;
    const auto first = static_cast<std::uint32_t>(reader_->skipSpace(at_ + 1));
    return Elements(reader_, std::min(first, end), end, box_ + 1);
}

std::size_t JsonValue::size() const {
    // Counts by walking the array, as no count is stored; at(index) walks it too. Go through
    // elements() rather than looping over indices, which would start over each time.
    std::size_t count = 0;
    for (auto it = elements().begin(), end = elements().end(); it != end; ++it) ++count;
    return count;
}

JsonValue JsonValue::at(std::size_t index) const {
    std::size_t count = 0;
    for (const JsonValue element : elements())
        if (count++ == index) return element;
    throw JsonError{"array index " + std::to_string(index) + " is out of range"};
}

std::vector<JsonMember> JsonValue::members() const {
    if (!isObject()) wrongType("object");
    const JsonReader& r = *reader_;
    std::vector<JsonMember> out;
    std::uint32_t box = box_ + 1;
    for (std::size_t i = r.skipSpace(at_ + 1); r.text_[i] != '}';) {
        // after() stops on the colon following the key. A key holds no container, so `box` is now
        // right for the value, and it must be copied into the view before the next after() moves
        // it on.
        const std::size_t value = r.skipSpace(r.after(i, box) + 1);
        out.push_back(
            JsonMember{r.decodeString(i), JsonValue(reader_, static_cast<std::uint32_t>(value), box)});
        i = r.after(value, box);
        if (r.text_[i] == ',') i = r.skipSpace(i + 1);
    }
    // As a map of the keys: in their order, the last of a key given twice. A text written with its
    // keys in order, each once (the browser's copies of the data files are), is that already: the
    // sort was most of what a layout's reading cost on the browser's first board.
    const auto notBefore = [](const JsonMember& a, const JsonMember& b) { return !(a.key < b.key); };
    // Equal neighbours count as out of order too, so a repeated key takes the sorting path.
    if (std::adjacent_find(out.begin(), out.end(), notBefore) == out.end()) return out;
    std::stable_sort(out.begin(), out.end(),
                     [](const JsonMember& a, const JsonMember& b) { return a.key < b.key; });
    // The stable sort keeps equal keys in text order, and going backwards, unique() keeps the
    // later one and packs the survivors at the end. Keys a, b, a sort to a1, a2, b; the kept ones
    // are a2 and b, and the erase drops the one slot before them.
    const auto last = std::unique(out.rbegin(), out.rend(),
                                  [](const JsonMember& a, const JsonMember& b) { return a.key == b.key; });
    out.erase(out.begin(), last.base());
    return out;
}

// Lets a caller treat one value and a list of them alike: null gives an empty list and a scalar a
// list of one. An object gives its values in key order, as members() does.
std::vector<JsonValue> JsonValue::values() const {
    std::vector<JsonValue> out;
    if (isArray()) {
        for (const JsonValue element : elements()) out.push_back(element);
    } else if (isObject()) {
        for (const JsonMember& m : members()) out.push_back(m.value);
    } else if (!isNull()) {
        out.push_back(*this);
    }
    return out;
}

std::optional<JsonValue> JsonValue::find(std::string_view key) const {
    if (!isObject()) return std::nullopt;
    const JsonReader& r = *reader_;
    std::optional<JsonValue> found;
    std::uint32_t box = box_ + 1;
    for (std::size_t i = r.skipSpace(at_ + 1); r.text_[i] != '}';) {
        const std::size_t value = r.skipSpace(r.after(i, box) + 1);
        // Does not stop at a match, because the last of a repeated key wins, as in members().
        if (r.keyEquals(i, key)) found = JsonValue(reader_, static_cast<std::uint32_t>(value), box);
        i = r.after(value, box);
        if (r.text_[i] == ',') i = r.skipSpace(i + 1);
    }
    return found;
}

// Differs from find() in throwing on a value that is not an object; an absent key is empty in
// both.
std::optional<JsonValue> JsonValue::member(std::string_view key) const {
    if (!isObject()) wrongType("object");
    return find(key);
}

JsonValue JsonValue::at(std::string_view key) const {
    const std::optional<JsonValue> found = member(key);
    if (!found) throw JsonError{"key '" + std::string(key) + "' not found"};
    return *found;
}

}  // namespace kestrum
