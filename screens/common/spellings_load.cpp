// Loading the display spellings: the table this build was made with is known by its digest.

#include <functional>

#include "screens/common/spellings.h"

namespace kestrum {

// Written at build time by kestrum_spellings_digest (spellings_digest_main.cpp) from
// data/dicoAccents once it passed Spellings::parse; none where the build cannot run that tool.
extern const std::size_t kShippedSpellingsSize;
extern const std::size_t kShippedSpellingsDigest;

bool Spellings::isShipped(std::string_view text) {
    return kShippedSpellingsSize != 0 && text.size() == kShippedSpellingsSize &&
           std::hash<std::string_view>{}(text) == kShippedSpellingsDigest;
}

Result<Spellings> Spellings::load(const TextResources& resources) {
    auto text = resources.read(kSpellingsResource);
    if (!text) return Error{text.message()};
    // A table of 49,000 lines costs a millisecond to check at every start-up, its digest a tenth of
    // that: the table the build checked is taken as it stands, anything else (an edited or damaged
    // file, another table) is checked line by line.
    if (isShipped(text.value())) {
        Spellings known;
        known.text_ = text.take();
        return known;
    }
    auto parsed = parse(text.take());
    if (!parsed) return Error{resources.pathOf(kSpellingsResource) + ": " + parsed.message()};
    return parsed;
}

}  // namespace kestrum
