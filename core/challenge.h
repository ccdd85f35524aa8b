#pragma once
// A challenge code: a friend's word and result in at most 12 letters A to Z, short enough to type
// on the game's own keyboard and to read out loud. There is no server: the code carries the word
// itself, scrambled so that a glance at the code does not give it away (a player who wants the
// word can take it out; that is no secret worth keeping), the challenger's result, and a check
// letter that refuses a mistyped code.
//
// Layout of a code for a word of n letters (6 to 9), n + 3 letters in all:
//   [key] [n scrambled letters] [result] [check]
// The key shifts every letter, and each letter is shifted again by the plain letter before it, so
// that a repeated letter of the word is not repeated in the code. The result letter carries none,
// a win on row 1 to 6, or a loss. The check makes the weighted sum of all the letters, position p
// weighing p + 1, a multiple of 29: since 29 is prime and every weight is below it, one letter
// changed, or two different letters swapped, always breaks it. The maker picks the key among the
// 26 so that the check falls on a letter.
//
// The word is not looked up here: a code opens when its word is still a guess of the lists the
// game has (the caller checks), whichever list it was made with.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"

namespace kestrum {

// What the challenger did with the word.
enum class ChallengerResult { None, Won, Lost };

struct Challenge {
    std::string word;  // 6 to 9 letters A to Z
    ChallengerResult result = ChallengerResult::None;
    std::int32_t rows = 0;  // the row of a win, 1 to 6; 0 otherwise
    friend bool operator==(const Challenge&, const Challenge&) = default;
};

inline constexpr std::size_t kMaxChallengeCodeLength = 12;

// The code of a challenge, its key chosen from `seed`; an error for a word that is not 6 to 9
// letters A to Z or a win whose row is not 1 to 6.
Result<std::string> makeChallengeCode(const Challenge& challenge, std::uint32_t seed);

// The challenge a code carries. Letters may be in either case; spaces, dashes and line ends are
// ignored (a code read out and typed in groups, or pasted); anything else, a length that is no word's, a
// result that is none of the above or a failed check is refused.
Result<Challenge> readChallengeCode(std::string_view code);

}  // namespace kestrum
