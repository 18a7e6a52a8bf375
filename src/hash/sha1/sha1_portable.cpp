#include <bit>
#include <utility>

#include "hash/byte_order.h"
#include "hash/sha1/sha1_compress.h"

namespace pondmark::hash_detail {
namespace {

using std::rotl;

// Round I works on the five words v[(0 - I) mod 5] .. v[(4 - I) mod 5] as a .. e, so the
// words never move: each round renames them. The schedule lives in a ring of 16 words.
template <std::size_t I>
[[gnu::always_inline]] inline void Round(std::uint32_t (&v)[5], std::uint32_t (&w)[16], const std::uint8_t* block) {
    constexpr std::size_t A = (80 - I) % 5, B = (81 - I) % 5, C = (82 - I) % 5, D = (83 - I) % 5, E = (84 - I) % 5;
    std::uint32_t word;
    if constexpr (I < 16) {
        word = w[I] = LoadBigEndian<std::uint32_t>(block + 4 * I);
    } else {
        word = w[I % 16] = rotl(w[(I + 13) % 16] ^ w[(I + 8) % 16] ^ w[(I + 2) % 16] ^ w[I % 16], 1);
    }
    std::uint32_t f;
    if constexpr (I < 20)
        f = (v[B] & (v[C] ^ v[D])) ^ v[D];
    else if constexpr (I < 40 || I >= 60)
        f = v[B] ^ v[C] ^ v[D];
    else
        f = (v[B] & v[C]) | (v[D] & (v[B] | v[C]));
    constexpr std::uint32_t k = I < 20 ? 0x5a827999 : I < 40 ? 0x6ed9eba1 : I < 60 ? 0x8f1bbcdc : 0xca62c1d6;
    v[E] += rotl(v[A], 5) + f + k + word;
    v[B] = rotl(v[B], 30);
}

template <std::size_t... I>
[[gnu::always_inline]] inline void AllRounds(std::index_sequence<I...>, std::uint32_t (&v)[5], std::uint32_t (&w)[16],
                                             const std::uint8_t* block) {
    (Round<I>(v, w, block), ...);
}

} // namespace

void Sha1CompressPortable(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
    for (; count > 0; --count, blocks += 64) {
        std::uint32_t v[5] = {state[0], state[1], state[2], state[3], state[4]};
        std::uint32_t w[16];
        AllRounds(std::make_index_sequence<80>(), v, w, blocks);
        for (int i = 0; i < 5; ++i)
            state[i] += v[i];
    }
}

} // namespace pondmark::hash_detail
