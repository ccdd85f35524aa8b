#pragma once
// The colours of many (guess, hidden word) pairs at once, each as one small integer: the sum over
// the columns of the result's code × 3^column. The game's scoring gives the same results one pair at
// a time, as `Score`s (scoring.h); this form lets the analysis of a game colour a whole candidate list
// against another in a fraction of a second and count the colourings in a plain array.
//
// Words are held letter by letter: for each letter of the alphabet, the mask of the columns where
// each word has it. Colouring a guess against a block of words is then one pass per distinct letter
// of the guess over contiguous masks, which the compiler turns into vector code.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/scoring.h"

namespace kestrum {

// 3^10 colourings still fit in 16 bits; the game's sizes are 6 to 9.
constexpr int kMaxColouringSize = 10;
// A row's results packed into one number, which indexes the analysis's count tables; `Score`s are
// packed only at colouringOf.
using Colouring = std::uint16_t;
// What a row whose results are not one per column reads as: no colouring.
constexpr Colouring kNoColouring = 0xFFFF;

// 3^size: the number of colourings of a row of `size` columns.
int colouringCount(int size);
// The colouring of a row found whole: every column well placed.
Colouring allWellPlaced(int size);
// One number for the results of a row (kNoColouring when they are not `size` of them).
Colouring colouringOf(std::span<const Score> scores, int size);

// The characters of a set of words, numbered densely from 0. A character outside it matches no
// letter of those words.
class Alphabet {
public:
    static constexpr std::uint8_t kNone = 0xFF;
    void add(std::string_view word);
    std::uint8_t code(char c) const { return codes_[static_cast<unsigned char>(c)]; }
    int size() const { return size_; }

private:
    std::array<std::uint8_t, 256> codes_ = filled();
    int size_ = 0;
    static std::array<std::uint8_t, 256> filled();
};

// A guess made ready for colouring: its distinct letters, each with the columns it holds them in.
struct PreparedGuess {
    struct Letter {
        std::uint8_t code = 0;
        std::uint8_t copies = 0;
        std::uint16_t mask = 0;
        std::array<std::uint8_t, kMaxColouringSize> columns{};  // left to right, `copies` of them
    };
    std::array<Letter, kMaxColouringSize> letters{};
    int count = 0;
};
PreparedGuess prepareGuess(const Alphabet& alphabet, std::string_view guess, int size);

// Words of one size taken as hidden words, held letter by letter.
class HiddenWords {
public:
    // Every word must have `size` characters, all of them in `alphabet`; size is 1 to
    // kMaxColouringSize.
    HiddenWords(const Alphabet& alphabet, const std::vector<std::string_view>& words, int size);

    int count() const { return count_; }
    int size() const { return size_; }
    // Writes the colouring of `guess` against the words [begin, end) into out[0 .. end - begin).
    void colour(const PreparedGuess& guess, int begin, int end, Colouring* out) const;

private:
    int size_ = 0;
    int count_ = 0;
    std::vector<std::uint16_t> columns_;  // [letter * count_ + word]: the columns holding the letter
    std::array<Colouring, kMaxColouringSize> powers_{};
};

}  // namespace kestrum
