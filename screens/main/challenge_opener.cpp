#include "screens/main/challenge_opener.h"

#include "core/challenge.h"
#include "core/word_lists.h"
#include "screens/common/store_keys.h"
#include "screens/common/texts.h"

namespace kestrum {

namespace {

// A code as typed or pasted, once read: its letters in capitals, without the spaces, dashes and
// line ends the reader skips (the code names store keys).
std::string normalisedCode(const std::string& code) {
    std::string out;
    for (char c : code)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) out += asciiUpper(c);
    return out;
}

// A refused code as the log writes it: a link may carry any length of text, the log keeps its
// first characters and says how long it was.
std::string loggedCode(std::string_view code) {
    constexpr std::size_t kShown = 24;
    if (code.size() <= kShown) return std::string(code);
    // Cut between two characters of UTF-8, never inside one.
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(code[cut]) & 0xC0) == 0x80) --cut;
    return std::string(code.substr(0, cut)) + "… (" + std::to_string(code.size()) + " characters)";
}

}  // namespace

bool ChallengeOpener::open(const std::string& code, CodeFrom from) {
    const char* refusal = from == CodeFrom::Link ? texts::kBadChallengeLink : texts::kBadChallengeCode;
    const Result<Challenge> read = readChallengeCode(code);
    if (!read) {
        platform_.log.write("Défi refusé : " + loggedCode(code) + " (" + read.message() + ")");
        turn_.showNotice(refusal);
        return false;
    }
    const Challenge& challenge = read.value();
    const auto size = static_cast<std::int32_t>(challenge.word.size());
    // A code made with another list opens as long as its word is still a guess.
    if (!isCandidate(buildCandidates(turn_.guessList(), size, challenge.word[0]), challenge.word)) {
        platform_.log.write("Défi refusé : " + loggedCode(code) + " (not a guess of the lists)");
        turn_.showNotice(refusal);
        return false;
    }
    openMode_(std::make_unique<FriendChallenge>(challenge, normalisedCode(code)));
    return true;
}

std::optional<std::string> ChallengeOpener::underWay() const {
    const std::string code = platform_.store.getString(keys::kChallengeCode, "");
    const Result<Challenge> read = readChallengeCode(code);
    if (code.empty() || !read) return std::nullopt;
    const keys::GridKeys gridKeys = keys::GridKeys::challenge();
    if (platform_.store.getString(gridKeys.saved(), keys::kNoSave) == keys::kNoSave ||
        platform_.store.getString(gridKeys.word(), keys::kNoWord) != read.value().word ||
        platform_.store.getInt(gridKeys.win(), 0) != 0)
        return std::nullopt;
    return code;
}

std::string ChallengeOpener::linkedWord(const std::string& link) {
    if (!link.starts_with(kChallengeLinkPrefix)) return {};
    const Result<Challenge> read =
        readChallengeCode(link.substr(std::string_view(kChallengeLinkPrefix).size()));
    return read ? read.value().word : std::string();
}

}  // namespace kestrum
