#include "runs/check/list_verify.h"

#include <optional>
#include <unordered_map>
#include <vector>

#include "format/digest_text.h"
#include "format/line_escape.h"
#include "hash/file_digest.h"
#include "platform/file_errors.h"
#include "platform/path_text.h"
#include "runs/check/digest_list_reader.h"
#include "runs/check/list_audit.h"
#include "runs/check/list_check.h"
#include "runs/check/opened_list.h"

namespace pondmark {
namespace {

// What a list read by the window has for standard input: nothing. A list named "-" is no file
// and is refused before it is read.
class TNoInput final : public TStream {
public:
    std::size_t Read(std::span<std::uint8_t>) override { return 0; }
};

// The files the list names. Raises when it cannot be read, is no file, or names none.
int CountEntries(const std::string& list) {
    TNoInput none;
    const TOpenedList opened = OpenDigestList(list, none);
    if (!opened.File.Known())
        throw EInOutError(0, "\"" + ShortenedForMessage(list) + "\" is no list: a list is read from a file");
    TDigestListReader reader(*opened.Stream, std::nullopt);
    int entries = 0;
    while (const std::optional<TListLine> line = reader.Next())
        entries += line->Kind == TListLine::Entry ? 1 : 0;
    if (entries == 0)
        throw EInOutError(0, ShortenedForMessage(list) + ": no properly formatted checksum lines found");
    return entries;
}

std::string ExpectedText(const TListedDigest& listed) {
    return listed.Digest.empty() ? UpperCaseAscii(kZeroByteFileDigest) : listed.Digest;
}

TVerifyRow RowOf(const TCheckedFile& file) {
    TVerifyRow row;
    row.Problem = file.Verdict != TCheckedFile::Matched;
    if (file.Verdict == TCheckedFile::TooLong) {
        row.Status = "line " + std::to_string(file.Line) + " is longer than " + std::to_string(kLongestListLine >> 20) +
                     " MiB and is not read";
        return row;
    }
    row.Name = file.Listed.Name;
    row.Expected = ExpectedText(file.Listed);
    row.Computed = file.Computed;
    row.Bytes = file.Bytes;
    switch (file.Verdict) {
    case TCheckedFile::Matched:
        row.Status = "OK";
        // A line that says the file is empty gives no digest to compute.
        if (row.Computed.empty())
            row.Computed = row.Expected;
        break;
    case TCheckedFile::Mismatched:
        row.Status = "FAILED";
        break;
    case TCheckedFile::Gone:
        row.Status = "MISSING";
        break;
    default:
        row.Status = "FAILED open or read";
        row.Computed = file.Why;
        break;
    }
    return row;
}

// The files gone from where the list names them, in list order, while the audit looks for them.
class TGoneFiles {
public:
    void Add(const TListedDigest& listed) {
        byName_.emplace(listed.Name, files_.size());
        files_.push_back({listed.Name, ExpectedText(listed), false});
    }
    const std::string& ExpectedOf(const std::string& name) const { return files_.at(byName_.at(name)).Expected; }
    void Moved(const std::string& name) { files_.at(byName_.at(name)).Moved = true; }
    // Those not found elsewhere, in list order.
    template <typename Tell> int TellMissing(Tell tell) const {
        int missing = 0;
        for (const TGone& gone : files_)
            if (!gone.Moved) {
                ++missing;
                tell(TVerifyRow{gone.Name, "MISSING", gone.Expected, {}, true, 0});
            }
        return missing;
    }

private:
    struct TGone {
        std::string Name;
        std::string Expected;
        bool Moved = false;
    };
    std::vector<TGone> files_;
    std::unordered_map<std::string, std::size_t> byName_;
};

TVerifyRow RowOf(const TAuditedFile& file, TGoneFiles& gone) {
    TVerifyRow row{file.Name, {}, {}, file.Why, true, 0};
    switch (file.Verdict) {
    case TAuditedFile::New:
        row.Status = "NEW";
        break;
    case TAuditedFile::Copy:
        row.Status = "NEW, copy of " + file.Listed;
        break;
    case TAuditedFile::Moved:
        row.Status = "MOVED from " + file.Listed;
        row.Expected = gone.ExpectedOf(file.Listed);
        row.Computed = row.Expected;
        gone.Moved(file.Listed);
        break;
    case TAuditedFile::Missing:
        row.Status = "MISSING";
        row.Expected = gone.ExpectedOf(file.Name);
        break;
    case TAuditedFile::FolderNotListed:
        row.Status = "FAILED open or read";
        break;
    }
    return row;
}

} // namespace

TStringGrid NewVerifyGrid() {
    TStringGrid grid({{"Name"}, {"Status"}, {"Expected"}, {"Computed"}});
    // The title row holds the titles too, so that a page of the grid's cells has its header.
    grid.SetCell(kVerifyRowNumber, 0, "#");
    for (int col = kVerifyName; col < grid.ColCount(); ++col)
        grid.SetCell(col, 0, grid.Column(col).Title);
    return grid;
}

TVerifyCounts VerifyList(const TVerifyOptions& options, TVerifyView& view) {
    const int entries = CountEntries(options.List);
    view.Counted(entries);
    const auto stopped = [&options] { return options.Stop != nullptr && *options.Stop; };
    // An audit looks below the folder the names are found in, as --audit DIR checks below DIR.
    std::string root = options.Folder;
    if (root.empty() && options.Audit) {
        root = platform::TextOfPath(platform::PathOfText(options.List).parent_path());
        if (root.empty())
            root = ".";
    }
    TListCheckOptions checking;
    checking.Jobs = options.Jobs;
    checking.Root = root;
    // A file that is not there is missing, whether or not the tree is searched for it.
    checking.TellsGone = true;
    checking.Locale = options.Locale;
    checking.Stop = options.Stop;
    const TListCheck check(checking);
    std::optional<TListAudit> audit;
    if (options.Audit)
        audit.emplace();
    TGoneFiles gone;
    TNoInput none;
    int told = 0;
    const TListCounts checked = check.Check(options.List, none, [&](const TCheckedFile& file) {
        told += file.Verdict == TCheckedFile::TooLong ? 0 : 1;
        if (audit)
            audit->Checked(file);
        // Of an audit, the files gone are told once it has looked for them.
        if (audit && file.Verdict == TCheckedFile::Gone)
            gone.Add(file.Listed);
        else
            view.Row(RowOf(file));
    });

    TVerifyCounts counts;
    counts.Ok = checked.Verified;
    counts.Failed = checked.Mismatched;
    counts.Unreadable = checked.Unreadable;
    counts.Malformed = checked.Malformed;
    // A stopped check reads no more of the list: its count, made first, tells what is left.
    const bool stopRaised = stopped();
    counts.Entries = stopRaised ? entries : checked.Entries;
    counts.Unchecked = counts.Entries - told;
    // A stop that came once every file was told stopped nothing but the audit.
    counts.Stopped = stopRaised && (audit || counts.Unchecked > 0);
    counts.Outcome = OutcomeOf(checked, false, false);
    if (!audit) {
        counts.Missing = checked.Gone;
        return counts;
    }
    const auto tell = [&view](const TVerifyRow& row) { view.Row(row); };
    if (!counts.Stopped) {
        audit->ListRead(checked.ListFile);
        view.AuditStarted();
        const TAuditCounts audited = audit->Walk(
            root, options.Jobs,
            [&](const TAuditedFile& file) {
                counts.Unreadable += file.Verdict == TAuditedFile::FolderNotListed ? 1 : 0;
                tell(RowOf(file, gone));
            },
            options.Stop);
        counts.New = audited.New;
        counts.Moved = audited.Moved;
        counts.Missing = audited.Missing;
        counts.Stopped = audited.Stopped;
        counts.Outcome = Worse(counts.Outcome, OutcomeOf(audited));
        if (!audited.Stopped)
            return counts;
    }
    // Stopped: the files gone and not found yet are missing from where the list names them.
    counts.Missing = gone.TellMissing(tell);
    return counts;
}

std::string GroupedCount(int count, const std::string& decimalSeparator) {
    const char separator = decimalSeparator == "," ? '.' : ',';
    std::string digits = std::to_string(count);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), 1, separator);
    return digits;
}

std::string VerifyCountsText(const TVerifyCounts& counts, const std::string& decimalSeparator) {
    const auto grouped = [&decimalSeparator](int count) { return GroupedCount(count, decimalSeparator); };
    std::string text = grouped(counts.Ok) + " OK, " + grouped(counts.Failed) + " FAILED";
    const std::pair<int, const char*> others[] = {
        {counts.Unreadable, " unreadable"},
        {counts.Missing, " missing"},
        {counts.Moved, " moved"},
        {counts.New, " new"},
        {counts.Malformed, " improperly formatted"},
        {counts.Unchecked, " not checked"},
    };
    for (const auto& [count, what] : others)
        if (count > 0)
            text += ", " + grouped(count) + what;
    return text;
}

} // namespace pondmark
