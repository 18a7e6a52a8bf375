/*
 * Checks the files a digest list names against its digests and sizes, several at once, and tells
 * the outcomes in list order. Check reads the lines, finds the place of each entry and hands it to
 * a TOrderedWork as a shared TEntry. CheckEntry then fills that entry or raises, and the tell
 * lambda turns either outcome into a TCheckedFile, counts it and passes it on. The counts are
 * complete only once the work has finished, and a raised stop leaves the remaining entries untold.
 */
#include "runs/check/list_check.h"

#include <algorithm>
#include <memory>
#include <tuple>

#include "format/date_time_text.h"
#include "format/digest_text.h"
#include "format/line_escape.h"
#include "hash/file_digest.h"
#include "hash/file_kinds.h"
#include "platform/file_errors.h"
#include "platform/file_times.h"
#include "runs/check/digest_list_reader.h"
#include "runs/check/listed_place.h"
#include "runs/check/opened_list.h"
#include "runs/files/expected_file_hash.h"
#include "runs/work/ordered_work.h"

namespace pondmark {
namespace {

// 100-nanosecond intervals from 1601, where the system's file times count from, to 1970.
constexpr std::uint64_t kIntervalsBefore1970 = 116444736000000000;

// Works for moments before 1970 too: one second before is -10000000 intervals, which wraps as an
// unsigned number and wraps back in the sum, giving 116444735990000000.
std::optional<platform::LocalDateTime> LocalMomentOf(std::int64_t nanoseconds) {
    return platform::FileTimeToDTime(static_cast<platform::FileTime>(nanoseconds / 100) + kIntervalsBefore1970);
}

// Compares from the year down to the millisecond; equal moments are not earlier.
bool IsEarlier(const platform::LocalDateTime& a, const platform::LocalDateTime& b) {
    return std::tie(a.Year, a.Month, a.Day, a.Hour, a.Minute, a.Second, a.Millisecond) <
           std::tie(b.Year, b.Month, b.Day, b.Hour, b.Minute, b.Second, b.Millisecond);
}

// When the list was made: as a FileS CSV log says, or else when the list's file was last written.
std::optional<platform::LocalDateTime> ListMade(const TOpenedList& list, const std::string& recorded,
                                                const platform::LocaleSettings& locale) {
    if (std::optional<platform::LocalDateTime> said = ReadShortDateLongTime(recorded, locale))
        return said;
    return list.ModifiedNanoseconds ? LocalMomentOf(*list.ModifiedNanoseconds) : std::nullopt;
}

// One listed file while it is in hand: the work's threads fill Matched and File.
struct TEntry {
    TListedDigest Listed;
    TListedPlace Place;
    std::size_t Line = 0;
    // Stays false when CheckEntry raises; tell then replaces the verdict by Unreadable or Gone.
    bool Matched = false;
    platform::FileIdentity File;
    // Stays empty, as Bytes stays 0, for a line without an algorithm, since no digest is made for
    // it.
    std::string Computed;
    std::uint64_t Bytes = 0;
};

// Whether the file is what the list says it is; raises when it cannot be read or is refused.
void CheckEntry(TEntry& entry, const std::string& root, const TStopFlag& stop) {
    const TListedPlace& place = entry.Place;
    const std::optional<HashAlgorithm>& algorithm = entry.Listed.Algorithm;
    // Comes before anything is opened, so that a name leading out of the root is never read.
    if (place.OutsideRoot)
        throw EInOutError(0, "\"" + ShortenedForMessage(entry.Listed.Name) + "\" leads outside the root \"" + root +
                                 "\" and is not read");
    // Without a folder there is no location to read from, so the error kept in Barred is what gets
    // reported.
    if (!place.Folder && !algorithm)
        throw ReadErrorOf(place.Shown, place.Barred);
    if (!place.Folder)
        RaiseOpenError(platform::TFileLocation(place.Shown), *algorithm, place.Barred);
    const platform::TFileLocation location = place.Location();
    // Refused unopened, as what a list names is (see DigestReads): a pipe without a writer would
    // be waited on for good.
    if (place.Facts && !DigestReads(location.Origin(), place.Facts->Kind))
        throw ENotRegularFile(place.Shown, place.Facts->Kind);
    // A line without an algorithm matches only a file known to be empty. The facts are taken
    // afresh here and the kind is tested again, because those in Place date from when the line was
    // read, or may be absent.
    if (!algorithm) {
        std::error_code error;
        const std::optional<platform::TFileFacts> facts = platform::FileFactsOf(location, error);
        if (!facts)
            throw ReadErrorOf(place.Shown, error);
        if (!DigestReads(location.Origin(), facts->Kind))
            throw ENotRegularFile(place.Shown, facts->Kind);
        entry.Matched = platform::IsKnownEmptyFile(*facts);
        entry.File = facts->Identity;
        return;
    }
    // One read of the file gives every digest the list gives of it; a size it gives is checked too.
    const std::vector<TFurtherDigest>& further = entry.Listed.FurtherDigests;
    // Every algorithm that matches() is asked for below has to be added here first.
    THashAlgorithms algorithms(*algorithm);
    for (const TFurtherDigest& digest : further)
        algorithms.Add(digest.Algorithm);
    const TFileDigest digest = FileDigests(location, algorithms, &stop);
    entry.File = digest.File;
    entry.Computed = UpperCaseAscii(digest.Text);
    entry.Bytes = digest.Bytes;
    // Dereferences the digest found without testing for the end, which holds only because each
    // algorithm asked for was part of the read. An expected digest that cannot be compared counts
    // as no match.
    const auto matches = [&](HashAlgorithm of, const std::string& expected) {
        const auto made = std::find_if(digest.Digests.begin(), digest.Digests.end(),
                                       [of](const TAlgorithmDigest& one) { return one.Algorithm == of; });
        return ExpectedFileHashMatches(expected, made->Text, of).value_or(false);
    };
    // Size, main digest and further digests must all agree. A list that says 5 bytes for a file of
    // 6 is a mismatch before any digest is compared. Without further digests, all_of is true.
    entry.Matched = (!entry.Listed.Size || digest.Bytes == *entry.Listed.Size) &&
                    matches(*algorithm, entry.Listed.Digest) &&
                    std::all_of(further.begin(), further.end(),
                                [&](const TFurtherDigest& listed) { return matches(listed.Algorithm, listed.Digest); });
}

} // namespace

// With no root given, root_ stays null and Check falls back on each list's own folder. Otherwise
// the folder is opened once and shared by every Check.
TListCheck::TListCheck(TListCheckOptions options) : options_(std::move(options)) {
    if (options_.Root.empty())
        return;
    std::error_code error;
    root_ = platform::TOpenFolder::Open(options_.Root, error, platform::TFolderUse::Reach);
    if (!root_)
        throw std::runtime_error("\"" + options_.Root + "\" is not a folder: " + error.message());
}

TListCounts TListCheck::Check(const std::string& list, TStream& standardInput,
                              const std::function<void(const TCheckedFile&)>& checked) const {
    const TOpenedList opened = OpenDigestList(list, standardInput);
    TListCounts counts;
    counts.ListFile = opened.File;
    TListedPlaces places = root_ ? TListedPlaces(root_, options_.Root) : TListedPlaces(opened.Folder);
    TDigestListReader reader(*opened.Stream, options_.Algorithm);
    // Read ahead of the loop, which begins with this line instead of fetching another.
    std::optional<TListLine> line = reader.Next();
    const std::optional<platform::LocalDateTime> made = ListMade(opened, reader.Made(), options_.Locale);

    TWorkShape shape;
    shape.Threads = options_.Jobs > 0 ? options_.Jobs : AutomaticThreads();
    shape.Stop = options_.Stop;
    TOrderedWork work(shape);
    const TOrderedWork::TWaiting waiting = [this](const std::string&) {
        if (options_.Waiting)
            options_.Waiting();
    };
    const auto stopped = [this] { return options_.Stop != nullptr && *options_.Stop; };
    // Returns false once a stop is raised and true otherwise, also for a missing file that is left
    // out. It moves the name and digests out of the entry, so it may run only once for each entry.
    const auto tell = [&](const std::shared_ptr<TEntry>& entry, std::exception_ptr error) {
        // A file a stop cut short is not told as unreadable.
        if (stopped())
            return false;
        TCheckedFile told;
        told.Listed = std::move(entry->Listed);
        told.Verdict = entry->Matched ? TCheckedFile::Matched : TCheckedFile::Mismatched;
        told.Line = entry->Line;
        told.Computed = std::move(entry->Computed);
        told.Bytes = entry->Bytes;
        const std::optional<platform::TFileFacts>& facts = entry->Place.Facts;
        // Prefers the identity seen while reading. If the check failed before that, the one from
        // the lookup still tells which file was meant.
        told.File = entry->File.Known() || !facts ? entry->File : facts->Identity;
        if (error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& unreadable) {
                told.Verdict = TCheckedFile::Unreadable;
                told.Why = unreadable.what();
            }
            // Looked at only after an error, so a file that was read is not taken for gone.
            // IgnoreMissing wins over TellsGone, and a file left out this way adds to no verdict's
            // count, though Entries has already counted it.
            const bool gone = entry->Place.Gone();
            if (options_.IgnoreMissing && gone)
                return true;
            if (options_.TellsGone && gone)
                told.Verdict = TCheckedFile::Gone;
        }
        // Needs both dates. With a list made at 12:00, a mismatched file last modified at 11:00 is
        // flagged, while one modified at 12:00 exactly is not.
        if (told.Verdict == TCheckedFile::Mismatched && made && facts)
            if (const std::optional<platform::LocalDateTime> modified = LocalMomentOf(facts->ModifiedNanoseconds))
                told.ChangedBeforeList = IsEarlier(*modified, *made);
        // Set only while still empty, so the first such mismatch in list order decides.
        if (told.Verdict == TCheckedFile::Mismatched && told.Listed.AlgorithmGuessed &&
            !counts.GuessedAlgorithmOfMismatch)
            counts.GuessedAlgorithmOfMismatch = told.Listed.Algorithm;
        // The conditional picks the counter itself, not its value, and the increment acts on that
        // one. Lines that are too long do not come through here.
        ++(told.Verdict == TCheckedFile::Matched      ? counts.Verified
           : told.Verdict == TCheckedFile::Mismatched ? counts.Mismatched
           : told.Verdict == TCheckedFile::Gone       ? counts.Gone
                                                      : counts.Unreadable);
        checked(told);
        return true;
    };
    for (; line && !stopped(); line = reader.Next()) {
        if (line->Kind == TListLine::Malformed || line->Kind == TListLine::TooLong)
            ++counts.Malformed;
        if (line->Kind == TListLine::TooLong) {
            // Queued without any work of its own, so that it is told in its turn among the
            // entries. The line number is copied because the reader will have moved on by then.
            work.Add(
                std::nullopt,
                [&, number = reader.LineNumber()](std::exception_ptr) {
                    if (stopped())
                        return false;
                    TCheckedFile told;
                    told.Verdict = TCheckedFile::TooLong;
                    told.Line = number;
                    checked(told);
                    return true;
                },
                waiting);
        }
        if (line->Kind != TListLine::Entry)
            continue;
        // Counted on reading, so after a stop this can exceed the sum of the verdicts.
        ++counts.Entries;
        // Shared by the work and by the callback that tells it, so it lives until both are done
        // with it.
        const auto entry = std::make_shared<TEntry>();
        entry->Listed = std::move(line->Listed);
        entry->Place = places.Find(entry->Listed.Name);
        entry->Line = reader.LineNumber();
        const std::optional<platform::TFileFacts>& facts = entry->Place.Facts;
        TWorkItem item;
        item.Name = entry->Place.Shown;
        // Falls back from the file's device to its folder's, and to 0 when neither is known.
        item.Device = facts ? facts->Identity.Device : entry->Place.Folder ? entry->Place.Folder->Identity().Device : 0;
        // The entry keeps its name until it is told: the name counts among the bytes in hand, so
        // that the lines of long names that wait behind a slow file cannot pile up.
        item.Bytes =
            static_cast<std::uint64_t>(facts ? std::max<std::int64_t>(facts->Size, 0) : 0) + entry->Listed.Name.size();
        item.Work = [entry, &root = options_.Root, reads = options_.Reads](const TStopFlag& stop) {
            // Made before CheckEntry and kept until the work ends, so that the whole check falls
            // within its lifetime.
            std::optional<TCountReadsOnThisThread> counting;
            if (reads)
                counting.emplace(*reads);
            CheckEntry(*entry, root, stop);
            return std::uint64_t{0};
        };
        work.Add(
            std::move(item), [&tell, entry](std::exception_ptr error) { return tell(entry, error); }, waiting);
    }
    // Must come before the return: the queued callbacks refer to tell and counts, which are locals
    // of this call, and entries still in hand have yet to be counted.
    work.Finish(waiting);
    return counts;
}

} // namespace pondmark
