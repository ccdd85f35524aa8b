// A build that cannot run kestrum_spellings_digest (the browser's, a cross build) knows no table:
// every table is checked line by line.
#include <cstddef>
#include <cstdint>

namespace kestrum {
extern const std::size_t kShippedSpellingsSize;
extern const std::uint64_t kShippedSpellingsDigest;
const std::size_t kShippedSpellingsSize = 0;
const std::uint64_t kShippedSpellingsDigest = 0;
}  // namespace kestrum
