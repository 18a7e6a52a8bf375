#include "hash/instruction_sets.h"

#if PONDMARK_X86_FAST_PATHS

#include <immintrin.h>
#include <utility>

#include "hash/sha1/sha1_compress.h"

namespace pondmark::hash_detail {
namespace {

// Four rounds per step with the SHA extensions. m[] is a ring of the last four message
// quadruples; each step from the fifth on derives its quadruple from the four before it.
template <int G>
PONDMARK_TARGET_SHANI __attribute__((always_inline)) inline void Step(__m128i& abcd, __m128i& e, __m128i (&m)[4]) {
    if constexpr (G >= 4)
        m[G % 4] = _mm_sha1msg2_epu32(_mm_xor_si128(_mm_sha1msg1_epu32(m[G % 4], m[(G + 1) % 4]), m[(G + 2) % 4]),
                                      m[(G + 3) % 4]);
    const __m128i previous = abcd;
    const __m128i ewords = G == 0 ? _mm_add_epi32(e, m[0]) : _mm_sha1nexte_epu32(e, m[G % 4]);
    abcd = _mm_sha1rnds4_epu32(abcd, ewords, G / 5);
    e = previous; // the next step derives its e from the words before this step
}

template <int... G>
PONDMARK_TARGET_SHANI __attribute__((always_inline)) inline void AllSteps(std::integer_sequence<int, G...>,
                                                                          __m128i& abcd, __m128i& e, __m128i (&m)[4]) {
    (Step<G>(abcd, e, m), ...);
}

} // namespace

PONDMARK_TARGET_SHANI void Sha1CompressShaNi(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
    const __m128i byteSwap = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
    __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0x1B);
    __m128i e0 = _mm_set_epi32(static_cast<int>(state[4]), 0, 0, 0);

    for (; count > 0; --count, blocks += 64) {
        const __m128i abcdSaved = abcd;
        const __m128i eSaved = e0;
        __m128i m[4];
        for (int i = 0; i < 4; ++i)
            m[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * i)), byteSwap);
        __m128i e = e0;
        AllSteps(std::make_integer_sequence<int, 20>(), abcd, e, m);
        e0 = _mm_sha1nexte_epu32(e, eSaved);
        abcd = _mm_add_epi32(abcd, abcdSaved);
    }

    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_shuffle_epi32(abcd, 0x1B));
    state[4] = static_cast<std::uint32_t>(_mm_extract_epi32(e0, 3));
}

} // namespace pondmark::hash_detail

#endif
