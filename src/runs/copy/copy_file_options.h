#pragma once

#include "hash/hash_algorithm.h"

namespace pondmark {

// What the page's boxes say when a file's turn comes; they are read afresh for every file.
struct TCopyFileOptions {
    bool Flat = false; // "Don't rebuild path?"
    bool UncMode = false;
    HashAlgorithm Algorithm = HashAlgorithm::SHA1; // both digests of a file use it
};

} // namespace pondmark
