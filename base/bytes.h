#pragma once
// Looking for one byte in a text eight bytes at a time, for the scans that run often (a word
// list's line feeds, the texts of a screen after every call).

#include <cstdint>
#include <cstring>
#include <string_view>

namespace kestrum {

// The high bit of each byte of `word` that equals `byte`, and nothing else (no borrow runs from
// one byte into the next).
inline std::uint64_t bytesEqual(std::uint64_t word, char byte) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t x = word ^ (0x0101010101010101ULL * static_cast<unsigned char>(byte));
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// Whether `text` holds `byte`.
inline bool containsByte(std::string_view text, char byte) {
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (bytesEqual(word, byte) != 0) return true;
    }
    for (; i < text.size(); ++i)
        if (text[i] == byte) return true;
    return false;
}

}  // namespace kestrum
