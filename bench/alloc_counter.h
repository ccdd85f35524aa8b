#pragma once
// Every call of the global operator new in the benchmark binary is counted (alloc_counter.cpp
// replaces it), so a benchmark can tell how many allocations one step makes.

#include <cstdint>

namespace kestrum::bench {

std::uint64_t allocationCount();

}  // namespace kestrum::bench
