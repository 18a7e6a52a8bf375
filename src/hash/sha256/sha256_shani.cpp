/*
 * Compresses SHA-256 blocks with the processor's SHA instructions, and so must run only where
 * these exist. The state is rearranged once on entry into the register layout they expect, stays
 * so across all blocks, and is put back in a .. h order at the end.
 */
#include "hash/instruction_sets.h"

#if PONDMARK_X86_FAST_PATHS

#include <immintrin.h>
#include <utility>

#include "hash/sha256/sha256_compress.h"
#include "hash/sha256/sha256_constants.h"

namespace pondmark::hash_detail {
namespace {

// Four rounds per step with the SHA extensions, on the state split as ABEF and CDGH. m[] is a
// ring of the last four message quadruples; each step from the fifth on derives its quadruple
// from the four before it.
template <int G>
PONDMARK_TARGET_SHANI __attribute__((always_inline)) inline void Step(__m128i& abef, __m128i& cdgh, __m128i (&m)[4]) {
    if constexpr (G >= 4) {
        // Gives W[t-7] .. W[t-4], which straddle two quadruples: for G = 4, where t = 16, these
        // are words 9, 10 and 11 of m[2] and word 12 of m[3].
        const __m128i shifted = _mm_alignr_epi8(m[(G + 3) % 4], m[(G + 2) % 4], 4);
        m[G % 4] = _mm_sha256msg2_epu32(_mm_add_epi32(_mm_sha256msg1_epu32(m[G % 4], m[(G + 1) % 4]), shifted),
                                        m[(G + 3) % 4]);
    }
    // The aligned load needs the constants table to start on a 16-byte boundary.
    __m128i words =
        _mm_add_epi32(m[G % 4], _mm_load_si128(reinterpret_cast<const __m128i*>(kSha256RoundConstants + 4 * G)));
    // Two rounds use the low two words and return the new ABEF; the old ABEF serves as the new
    // CDGH. The variables thus swap roles here, and the second call swaps them back.
    cdgh = _mm_sha256rnds2_epu32(cdgh, abef, words);
    // Moves the upper two words down for the second pair of rounds.
    words = _mm_shuffle_epi32(words, 0x0E);
    abef = _mm_sha256rnds2_epu32(abef, cdgh, words);
}

template <int... G>
PONDMARK_TARGET_SHANI __attribute__((always_inline)) inline void
AllSteps(std::integer_sequence<int, G...>, __m128i& abef, __m128i& cdgh, __m128i (&m)[4]) {
    (Step<G>(abef, cdgh, m), ...);
}

} // namespace

PONDMARK_TARGET_SHANI void Sha256CompressShaNi(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
    // Reverses the bytes within each 32-bit word, as the message is big-endian.
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
    const __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state));
    const __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4));
    // Register names list words from the highest lane to the lowest, so `dcba` has a in lane 0.
    const __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
    const __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);

    for (; count > 0; --count, blocks += 64) {
        // Both halves are kept because the steps overwrite them and the block's result is the sum
        // of old and new.
        const __m128i abefSaved = abef;
        const __m128i cdghSaved = cdgh;
        __m128i m[4];
        for (int i = 0; i < 4; ++i)
            m[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * i)), byteSwap);
        AllSteps(std::make_integer_sequence<int, 16>(), abef, cdgh, m);
        abef = _mm_add_epi32(abef, abefSaved);
        cdgh = _mm_add_epi32(cdgh, cdghSaved);
    }

    // Undoes the entry shuffles: the blend joins a, b with c, d, and the alignr joins e, f with g,
    // h.
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), _mm_alignr_epi8(dchg, feba, 8));
}

} // namespace pondmark::hash_detail

#endif
