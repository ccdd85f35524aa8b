#include "core/colourings.h"

#include <algorithm>

namespace kestrum {

namespace {

using u16 = std::uint16_t;

constexpr int kChunk = 256;

// Set bits of a column mask, in a form the vectoriser keeps in 16-bit lanes.
inline u16 bitCount(u16 x) {
    x = static_cast<u16>(x - ((x >> 1) & 0x5555));
    x = static_cast<u16>((x & 0x3333) + ((x >> 2) & 0x3333));
    x = static_cast<u16>((x + (x >> 4)) & 0x0F0F);
    return static_cast<u16>((x + (x >> 8)) & 0x1F);
}

}  // namespace

int colouringCount(int size) {
    int n = 1;
    for (int i = 0; i < size; ++i) n *= 3;
    return n;
}

Colouring allWellPlaced(int size) {
    return static_cast<Colouring>(colouringCount(size) - 1);
}

Colouring colouringOf(std::span<const Score> scores, int size) {
    if (size < 1 || size > kMaxColouringSize || scores.size() != static_cast<std::size_t>(size))
        return kNoColouring;
    int value = 0;
    for (int i = size - 1; i >= 0; --i) {
        // The digit of a score is its code; a value cast from outside the three is no colouring.
        const std::int32_t digit = codeOf(scores[static_cast<std::size_t>(i)]);
        if (digit < 0 || digit > 2) return kNoColouring;
        value = value * 3 + digit;
    }
    return static_cast<Colouring>(value);
}

std::array<std::uint8_t, 256> Alphabet::filled() {
    std::array<std::uint8_t, 256> codes{};
    codes.fill(kNone);
    return codes;
}

void Alphabet::add(std::string_view word) {
    for (char c : word) {
        auto& code = codes_[static_cast<unsigned char>(c)];
        if (code == kNone) code = static_cast<std::uint8_t>(size_++);
    }
}

PreparedGuess prepareGuess(const Alphabet& alphabet, std::string_view guess, int size) {
    PreparedGuess prepared;
    const int n = std::min(size, std::min(kMaxColouringSize, static_cast<int>(guess.size())));
    for (int i = 0; i < n; ++i) {
        const std::uint8_t code = alphabet.code(guess[static_cast<std::size_t>(i)]);
        // A letter no hidden word holds is absent everywhere: it adds nothing to a colouring.
        if (code == Alphabet::kNone) continue;
        int at = 0;
        while (at < prepared.count && prepared.letters[static_cast<std::size_t>(at)].code != code) ++at;
        auto& letter = prepared.letters[static_cast<std::size_t>(at)];
        if (at == prepared.count) {
            ++prepared.count;
            letter.code = code;
        }
        letter.columns[letter.copies++] = static_cast<std::uint8_t>(i);
        letter.mask = static_cast<u16>(letter.mask | (1u << i));
    }
    return prepared;
}

HiddenWords::HiddenWords(const Alphabet& alphabet, const std::vector<std::string_view>& words, int size)
    : size_(size), count_(static_cast<int>(words.size())) {
    columns_.assign(static_cast<std::size_t>(alphabet.size()) * words.size(), 0);
    for (std::size_t w = 0; w < words.size(); ++w) {
        for (int i = 0; i < size && i < static_cast<int>(words[w].size()); ++i) {
            const std::uint8_t code = alphabet.code(words[w][static_cast<std::size_t>(i)]);
            if (code == Alphabet::kNone) continue;
            auto& mask = columns_[code * words.size() + w];
            mask = static_cast<u16>(mask | (1u << i));
        }
    }
    Colouring power = 1;
    for (int i = 0; i < kMaxColouringSize; ++i) {
        powers_[static_cast<std::size_t>(i)] = power;
        power = static_cast<Colouring>(power * 3);
    }
}

void HiddenWords::colour(const PreparedGuess& guess, int begin, int end, Colouring* out) const {
    const int n = end - begin;
    for (int j = 0; j < n; ++j) out[j] = 0;
    for (int l = 0; l < guess.count; ++l) {
        const auto& letter = guess.letters[static_cast<std::size_t>(l)];
        const u16* masks = columns_.data() + static_cast<std::size_t>(letter.code) * count_ + begin;
        const u16 mine = letter.mask;
        const u16 others = static_cast<u16>(~mine);
        if (letter.copies == 1) {
            // One copy in the guess: well placed on its column, else misplaced when the word holds
            // the letter anywhere else (no other column of the guess can claim it).
            const Colouring weight = powers_[letter.columns[0]];
            const Colouring placed = static_cast<Colouring>(2 * weight);
            for (int j = 0; j < n; ++j) {
                const u16 m = masks[j];
                const Colouring add = (m & mine) ? placed : ((m & others) ? weight : Colouring{0});
                out[j] = static_cast<Colouring>(out[j] + add);
            }
            continue;
        }
        // Several copies: those on the word's own columns are well placed; of the others, the
        // leftmost ones are misplaced, as many as the word has copies on columns of its own.
        // Column by column of the guess, so that each pass runs over the block in vector lanes.
        for (int from = 0; from < n; from += kChunk) {
            const int count = std::min(kChunk, n - from);
            std::array<u16, kChunk> spare;
            for (int j = 0; j < count; ++j) spare[j] = bitCount(static_cast<u16>(masks[from + j] & others));
            for (int k = 0; k < letter.copies; ++k) {
                const int column = letter.columns[static_cast<std::size_t>(k)];
                const Colouring weight = powers_[static_cast<std::size_t>(column)];
                const Colouring placed = static_cast<Colouring>(2 * weight);
                // Plain arithmetic on 0/1 values, no branch: spare is at most 10, so
                // (spare + 15) >> 4 is 1 exactly when some copy is left.
                for (int j = 0; j < count; ++j) {
                    const u16 here = static_cast<u16>((masks[from + j] >> column) & 1);
                    const u16 elsewhere = static_cast<u16>((here ^ 1) & ((spare[j] + 15) >> 4));
                    out[from + j] =
                        static_cast<Colouring>(out[from + j] + here * placed + elsewhere * weight);
                    spare[j] = static_cast<u16>(spare[j] - elsewhere);
                }
            }
        }
    }
}

}  // namespace kestrum
