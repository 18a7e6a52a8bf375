#pragma once

#include <string>
#include <string_view>

#include "platform/file_errors.h"
#include "platform/file_facts.h"
#include "platform/file_location.h"

namespace pondmark {

// Whether a digest reads a file of `kind` that `origin` chose. A regular file is always read. A
// block device is read whole when the user or a list names it, never when a walk finds one: a
// link to a disk, which anyone may plant, would have a walk read the disk for hours. A pipe is
// read to its end only when the user names it: the writer of one that a list or a walk meets may
// never come. A socket or a device of characters has no end to read to and is never read.
bool DigestReads(platform::TFileOrigin origin, platform::TFileKind kind);

// What a walk leaves unread, links followed: every file whose kind a walk's digest does not read.
// It gets the kind in place of a digest, and takes no part in a verdict.
bool IsSkippedByWalks(platform::TFileKind kind);

// "not a regular file (FIFO)", and the like for the other kinds: what a folder run shows for a
// file it does not open.
std::string NotRegularFileText(platform::TFileKind kind);

// How a terminal names a file that a walk skipped: "skipped, not a regular file (FIFO): NAME".
std::string SkippedFileMessage(platform::TFileKind kind, std::string_view name);

// A file that a digest does not read, refused once it is open, before a byte is read: "Unable to
// digest", the name in double quotes and what the file is.
class ENotRegularFile : public EInOutError {
public:
    ENotRegularFile(const TNameInMessage& name, platform::TFileKind kind);
    platform::TFileKind Kind;
};

} // namespace pondmark
