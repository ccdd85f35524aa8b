// kestrum_spellings_digest TABLE OUTPUT: checks the display-spelling table as the game does
// (Spellings::parse) and writes OUTPUT, a C++ source that tells the game the table's size and
// digest, so that the game takes that table without checking it line by line again. A table that
// fails the check gets no digest (the game then checks it, and refuses it, at start-up) and a
// warning here.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "screens/common/spellings.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kestrum_spellings_digest TABLE OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    const std::string text = read.str();
    std::size_t size = 0;
    std::uint64_t digest = 0;
    if (!in) {
        std::fprintf(stderr, "kestrum_spellings_digest: %s: cannot be read; the game will check it\n",
                     argv[1]);
    } else if (auto parsed = kestrum::Spellings::parse(text); !parsed) {
        std::fprintf(stderr, "kestrum_spellings_digest: %s: %s; the game will refuse it\n", argv[1],
                     parsed.message().c_str());
    } else {
        size = text.size();
        kestrum::Spellings::Digest d;
        d.add(text);
        digest = d.value();
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << "// Written by kestrum_spellings_digest from " << argv[1] << ": not to be edited.\n"
        << "#include <cstddef>\n"
        << "#include <cstdint>\n"
        << "namespace kestrum {\n"
        << "extern const std::size_t kShippedSpellingsSize;\n"
        << "extern const std::uint64_t kShippedSpellingsDigest;\n"
        << "const std::size_t kShippedSpellingsSize = " << size << "u;\n"
        << "const std::uint64_t kShippedSpellingsDigest = " << digest << "u;\n"
        << "}  // namespace kestrum\n";
    return out ? 0 : 1;
}
