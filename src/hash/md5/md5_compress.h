#pragma once

#include <cstddef>
#include <cstdint>

namespace pondmark::hash_detail {

// Compress `count` consecutive 64-byte blocks into the four chaining words.
void Md5CompressPortable(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);

// Through the active path.
void Md5Compress(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);

} // namespace pondmark::hash_detail
