#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "hash/file_stream.h"
#include "hash/hash_algorithm.h"
#include "hash/stop_flag.h"
#include "platform/output_folder.h"
#include "platform/writable_file.h"

namespace pondmark {

// How a copy treats a file already under its name.
enum class TExistingCopy { Replace, Keep };

// A copy whose bytes are all written, not yet on the disk and without a name.
struct TWrittenCopy {
    platform::TReplacementFile File;
    std::filesystem::path Target; // the path it is to have, for messages
    std::string Digest;           // of the bytes copied
    HashAlgorithm Algorithm;      // the digest's
};

// Copies what is left to read of `from`, a regular file opened for it, into `folder` as `name`,
// with the digest of exactly the bytes copied, as the pages show digests (upper case; the
// zero-byte text for an empty file). The copy is open to its owner alone and has no name until
// VerifyAndName. A sparse source's holes stay holes. Whatever fails (the source cannot be read or
// changes meanwhile, the copy cannot be created or written, the disk is full) raises, naming the
// file, and leaves nothing; so does the stream's stop flag (EStopped). With `flushes`, the copy is
// noted as written, for the group's next flush.
TWrittenCopy WriteCopy(TFileStream& from, const std::shared_ptr<const platform::TOutputFolder>& folder,
                       const std::string& name, HashAlgorithm algorithm, platform::TFlushGroup* flushes = nullptr);

// What a copy put on the disk and read back was found to hold.
struct TCheckedCopy {
    std::string Digest; // of what was read back, in the text of TWrittenCopy::Digest
    bool Named = false; // it matched, and has its name
};

// Puts a written copy on the disk (with `flushes`, by the first flush of the group that covers
// it: copies written one after the other share it), drops it from the system's cache, so that it
// is read back from the disk, reads it back through its own handle and digests what it reads.
// Only a copy whose digest is the one its bytes were written with gets the source's permission
// bits (less the umask, so never more than the source's) and then its name; one that differs
// stays without a name and is gone when `copy` goes. The name itself is not yet on the disk: the
// caller flushes the folder, or the whole file system, once for many copies
// (TFlushGroup::FlushNames). A link of that name is replaced itself, never followed. `flushed`,
// when given, is called between the flush and the read back. Whatever fails (the flush, the read,
// the disk is full, something has the name and is to be kept) raises, naming the file, and leaves
// nothing under the copy's name; so does `stop` (EStopped).
TCheckedCopy VerifyAndName(TWrittenCopy& copy, TExistingCopy existing, platform::TFlushGroup* flushes = nullptr,
                           const TStopFlag* stop = nullptr,
                           const std::function<void(platform::TReplacementFile&)>& flushed = {});

} // namespace pondmark
