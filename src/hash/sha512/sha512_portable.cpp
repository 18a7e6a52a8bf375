/*
 * Compresses SHA-512 blocks in plain C++, without special processor instructions. Each block runs
 * 80 rounds, unrolled at compile time, on a working copy of the state, and the result is added to
 * the chaining words before the next block is read.
 */
#include <bit>
#include <utility>

#include "hash/byte_order.h"
#include "hash/sha512/sha512_compress.h"
#include "hash/sha512/sha512_constants.h"

namespace pondmark::hash_detail {
namespace {

using std::rotr;

// Round I works on v[(0 - I) mod 8] .. v[(7 - I) mod 8] as a .. h, so the words never move:
// each round renames them. The schedule lives in a ring of 16 words.
template <std::size_t I>
[[gnu::always_inline]] inline void Round(std::uint64_t (&v)[8], std::uint64_t (&w)[16], const std::uint8_t* block) {
    // 80 is a multiple of 8 and above the last round number, 79, so the unsigned difference stays
    // positive and the remainder is right: round 79 has A = 1 and H = 0.
    constexpr std::size_t A = (80 - I) % 8, B = (81 - I) % 8, C = (82 - I) % 8, D = (83 - I) % 8;
    constexpr std::size_t E = (84 - I) % 8, F = (85 - I) % 8, G = (86 - I) % 8, H = (87 - I) % 8;
    std::uint64_t word;
    if constexpr (I < 16) {
        word = w[I] = LoadBigEndian<std::uint64_t>(block + 8 * I);
    } else {
        // The slots hold W[I-15] and W[I-2]. Round 17 reads slots 2 and 15, adds W[10], and
        // replaces W[1] in slot 1, which no later round needs.
        const std::uint64_t w15 = w[(I + 1) % 16], w2 = w[(I + 14) % 16];
        const std::uint64_t s0 = rotr(w15, 1) ^ rotr(w15, 8) ^ (w15 >> 7);
        const std::uint64_t s1 = rotr(w2, 19) ^ rotr(w2, 61) ^ (w2 >> 6);
        word = w[I % 16] += s0 + w[(I + 9) % 16] + s1;
    }
    // The g ^ (e & (f ^ g)) form picks f where a bit of e is set and g elsewhere.
    const std::uint64_t t1 = v[H] + (rotr(v[E], 14) ^ rotr(v[E], 18) ^ rotr(v[E], 41)) +
                             (v[G] ^ (v[E] & (v[F] ^ v[G]))) + kSha512RoundConstants[I] + word;
    const std::uint64_t t2 =
        (rotr(v[A], 28) ^ rotr(v[A], 34) ^ rotr(v[A], 39)) + ((v[A] & v[B]) | (v[C] & (v[A] | v[B])));
    v[D] += t1;
    v[H] = t1 + t2;
}

template <std::size_t... I>
[[gnu::always_inline]] inline void AllRounds(std::index_sequence<I...>, std::uint64_t (&v)[8], std::uint64_t (&w)[16],
                                             const std::uint8_t* block) {
    (Round<I>(v, w, block), ...);
}

} // namespace

// With `count` zero nothing is read and the state stays as it was.
void Sha512CompressPortable(std::uint64_t* state, const std::uint8_t* blocks, std::size_t count) {
    for (; count > 0; --count, blocks += 128) {
        std::uint64_t v[8];
        for (int i = 0; i < 8; ++i)
            v[i] = state[i];
        std::uint64_t w[16];
        AllRounds(std::make_index_sequence<80>(), v, w, blocks);
        for (int i = 0; i < 8; ++i)
            state[i] += v[i];
    }
}

} // namespace pondmark::hash_detail
