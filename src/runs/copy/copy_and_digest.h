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
// NameCopy. A sparse source's holes stay holes. Whatever fails (the source cannot be read or
// changes meanwhile, the copy cannot be created or written, the disk is full) raises, naming the
// file, and leaves nothing; so does the stream's stop flag (EStopped). With `flushes`, the copy is
// noted as written, for the group's next flush.
TWrittenCopy WriteCopy(TFileStream& from, const std::shared_ptr<const platform::TOutputFolder>& folder,
                       const std::string& name, HashAlgorithm algorithm, platform::TFlushGroup* flushes = nullptr);

// Puts a written copy on the disk (with `flushes`, by the first flush of the group that covers
// it: copies written one after the other share it), drops it from the system's cache, so that it
// is read back from the disk, reads it back through its own handle and returns the digest of what
// it reads, in the text of TWrittenCopy::Digest. The copy keeps no name meanwhile. `flushed`, when
// given, is called between the flush and the read back. Whatever fails (the flush, the read)
// raises, naming the file; so does `stop` (EStopped).
std::string ReadBackDigest(TWrittenCopy& copy, platform::TFlushGroup* flushes = nullptr,
                           const TStopFlag* stop = nullptr,
                           const std::function<void(platform::TReplacementFile&)>& flushed = {});

// Gives a copy read back and found to match the source's permission bits (less the umask, so never
// more than the source's) and then its name. A link of that name is replaced itself, never
// followed. The name itself is not yet on the disk: the caller flushes the folder, or the whole
// file system, once for many copies (TFlushGroup::FlushNames). Raises, naming the file, when the
// name cannot be given (something has it and is to be kept), leaving nothing under it.
void NameCopy(TWrittenCopy& copy, TExistingCopy existing);

} // namespace pondmark
