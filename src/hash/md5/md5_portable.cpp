/*
 * Folds 64-byte blocks into the four MD5 chaining words in portable code. Md5CompressPortable
 * works on local copies of the words, runs four rounds of sixteen steps on each block, one mixing
 * function to a round, and stores the words once after the last block. Padding and the message
 * length are not handled here, so the caller passes whole blocks only.
 */
#include <bit>

#include "hash/byte_order.h"
#include "hash/md5/md5_compress.h"

namespace pondmark::hash_detail {
namespace {

using std::rotl;

// G is written with + instead of | : its two terms never share a bit, and the additions can
// start before both terms are known.
inline std::uint32_t F(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    // Takes y's bit where x has a 1 and z's bit where it has a 0, without needing ~x. With x =
    // 1100, y = 1010 and z = 0110, y ^ z is 1100, the mask leaves 1100, and the last xor gives
    // 1010.
    return z ^ (x & (y ^ z));
}
inline std::uint32_t G(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    // Here z does the choosing: x's bit where z has a 1, y's bit where it has a 0.
    return (x & z) + (y & ~z);
}
inline std::uint32_t H(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return x ^ y ^ z;
}
inline std::uint32_t I(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return y ^ (x | ~z);
}

// The mixing function is a template argument, so each round's steps know it at compile time and it
// can be inlined instead of called through a pointer.
template <std::uint32_t (*f)(std::uint32_t, std::uint32_t, std::uint32_t)>
[[gnu::always_inline]] inline void Step(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                                        std::uint32_t word, std::uint32_t constant, int shift) {
    // The additions rely on unsigned arithmetic wrapping modulo 2^32, as MD5 defines them. Only a
    // changes; the other three words are read.
    a = b + rotl(a + f(b, c, d) + word + constant, shift);
}

} // namespace

void Md5CompressPortable(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (; count > 0; --count, blocks += 64) {
        std::uint32_t x[16];
        // MD5 reads its words little-endian whatever the CPU's own order: bytes 01 02 03 04 become
        // 0x04030201.
        for (int i = 0; i < 16; ++i)
            x[i] = LoadLittleEndian<std::uint32_t>(blocks + 4 * i);
        const std::uint32_t a0 = a, b0 = b, c0 = c, d0 = d;

        // The arguments rotate instead of the values: steps write a, d, c and b in turn, and after
        // four of them the roles are back where they began. Each step uses the word the one before
        // it wrote, so their order is fixed. This round takes the message words in order.
        Step<F>(a, b, c, d, x[0], 0xd76aa478, 7);
        Step<F>(d, a, b, c, x[1], 0xe8c7b756, 12);
        Step<F>(c, d, a, b, x[2], 0x242070db, 17);
        Step<F>(b, c, d, a, x[3], 0xc1bdceee, 22);
        Step<F>(a, b, c, d, x[4], 0xf57c0faf, 7);
        Step<F>(d, a, b, c, x[5], 0x4787c62a, 12);
        Step<F>(c, d, a, b, x[6], 0xa8304613, 17);
        Step<F>(b, c, d, a, x[7], 0xfd469501, 22);
        Step<F>(a, b, c, d, x[8], 0x698098d8, 7);
        Step<F>(d, a, b, c, x[9], 0x8b44f7af, 12);
        Step<F>(c, d, a, b, x[10], 0xffff5bb1, 17);
        Step<F>(b, c, d, a, x[11], 0x895cd7be, 22);
        Step<F>(a, b, c, d, x[12], 0x6b901122, 7);
        Step<F>(d, a, b, c, x[13], 0xfd987193, 12);
        Step<F>(c, d, a, b, x[14], 0xa679438e, 17);
        Step<F>(b, c, d, a, x[15], 0x49b40821, 22);

        // The word index starts at 1 and grows by 5 modulo 16: 1, 6, 11, then 16 becomes 0.
        Step<G>(a, b, c, d, x[1], 0xf61e2562, 5);
        Step<G>(d, a, b, c, x[6], 0xc040b340, 9);
        Step<G>(c, d, a, b, x[11], 0x265e5a51, 14);
        Step<G>(b, c, d, a, x[0], 0xe9b6c7aa, 20);
        Step<G>(a, b, c, d, x[5], 0xd62f105d, 5);
        Step<G>(d, a, b, c, x[10], 0x02441453, 9);
        Step<G>(c, d, a, b, x[15], 0xd8a1e681, 14);
        Step<G>(b, c, d, a, x[4], 0xe7d3fbc8, 20);
        Step<G>(a, b, c, d, x[9], 0x21e1cde6, 5);
        Step<G>(d, a, b, c, x[14], 0xc33707d6, 9);
        Step<G>(c, d, a, b, x[3], 0xf4d50d87, 14);
        Step<G>(b, c, d, a, x[8], 0x455a14ed, 20);
        Step<G>(a, b, c, d, x[13], 0xa9e3e905, 5);
        Step<G>(d, a, b, c, x[2], 0xfcefa3f8, 9);
        Step<G>(c, d, a, b, x[7], 0x676f02d9, 14);
        Step<G>(b, c, d, a, x[12], 0x8d2a4c8a, 20);

        // The word index starts at 5 and grows by 3 modulo 16: 5, 8, 11, 14, then 17 becomes 1.
        Step<H>(a, b, c, d, x[5], 0xfffa3942, 4);
        Step<H>(d, a, b, c, x[8], 0x8771f681, 11);
        Step<H>(c, d, a, b, x[11], 0x6d9d6122, 16);
        Step<H>(b, c, d, a, x[14], 0xfde5380c, 23);
        Step<H>(a, b, c, d, x[1], 0xa4beea44, 4);
        Step<H>(d, a, b, c, x[4], 0x4bdecfa9, 11);
        Step<H>(c, d, a, b, x[7], 0xf6bb4b60, 16);
        Step<H>(b, c, d, a, x[10], 0xbebfbc70, 23);
        Step<H>(a, b, c, d, x[13], 0x289b7ec6, 4);
        Step<H>(d, a, b, c, x[0], 0xeaa127fa, 11);
        Step<H>(c, d, a, b, x[3], 0xd4ef3085, 16);
        Step<H>(b, c, d, a, x[6], 0x04881d05, 23);
        Step<H>(a, b, c, d, x[9], 0xd9d4d039, 4);
        Step<H>(d, a, b, c, x[12], 0xe6db99e5, 11);
        Step<H>(c, d, a, b, x[15], 0x1fa27cf8, 16);
        Step<H>(b, c, d, a, x[2], 0xc4ac5665, 23);

        // The word index starts at 0 and grows by 7 modulo 16: 0, 7, 14, then 21 becomes 5.
        Step<I>(a, b, c, d, x[0], 0xf4292244, 6);
        Step<I>(d, a, b, c, x[7], 0x432aff97, 10);
        Step<I>(c, d, a, b, x[14], 0xab9423a7, 15);
        Step<I>(b, c, d, a, x[5], 0xfc93a039, 21);
        Step<I>(a, b, c, d, x[12], 0x655b59c3, 6);
        Step<I>(d, a, b, c, x[3], 0x8f0ccc92, 10);
        Step<I>(c, d, a, b, x[10], 0xffeff47d, 15);
        Step<I>(b, c, d, a, x[1], 0x85845dd1, 21);
        Step<I>(a, b, c, d, x[8], 0x6fa87e4f, 6);
        Step<I>(d, a, b, c, x[15], 0xfe2ce6e0, 10);
        Step<I>(c, d, a, b, x[6], 0xa3014314, 15);
        Step<I>(b, c, d, a, x[13], 0x4e0811a1, 21);
        Step<I>(a, b, c, d, x[4], 0xf7537e82, 6);
        Step<I>(d, a, b, c, x[11], 0xbd3af235, 10);
        Step<I>(c, d, a, b, x[2], 0x2ad7d2bb, 15);
        Step<I>(b, c, d, a, x[9], 0xeb86d391, 21);

        // Each step can be undone by someone who knows the block; adding the words from before the
        // block is what keeps the whole from being run backwards. The sums are the next block's
        // starting words.
        a += a0;
        b += b0;
        c += c0;
        d += d0;
    }
    // With a count of 0 the loop is passed over and the state is stored back unchanged.
    state[0] = a;
    state[1] = b;
    state[2] = c;
    state[3] = d;
}

} // namespace pondmark::hash_detail
