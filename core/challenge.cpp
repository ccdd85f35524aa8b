#include "core/challenge.h"

#include <vector>

namespace kestrum {

namespace {

constexpr int kLetters = 26;
constexpr int kCheckModulus = 29;
constexpr std::size_t kMinWord = 6, kMaxWord = 9;
constexpr int kLostCode = 7;

int mod(int value, int modulus) {
    const int r = value % modulus;
    return r < 0 ? r + modulus : r;
}

// The shift of letter i of the word: the key, the position, and the plain letter before it (none
// before the first, which the grid shows anyway).
int shift(int key, std::size_t i, int previousPlain) {
    return key + 7 * static_cast<int>(i) + previousPlain;
}

// The weighted sum of the check, over the letters given (values 0 to 25), position p weighing p + 1.
int weightedSum(const std::vector<int>& values) {
    int sum = 0;
    for (std::size_t p = 0; p < values.size(); ++p) sum += static_cast<int>(p + 1) * values[p];
    return mod(sum, kCheckModulus);
}

// The check value that makes the whole sum, the check at position `checkPosition` included, a
// multiple of 29; 26 to 28 are no letter.
int checkValue(const std::vector<int>& values, std::size_t checkPosition) {
    const int weight = static_cast<int>(checkPosition + 1);
    const int want = mod(-weightedSum(values), kCheckModulus);
    for (int v = 0; v < kCheckModulus; ++v)
        if (mod(weight * v, kCheckModulus) == want) return v;
    return kCheckModulus;  // unreachable: every weight is invertible modulo a prime above it
}

int resultCode(const Challenge& c) {
    switch (c.result) {
        case ChallengerResult::None:
            return 0;
        case ChallengerResult::Won:
            return c.rows;
        case ChallengerResult::Lost:
            return kLostCode;
    }
    return 0;
}

bool isWord(std::string_view word) {
    if (word.size() < kMinWord || word.size() > kMaxWord) return false;
    for (char c : word)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

}  // namespace

Result<std::string> makeChallengeCode(const Challenge& challenge, std::uint32_t seed) {
    if (!isWord(challenge.word)) return Error{"not a word of 6 to 9 letters A to Z: " + challenge.word};
    if (challenge.result == ChallengerResult::Won && (challenge.rows < 1 || challenge.rows > 6))
        return Error{"a win is on row 1 to 6, not " + std::to_string(challenge.rows)};
    const int result = resultCode(challenge);
    const std::size_t n = challenge.word.size();
    for (int attempt = 0; attempt < kLetters; ++attempt) {
        const int key = mod(static_cast<int>(seed % kLetters) + attempt, kLetters);
        std::vector<int> values{key};
        int previous = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const int plain = challenge.word[i] - 'A';
            values.push_back(mod(plain + shift(key, i, previous), kLetters));
            previous = plain;
        }
        values.push_back(mod(3 * result + key + previous, kLetters));
        const int check = checkValue(values, values.size());
        if (check >= kLetters) continue;
        values.push_back(check);
        std::string code;
        for (int v : values) code += static_cast<char>('A' + v);
        return code;
    }
    // No key of the 26 puts the check on a letter; no word of the game has been seen to do so.
    return Error{"no key gives a check letter for " + challenge.word};
}

Result<Challenge> readChallengeCode(std::string_view code) {
    std::vector<int> values;
    for (char c : code) {
        // The groups of a code read out, pasted or copied from a message: spaces, dashes, line ends.
        if (c == ' ' || c == '-' || c == '\t' || c == '\n' || c == '\r') continue;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') return Error{"a code is made of the letters A to Z"};
        values.push_back(c - 'A');
    }
    if (values.size() < kMinWord + 3 || values.size() > kMaxWord + 3)
        return Error{"a code has 9 to 12 letters"};
    if (weightedSum(values) != 0) return Error{"the check letter does not match"};

    const std::size_t n = values.size() - 3;
    const int key = values[0];
    Challenge out;
    int previous = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int plain = mod(values[i + 1] - shift(key, i, previous), kLetters);
        out.word += static_cast<char>('A' + plain);
        previous = plain;
    }
    const int scrambled = mod(values[n + 1] - key - previous, kLetters);
    if (scrambled % 3 != 0 || scrambled / 3 > kLostCode) return Error{"the result letter means nothing"};
    const int result = scrambled / 3;
    if (result == kLostCode) {
        out.result = ChallengerResult::Lost;
    } else if (result > 0) {
        out.result = ChallengerResult::Won;
        out.rows = result;
    }
    return out;
}

}  // namespace kestrum
