// The floor of the start-up figure: a process that only reads the two word lists into memory and
// splits them into lines, then exits. It prints the line count so the work cannot be skipped.

#include <cstdio>

#include "lists_floor.h"

int main(int argc, char** argv) {
    std::size_t lines = 0;
    std::vector<std::string> texts;
    std::vector<std::vector<std::string_view>> lists;
    for (int i = 1; i < argc; ++i) {
        texts.push_back(kestrum::bench::readFileFloor(argv[i]));
        if (texts.back().empty()) {
            std::fprintf(stderr, "kestrum_floor: %s: cannot be read\n", argv[i]);
            return 1;
        }
    }
    for (const std::string& text : texts) {
        lists.push_back(kestrum::bench::splitLinesFloor(text));
        lines += lists.back().size();
    }
    std::printf("%zu\n", lines);
    return 0;
}
