#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/text_input.h"

namespace kestrum::web {

// JSON written as it goes, for what the module hands the page (the scene every frame it draws, the
// slices a start-up needs): building a JSON document first would cost the first board the
// document's code and its work.
class JsonText {
public:
    std::string text;

    void beginObject() {
        text += '{';
        comma_ = false;
    }
    void endObject() {
        text += '}';
        comma_ = true;
    }
    void beginArray() {
        text += '[';
        comma_ = false;
    }
    void endArray() {
        text += ']';
        comma_ = true;
    }
    // Before each value of an array.
    void element() {
        if (comma_) text += ',';
        comma_ = true;
    }
    // A key is escaped as any string: a screen's field names come from its data (the letters).
    void key(std::string_view name) {
        if (comma_) text += ',';
        string(name);
        text += ':';
        comma_ = true;
    }
    // Two decimals of a canvas unit are far below a device pixel.
    void number(double value) {
        if (!std::isfinite(value)) {
            text += "null";
            return;
        }
        long long cents = std::llround(value * 100.0);
        if (cents < 0) {
            text += '-';
            cents = -cents;
        }
        text += std::to_string(cents / 100);
        if (const long long fraction = cents % 100; fraction != 0) {
            text += '.';
            text += static_cast<char>('0' + fraction / 10);
            if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
        }
    }
    void integer(long long value) { text += std::to_string(value); }
    // A JSON string; a byte that is not part of valid UTF-8 becomes U+FFFD.
    void string(std::string_view value) {
        text += '"';
        for (std::size_t i = 0; i < value.size();) {
            const auto c = static_cast<unsigned char>(value[i]);
            if (c < 0x80) {
                switch (c) {
                    case '"':
                        text += "\\\"";
                        break;
                    case '\\':
                        text += "\\\\";
                        break;
                    case '\b':
                        text += "\\b";
                        break;
                    case '\f':
                        text += "\\f";
                        break;
                    case '\n':
                        text += "\\n";
                        break;
                    case '\r':
                        text += "\\r";
                        break;
                    case '\t':
                        text += "\\t";
                        break;
                    default:
                        if (c < 0x20) {
                            char escaped[8];
                            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                            text += escaped;
                        } else {
                            text += static_cast<char>(c);
                        }
                }
                ++i;
                continue;
            }
            const std::size_t from = i;
            // A malformed sequence is read a byte at a time, each as U+FFFD.
            if (decodeUtf8At(value, i) == 0xFFFD && i - from == 1)
                text += "\xEF\xBF\xBD";
            else
                text.append(value.substr(from, i - from));
        }
        text += '"';
    }

private:
    bool comma_ = false;
};

}  // namespace kestrum::web
