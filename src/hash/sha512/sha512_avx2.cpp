#include "hash/instruction_sets.h"

#if PONDMARK_AVX2_PATH

#include <bit>
#include <immintrin.h>
#include <utility>

#include "hash/sha512/sha512_compress.h"
#include "hash/sha512/sha512_constants.h"

namespace pondmark::hash_detail {
namespace {

using std::rotr;

// Blocks go in pairs. The message schedule of both runs in 256-bit registers: each holds two
// consecutive words W[2j], W[2j+1] of the first block in its low half and of the second block in
// its high half. Two words is as far as the schedule goes at once, since W[t] needs W[t-2]; the
// ring x[] holds the last eight such pairs. W + K of both blocks goes to a stack buffer that the
// scalar rounds read: the first block's rounds carry the vector work for the pair, so that the
// two overlap, and the second block's rounds find all of theirs done.
constexpr int kScheduleWords = 4 * 40; // 40 pairs of words, for each of the two blocks

template <int N> PONDMARK_TARGET_AVX2 __attribute__((always_inline)) inline __m256i RotateRight(__m256i x) {
    return _mm256_or_si256(_mm256_srli_epi64(x, N), _mm256_slli_epi64(x, 64 - N));
}

PONDMARK_TARGET_AVX2 __attribute__((always_inline)) inline __m256i SmallSigma0(__m256i x) {
    // Rotating by whole bytes is a single byte shuffle.
    const __m256i rotate8 = _mm256_setr_epi8(1, 2, 3, 4, 5, 6, 7, 0, 9, 10, 11, 12, 13, 14, 15, 8, 1, 2, 3, 4, 5, 6, 7,
                                             0, 9, 10, 11, 12, 13, 14, 15, 8);
    return _mm256_xor_si256(_mm256_xor_si256(RotateRight<1>(x), _mm256_shuffle_epi8(x, rotate8)),
                            _mm256_srli_epi64(x, 7));
}

PONDMARK_TARGET_AVX2 __attribute__((always_inline)) inline __m256i SmallSigma1(__m256i x) {
    return _mm256_xor_si256(_mm256_xor_si256(RotateRight<19>(x), RotateRight<61>(x)), _mm256_srli_epi64(x, 6));
}

// Pair j of both blocks plus its round constants, to the buffer the rounds read.
PONDMARK_TARGET_AVX2 __attribute__((always_inline)) inline void
StoreWordsPlusConstants(__m256i words, const std::uint64_t* k, std::uint64_t* wk) {
    const __m256i constants = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(k)));
    _mm256_store_si256(reinterpret_cast<__m256i*>(wk), _mm256_add_epi64(words, constants));
}

// The next pair from the eight before it, the J-th of them (mod 8) being the one it replaces.
template <int J>
PONDMARK_TARGET_AVX2 __attribute__((always_inline)) inline void SchedulePair(__m256i (&x)[8], const std::uint64_t* k,
                                                                             std::uint64_t* wk) {
    const __m256i w15 = _mm256_alignr_epi8(x[(J + 1) % 8], x[J % 8], 8);      // W[t-15], W[t-14]
    const __m256i w7 = _mm256_alignr_epi8(x[(J + 5) % 8], x[(J + 4) % 8], 8); // W[t-7], W[t-6]
    x[J % 8] = _mm256_add_epi64(_mm256_add_epi64(x[J % 8], SmallSigma0(w15)),
                                _mm256_add_epi64(w7, SmallSigma1(x[(J + 7) % 8])));
    StoreWordsPlusConstants(x[J % 8], k + 2 * J, wk + 4 * J);
}

// Round I works on v[(0 - I) mod 8] .. v[(7 - I) mod 8] as a .. h, so the words never move.
// bc carries b ^ c: this round's a ^ b is the next round's b ^ c, which Maj reuses.
template <int I>
PONDMARK_TARGET_AVX2 __attribute__((always_inline)) inline void Round(std::uint64_t (&v)[8], std::uint64_t& bc,
                                                                      std::uint64_t wk) {
    constexpr int A = (80 - I) % 8, B = (81 - I) % 8, D = (83 - I) % 8;
    constexpr int E = (84 - I) % 8, F = (85 - I) % 8, G = (86 - I) % 8, H = (87 - I) % 8;
    const std::uint64_t e = v[E], a = v[A];
    // The two halves of Ch have no bit in common, so adding them equals xoring them.
    const std::uint64_t t1 = v[H] + wk + (e & v[F]) + (~e & v[G]) + (rotr(e, 14) ^ rotr(e, 18) ^ rotr(e, 41));
    const std::uint64_t ab = a ^ v[B];
    const std::uint64_t maj = (ab & bc) ^ v[B];
    bc = ab;
    v[D] += t1;
    v[H] = t1 + (rotr(a, 28) ^ rotr(a, 34) ^ rotr(a, 39)) + maj;
}

