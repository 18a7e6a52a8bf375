#pragma once

#include <cstddef>
#include <cstdint>

#include "hash/instruction_sets.h"

namespace pondmark::hash_detail {

// Compress `count` consecutive 64-byte blocks into the five chaining words.
void Sha1CompressPortable(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);
#if PONDMARK_X86_FAST_PATHS
void Sha1CompressShaNi(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);
#endif

// Through the active path.
void Sha1Compress(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);

} // namespace pondmark::hash_detail
