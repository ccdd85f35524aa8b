// Loading the display spellings: the table this build was made with is known by its digest.

#include <filesystem>
#include <system_error>
#include <utility>

#include "screens/common/spellings.h"

namespace kestrum {

// Written at build time by kestrum_spellings_digest (spellings_digest_main.cpp) from
// data/dicoAccents once it passed Spellings::parse; none where the build cannot run that tool.
extern const std::size_t kShippedSpellingsSize;
extern const std::uint64_t kShippedSpellingsDigest;

namespace {

bool known(std::size_t size, std::uint64_t digest) {
    return kShippedSpellingsSize != 0 && size == kShippedSpellingsSize && digest == kShippedSpellingsDigest;
}

}  // namespace

bool Spellings::isShipped(std::string_view text) {
    Digest digest;
    digest.add(text);
    return known(text.size(), digest.value());
}

Result<Spellings> Spellings::load(const TextResources& resources) {
    const std::string path = resources.pathOf(kSpellingsResource);
    // A table of 49,000 lines costs a millisecond to check and as much to hold in fresh memory at
    // every start-up; its digest, a block at a time, a tenth of that. The table the build checked
    // is known so and read when a game ends; anything else (an edited or damaged file, another
    // table) is read and checked line by line now.
    std::error_code ec;
    if (kShippedSpellingsSize != 0 && std::filesystem::file_size(path, ec) == kShippedSpellingsSize && !ec) {
        Digest digest;
        std::size_t size = 0;
        const Status read = readInPieces(path, [&](std::string_view piece) {
            digest.add(piece);
            size += piece.size();
        });
        if (!read) return Error{read.message()};
        if (known(size, digest.value())) {
            Spellings table;
            table.unread_ = path;
            return table;
        }
    }
    auto text = resources.read(kSpellingsResource);
    if (!text) return Error{text.message()};
    auto parsed = parse(text.take());
    if (!parsed) return Error{path + ": " + parsed.message()};
    return parsed;
}

const std::string& Spellings::text() const {
    if (unread_.empty()) return text_;
    // The table known at start-up, read once: still known, or else checked; gone or unsound, no
    // word gets a spelling (the game goes on).
    const std::string path = std::exchange(unread_, std::string());
    auto read = readWholeFile(path);
    if (!read) return text_;
    if (isShipped(read.value())) {
        text_ = read.take();
    } else if (auto parsed = parse(read.take())) {
        text_ = parsed.take().text_;
    }
    return text_;
}

}  // namespace kestrum
