#pragma once

#include <string>

#include "hash/hash_algorithm.h"
#include "hash/stop_flag.h"

namespace pondmark {

// How a copy treats a file already under its name.
enum class TExistingCopy { Replace, Keep };

// Copies the content of the file `source` to `target` and returns the digest of exactly the
// bytes copied, as the pages show digests (upper case; the zero-byte text for an empty file).
// The bytes go to a new file beside the target, which is put on the disk, dropped from the
// system's cache, so that the next read of the copy reads what the disk holds, and only then
// given the target's name. Whatever fails (the source cannot be read or changes meanwhile, the
// target cannot be created or written, the disk is full, a file is there and is to be kept)
// raises, naming the file, and leaves nothing under the target's name; so does a set `stop`
// (EStopped).
std::string CopyAndDigest(const std::string& source, const std::string& target, TExistingCopy existing,
                          HashAlgorithm algorithm, const TStopFlag* stop = nullptr);

} // namespace pondmark
