/*
 * Tests SHA-512 on a three-byte message and on a 112-byte one. With a marker byte and a 16-byte
 * length the latter comes to 129 bytes, one more than a block, so padding across two blocks is
 * tested too.
 */
#include "hash/sha512/dcp_sha512.h"

namespace pondmark {

bool TDCP_sha512::SelfCheck() const {
    TDCP_sha512 first, second;
    return DigestEquals(first, "abc",
                        "DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A"
                        "2192992A274FC1A836BA3C23A3FEEBBD454D4423643CE80E2A9AC94FA54CA49F") &&
           DigestEquals(
               second,
               "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrs"
               "mnopqrstnopqrstu",
               "8E959B75DAE313DA8CF4F72814FC143F8F7779C6EB9F7FA17299AEADB6889018"
               "501D289E4900F7E4331B99DEC4B5433AC7D329EEB6DD26545E96E55B874BE909");
}

} // namespace pondmark
