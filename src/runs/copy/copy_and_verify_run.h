#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "format/string_grid.h"
#include "hash/stop_flag.h"
#include "platform/clock.h"
#include "platform/locale_settings.h"
#include "platform/output_folder.h"
#include "platform/writable_file.h"
#include "runs/copy/copy_error_list.h"
#include "runs/copy/copy_file_options.h"
#include "runs/copy/copy_rows.h"

namespace pondmark {

enum class TCopyRunMode {
    CopyAndVerify,
    ListFilesWithDates, // "Just LIST sub-directories and files"
    ListFolders,        // "Just LIST sub-directories"
};

// Copies are made this many at a time: a copy waits mostly for the disk, and disks take
// several requests at once far faster than one after the other.
inline constexpr int kCopiesAtOnce = 16;
// Copies are written this many, or this many bytes, at a time before they are put on the disk by
// one flush and read back: a flush costs about as much whatever it holds, often more than writing
// a small file. Each copy is held open, unnamed, until its flush, with its folder: where the
// process may hold few files open, the batches are smaller.
inline constexpr std::size_t kCopiesPerFlush = 256;
inline constexpr std::uint64_t kBytesPerFlush = 128ull << 20;

struct TCopyRunOptions {
    // As typed, chosen or given; the run searches it behind this system's long-path prefix, a
    // share without its two leading backslashes.
    std::string SourceDir;
    std::string DestinationDir; // as the user chose it; the run folder goes below it
    bool IgnoreSubdirectories = false;
    bool UseMask = false;
    std::string Mask;
    TCopyRunMode Mode = TCopyRunMode::CopyAndVerify;
    platform::LocalDateTime StartTime; // read before anything else, it names the run folder
    platform::LocaleSettings Locale;
    // The files in hand at once: each is copied and verified on a thread of its own.
    int FilesInHand = kCopiesAtOnce;
    // Once set, the copies in hand are given up at their next read and are not counted; none of
    // them gets a name, so a window that closes waits for no long copy and leaves no copy that
    // was not verified.
    const TStopFlag* Abandon = nullptr;
    // Called on the copy's own thread once a copy's bytes are written, before it is put on the
    // disk and named, with the path it is to have: tests change the folders here, as another
    // program could.
    std::function<void(const std::string& copy)> CopyWritten;
    // Called on the copy's own thread once a copy is on the disk, before it is read back: tests
    // change the copy here, as storage that fails would.
    std::function<void(const std::string& copy, platform::TReplacementFile& file)> CopyFlushed;
};

struct TCopyCounters {
    int Copied = 0; // both outcomes of a copy tried
    int CopyErrors = 0;
    int Mismatches = 0;
    int ZeroByteFiles = 0;
    int Duplicates = 0; // flat copies renamed
};

struct TCopyProgress {
    int FilesFound = 0;
    int FilesDone = 0;
    std::uint64_t BytesDone = 0;
    // FilesDone × 100 / FilesFound, rounded down, with "%".
    std::string PercentageText() const;
};

// A file's turn in copy-and-verify, as told when it is over.
struct TCopiedFile {
    int Row = 0; // its grid row; 0 when it has none (it did not match)
    std::string Source;
    std::string Destination;
    std::string SourceDigest;
    std::string DestinationDigest;
    bool Verified = false; // copied, and the copy's digest is the source's
};

// What the run tells the page, or the terminal, and asks of it, in the order of the run.
class TCopyRunView {
public:
    virtual ~TCopyRunView() = default;

    // Called for each file the search finds.
    virtual void Searching() = 0;
    // The "Proceed?" question; true for Yes.
    virtual bool Proceed(const std::string& question) = 0;
    // Confirmed: the grid is down to its title row.
    virtual void Started(const std::string& startText) = 0;
    virtual TCopyFileOptions FileOptions() = 0;
    virtual bool StopRequested() = 0;
    // A file taken to be copied, or the one whose result the run waits for, as shown (without its
    // prefix).
    virtual void CopyingFile(const std::string& shown) = 0;
    // Called now and then while a file is in hand.
    virtual void Waiting() = 0;
    // What went wrong with a file, and why.
    virtual void Problem(const std::string& message) = 0;
    virtual void ErrorListed(const std::string& line) = 0;
    virtual void FileCopied(const TCopiedFile& file, const TCopyProgress& progress) = 0;
    // A listing's row `row` is written.
    virtual void Listed(int row) = 0;
    // What a listing says when it is over.
    virtual void Message(const std::string& text) = 0;
};

struct TCopyRunOutcome {
    bool Proceeded = false;
    std::string StartText; // "dd/mm/yy hh:mm:ss"
    std::string SourceDir; // as the run held it
    std::string DestinationDir;
    std::string RunFolder;
    bool Stopped = false;
    TCopyCounters Counters;
    // In the order they arose; the error log's lines.
    TCopyErrorList ErrorList;
    // The error log's: it names the source's files, so it is open to nobody the source folder is
    // closed to.
    platform::TPermissions LogPermissions = 0600;
};

// The copy-and-verify run from the search to the last file: the confirmation, then one mode.
// Copy-and-verify copies every file found below the source into a folder "Pondmark_" and the
// start's stamp below the destination, with the digest of the bytes copied and the digest of the
// copy as the disk holds it; files that match get their row in `rows`, failures and mismatches
// go to the error list. A source that cannot be read, is no longer a regular file, or a folder
// that cannot be listed are told there too, and the run goes on. Each source is opened once,
// through its folder, which is reached from the source down as the search found it.
//
// Copies are written a batch at a time without a name; then each is put on the disk, read back
// from it and, only when it matches, named. Once a batch's names are on the disk too, its files
// are told, in the order of the search: every copy the run leaves under a name is told as
// verified, or in the error list. A stop request lets the files in hand finish, the batch
// written so far among them; giving up (Abandon) leaves the copies in hand without a name.
TCopyRunOutcome ProcessDir(const TCopyRunOptions& options, TCopyRows& rows, TCopyRunView& view);
// The same, the rows in the results window's grid.
TCopyRunOutcome ProcessDir(const TCopyRunOptions& options, TStringGrid& grid, TCopyRunView& view);

// The "Proceed?" question for a search that found `files` files.
std::string ProceedQuestion(int files, const std::string& startText);

} // namespace pondmark
