#pragma once

#include <memory>
#include <string>

#include "hash/file_stream.h"
#include "hash/hash_algorithm.h"
#include "hash/stop_flag.h"
#include "platform/flush_group.h"
#include "platform/output_folder.h"

namespace pondmark {

// How a copy treats a file already under its name.
enum class TExistingCopy { Replace, Keep };

// Copies what is left to read of `from`, a regular file opened for it, into `folder` as `name`,
// and returns the digest of exactly the bytes copied, as the pages show digests (upper case; the
// zero-byte text for an empty file). The copy is open to its owner alone and has no name until it
// is complete: it is put on the disk, dropped from the system's cache, so that the next read of
// the copy reads what the disk holds, given the source's permission bits (less the umask, so never
// more than the source's) and only then its name. A sparse source's holes stay holes. Whatever
// fails (the source cannot be read or changes meanwhile, the copy cannot be created or written,
// the disk is full, something has the name and is to be kept) raises, naming the file, and leaves
// nothing under the copy's name; so does the stream's stop flag (EStopped). A link of the copy's
// name is replaced itself, never followed. With `flushes`, the copy is put on the disk together
// with the others being written beside it.
std::string CopyAndDigest(TFileStream& from, const std::shared_ptr<const platform::TOutputFolder>& folder,
                          const std::string& name, TExistingCopy existing, HashAlgorithm algorithm,
                          platform::TFlushGroup* flushes = nullptr);

// The digest of the copy `name` in `folder` as the disk holds it, in the same text; a link of
// that name is not followed. Raises what a file digest raises.
std::string CopyDigest(const platform::TOutputFolder& folder, const std::string& name, HashAlgorithm algorithm,
                       const TStopFlag* stop = nullptr);

} // namespace pondmark
