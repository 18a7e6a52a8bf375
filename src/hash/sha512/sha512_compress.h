#pragma once

#include <cstddef>
#include <cstdint>

#include "hash/instruction_sets.h"

namespace pondmark::hash_detail {

// Compress `count` consecutive 128-byte blocks into the eight chaining words.
void Sha512CompressPortable(std::uint64_t* state, const std::uint8_t* blocks, std::size_t count);
#if PONDMARK_AVX2_PATH
void Sha512CompressAvx2(std::uint64_t* state, const std::uint8_t* blocks, std::size_t count);
#endif

// Through the active path.
void Sha512Compress(std::uint64_t* state, const std::uint8_t* blocks, std::size_t count);

} // namespace pondmark::hash_detail
