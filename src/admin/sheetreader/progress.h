#pragma once
// The work the reader has done, counted where it is done (the archive
// checked, the cells and texts the libraries hand over) from any thread,
// and reported to the program that started the reader (main.cpp), which
// bounds the reading's time by it.
#include <atomic>
#include <cstdint>

namespace sheetreader {

inline std::atomic<std::uint64_t> g_work{0};

inline void worked(std::uint64_t units = 1)
{
    g_work.fetch_add(units, std::memory_order_relaxed);
}

// The bytes of a piece of work that count as one unit.
inline constexpr std::uint64_t kWorkBytes = 4096;

} // namespace sheetreader
