#pragma once

#include <cstdint>
#include <string>

#include "format/string_grid.h"
#include "hash/stop_flag.h"
#include "platform/locale_settings.h"
#include "runs/check/check_outcome.h"

namespace pondmark {

// The columns of the Verify page's grid; the fixed column holds the row's number in the list's
// order.
enum TVerifyColumn : int {
    kVerifyRowNumber = 0,
    kVerifyName = 1,
    kVerifyStatus = 2,
    kVerifyExpected = 3,
    kVerifyComputed = 4,
};

TStringGrid NewVerifyGrid();

struct TVerifyOptions {
    std::string List;
    // The folder the list's names are found below; empty: as pondmark-cli check finds them, from
    // the list's own folder.
    std::string Folder;
    // Looks for the files below that folder (the list's own, when none is given) that the list
    // does not name, as pondmark-cli check --audit does.
    bool Audit = false;
    int Jobs = 0; // threads; 0 for one per core
    platform::LocaleSettings Locale;
    // Raised, from any thread, to check no more: the rows told stay, and the rest is counted.
    TStopFlag* Stop = nullptr;
};

// A row of the grid: a file the list names, or one the audit found.
struct TVerifyRow {
    std::string Name;
    // As pondmark-cli check says it: "OK", "FAILED", "FAILED open or read", "MISSING", "NEW",
    // "NEW, copy of NAME", "MOVED from NAME", or why a line of the list was not read.
    std::string Status;
    std::string Expected;
    // The digest the file gave, or why it gave none.
    std::string Computed;
    bool Problem = false; // anything but OK
    std::uint64_t Bytes = 0;
};

// What a check came to.
struct TVerifyCounts {
    int Entries = 0; // the files the list names
    int Ok = 0;
    int Failed = 0;
    int Unreadable = 0; // files that could not be read, folders that could not be listed
    int Missing = 0;
    int New = 0; // copies among them
    int Moved = 0;
    int Malformed = 0; // lines of the list in no known form
    int Unchecked = 0; // listed files a stop left unchecked
    bool Stopped = false;
    // Of a check that was not stopped.
    TCheckOutcome Outcome = TCheckOutcome::AllWell;
};

// What the check tells, in its order: the files of the list in list order, then, of an audit,
// the files found and those missing.
class TVerifyView {
public:
    virtual ~TVerifyView() = default;
    // The list names `entries` files; told before any row.
    virtual void Counted(int entries) = 0;
    virtual void Row(const TVerifyRow& row) = 0;
    // The files of the list are checked; the walk for new and moved files begins.
    virtual void AuditStarted() = 0;
};

// Checks the files a list names, with the engine, the verdicts and the words of pondmark-cli
// check. The list is read once to count its files first: only a file is taken, never a pipe
// or a device, which could not be read twice or would be waited on. Raises, before any row,
// when the list cannot be read, or holds no line in a known form.
TVerifyCounts VerifyList(const TVerifyOptions& options, TVerifyView& view);

// `count` with its thousands grouped by ",", or by "." where that is the decimal separator.
std::string GroupedCount(int count, const std::string& decimalSeparator);

// "1,204 OK, 2 FAILED, 1 missing, 3 new": OK and FAILED always, the others when there are any,
// each count grouped as GroupedCount groups it.
std::string VerifyCountsText(const TVerifyCounts& counts, const std::string& decimalSeparator);

} // namespace pondmark
