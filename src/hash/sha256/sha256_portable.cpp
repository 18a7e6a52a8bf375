/*
 * Compresses SHA-256 blocks in plain C++, without special processor instructions. Each block runs
 * 64 rounds, unrolled at compile time, on a working copy of the state, which is then added back so
 * that the next block starts from the sum.
 */
#include <bit>
#include <utility>

#include "hash/byte_order.h"
#include "hash/sha256/sha256_compress.h"
#include "hash/sha256/sha256_constants.h"

namespace pondmark::hash_detail {
namespace {

using std::rotr;

// Round I works on v[(0 - I) mod 8] .. v[(7 - I) mod 8] as a .. h, so the words never move:
// each round renames them. The schedule lives in a ring of 16 words.
template <std::size_t I>
[[gnu::always_inline]] inline void Round(std::uint32_t (&v)[8], std::uint32_t (&w)[16], const std::uint8_t* block) {
    // Adding 64 keeps the unsigned subtraction from wrapping and leaves the remainder alone. Round
    // 0 writes its new a to v[7], and round 1 has A = 63 % 8 = 7, so it finds it there.
    constexpr std::size_t A = (64 - I) % 8, B = (65 - I) % 8, C = (66 - I) % 8, D = (67 - I) % 8;
    constexpr std::size_t E = (68 - I) % 8, F = (69 - I) % 8, G = (70 - I) % 8, H = (71 - I) % 8;
    std::uint32_t word;
    if constexpr (I < 16) {
        word = w[I] = LoadBigEndian<std::uint32_t>(block + 4 * I);
    } else {
        // In round 16 these are slots 1 and 14, and slot 0 still holds W[0], which the += below
        // both uses and replaces.
        const std::uint32_t w15 = w[(I + 1) % 16], w2 = w[(I + 14) % 16];
        const std::uint32_t s0 = rotr(w15, 7) ^ rotr(w15, 18) ^ (w15 >> 3);
        const std::uint32_t s1 = rotr(w2, 17) ^ rotr(w2, 19) ^ (w2 >> 10);
        word = w[I % 16] += s0 + w[(I + 9) % 16] + s1;
    }
    const std::uint32_t t1 = v[H] + (rotr(v[E], 6) ^ rotr(v[E], 11) ^ rotr(v[E], 25)) +
                             (v[G] ^ (v[E] & (v[F] ^ v[G]))) + kSha256RoundConstants[I] + word;
    const std::uint32_t t2 =
        (rotr(v[A], 2) ^ rotr(v[A], 13) ^ rotr(v[A], 22)) + ((v[A] & v[B]) | (v[C] & (v[A] | v[B])));
    // D is the next round's E and H its A, so these two writes do all the shifting of words.
    v[D] += t1;
    v[H] = t1 + t2;
}

// The comma fold runs the rounds strictly in order, as each needs the words left by the one
// before.
template <std::size_t... I>
[[gnu::always_inline]] inline void AllRounds(std::index_sequence<I...>, std::uint32_t (&v)[8], std::uint32_t (&w)[16],
                                             const std::uint8_t* block) {
    (Round<I>(v, w, block), ...);
}

} // namespace

void Sha256CompressPortable(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
    for (; count > 0; --count, blocks += 64) {
        std::uint32_t v[8];
        for (int i = 0; i < 8; ++i)
            v[i] = state[i];
        std::uint32_t w[16];
        AllRounds(std::make_index_sequence<64>(), v, w, blocks);
        for (int i = 0; i < 8; ++i)
            state[i] += v[i];
    }
}

} // namespace pondmark::hash_detail
