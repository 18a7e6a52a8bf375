/*
 * Tests SHA-256 on a three-byte message and on a 56-byte one, whose padding and length no longer
 * fit the first block.
 */
#include "hash/sha256/dcp_sha256.h"

namespace pondmark {

bool TDCP_sha256::SelfCheck() const {
    TDCP_sha256 first, second;
    return DigestEquals(first, "abc", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD") &&
           DigestEquals(second, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                        "248D6A61D20638B8E5C026930C3E6039A33CE45964FF2167F6ECEDD419DB06C1");
}

} // namespace pondmark
