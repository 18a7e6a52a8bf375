/*
 * Tests SHA-1 on a message that fits one block and on a 56-byte one whose padding needs a second.
 */
#include "hash/sha1/dcp_sha1.h"

namespace pondmark {

bool TDCP_sha1::SelfCheck() const {
    TDCP_sha1 first, second;
    return DigestEquals(first, "abc", "A9993E364706816ABA3E25717850C26C9CD0D89D") &&
           DigestEquals(second, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                        "84983E441C3BD26EBAAE4AA1F95129E5E54670F1");
}

} // namespace pondmark
