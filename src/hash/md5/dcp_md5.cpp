/*
 * Checks MD5 against two known digests, using local objects so that this one's running state stays
 * untouched.
 */
#include "hash/md5/dcp_md5.h"

namespace pondmark {

bool TDCP_md5::SelfCheck() const {
    TDCP_md5 first, second;
    return DigestEquals(first, "abc", "900150983CD24FB0D6963F7D28E17F72") &&
           DigestEquals(second, "abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B");
}

} // namespace pondmark