// Rounds 2J and 2J + 1 (mod 16) from the W + K of one block at wk, whose words alternate two
// by two with the other block's. With the schedule, they also compute a pair eight pairs ahead,
// stored to `next` with the constants from k.
template <bool WithSchedule, int J>
PONDMARK_TARGET_AVX2 __attribute__((always_inline)) inline void TwoRounds(std::uint64_t (&v)[8], std::uint64_t& bc,
                                                                          const std::uint64_t* wk, __m256i (&x)[8],
                                                                          const std::uint64_t* k, std::uint64_t* next) {
    Round<2 * J>(v, bc, wk[4 * J]);
    Round<2 * J + 1>(v, bc, wk[4 * J + 1]);
    if constexpr (WithSchedule)
        SchedulePair<J>(x, k, next);
}

template <bool WithSchedule, int... J>
PONDMARK_TARGET_AVX2 __attribute__((always_inline)) inline void
SixteenRounds(std::integer_sequence<int, J...>, std::uint64_t (&v)[8], std::uint64_t& bc, const std::uint64_t* wk,
              __m256i (&x)[8], const std::uint64_t* k, std::uint64_t* next) {
    (TwoRounds<WithSchedule, J>(v, bc, wk, x, k, next), ...);
}

PONDMARK_TARGET_AVX2 __attribute__((always_inline)) inline void LoadState(const std::uint64_t* state,
                                                                          std::uint64_t (&v)[8], std::uint64_t& bc) {
    for (int i = 0; i < 8; ++i)
        v[i] = state[i];
    bc = v[1] ^ v[2];
}

PONDMARK_TARGET_AVX2 __attribute__((always_inline)) inline void AddState(std::uint64_t* state,
                                                                         const std::uint64_t (&v)[8]) {
    for (int i = 0; i < 8; ++i)
        state[i] += v[i];
}

} // namespace

PONDMARK_TARGET_AVX2 void Sha512CompressAvx2(std::uint64_t* state, const std::uint8_t* blocks, std::size_t count) {
    const __m256i byteSwap = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1,
                                              0, 15, 14, 13, 12, 11, 10, 9, 8);
    alignas(32) std::uint64_t wk[kScheduleWords];
    while (count > 0) {
        // A lone last block is scheduled twice over; only its first copy is compressed.
        const std::uint8_t* second = count > 1 ? blocks + 128 : blocks;
        __m256i x[8];
        for (int j = 0; j < 8; ++j) {
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * j));
            const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(second + 16 * j));
            x[j] = _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1), byteSwap);
            StoreWordsPlusConstants(x[j], kSha512RoundConstants + 2 * j, wk + 4 * j);
        }

        // Loops of sixteen rounds rather than eighty unrolled: the code stays small, and with the
        // buffer read at run-time offsets each round adds its W + K straight from memory, where
        // unrolled the compiler would extract the words from vector registers one by one.
        std::uint64_t v[8], bc;
        LoadState(state, v, bc);
        constexpr auto pairs = std::make_integer_sequence<int, 8>();
        for (int group = 0; group < 4; ++group)
            SixteenRounds<true>(pairs, v, bc, wk + 32 * group, x, kSha512RoundConstants + 16 * (group + 1),
                                wk + 32 * (group + 1));
        SixteenRounds<false>(pairs, v, bc, wk + 128, x, nullptr, nullptr);
        AddState(state, v);
        if (count == 1)
            break;

        LoadState(state, v, bc);
        for (int group = 0; group < 5; ++group)
            SixteenRounds<false>(pairs, v, bc, wk + 2 + 32 * group, x, nullptr, nullptr);
        AddState(state, v);
        blocks += 256;
        count -= 2;
    }
}

} // namespace pondmark::hash_detail

#endif
