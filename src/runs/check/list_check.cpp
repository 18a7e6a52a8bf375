#include "runs/check/list_check.h"

#include <algorithm>
#include <memory>

#include "format/digest_text.h"
#include "hash/file_digest.h"
#include "platform/file_errors.h"
#include "platform/file_location.h"
#include "platform/folders.h"
#include "platform/path_text.h"
#include "runs/check/digest_list.h"
#include "runs/files/expected_file_hash.h"
#include "runs/work/ordered_work.h"

namespace pondmark {
namespace {

std::filesystem::path PlaceOf(const std::string& list, const std::string& name) {
    const std::filesystem::path path = platform::PathOfText(name);
    if (path.is_absolute() || list == kStandardInputName)
        return path;
    return platform::PathOfText(list).parent_path() / path;
}

// Whether the file is what the list says it is; raises when it cannot be read, or is a file that
// a digest of a listed file does not read (see DigestReads), also when the list says it is empty.
// The file is read once for each digest the list gives of it.
bool Matches(const std::filesystem::path& file, const TListedDigest& listed) {
    const platform::TFileLocation location(file, platform::TFileOrigin::Listed);
    if (!listed.Algorithm) {
        std::error_code error;
        const std::optional<platform::TFileFacts> facts = platform::FileFactsOf(location, error);
        if (!facts)
            throw ReadErrorOf(file, error);
        if (!DigestReads(location.Origin(), facts->Kind))
            throw ENotRegularFile(file, facts->Kind);
        return platform::IsKnownEmptyFile(*facts);
    }
    const auto matches = [&](HashAlgorithm algorithm, const std::string& expected) {
        const TFileDigest digest = FileDigest(location, algorithm);
        return (!listed.Size || digest.Bytes == *listed.Size) &&
               ExpectedFileHashMatches(expected, UpperCaseAscii(digest.Text), algorithm).value_or(false);
    };
    return matches(*listed.Algorithm, listed.Digest) &&
           std::all_of(listed.FurtherDigests.begin(), listed.FurtherDigests.end(),
                       [&](const TFurtherDigest& further) { return matches(further.Algorithm, further.Digest); });
}

// Where a listed file lives and how long it is, to spread the work; nothing when it cannot be
// told, and its check then says why.
TWorkItem ItemFor(const std::filesystem::path& file) {
    TWorkItem item;
    item.Name = platform::TextOfPath(file);
    std::error_code error;
    if (const std::optional<platform::TFileFacts> facts = platform::FileFactsOf(file, error)) {
        item.Device = facts->Identity.Device;
        item.Bytes = facts->Size > 0 ? static_cast<std::uint64_t>(facts->Size) : 0;
    }
    return item;
}

} // namespace

TListCounts CheckListedFiles(const std::string& list, const std::string& listText, const TListCheckOptions& options,
                             const std::function<void(const TCheckedFile&)>& checked) {
    TListCounts counts;
    TWorkShape shape;
    shape.Threads = options.Jobs > 0 ? options.Jobs : AutomaticThreads();
    TOrderedWork work(shape);
    const TOrderedWork::TWaiting waiting = [](const std::string&) {};
    for (const TListLine& line : ReadDigestList(listText, options.Algorithm)) {
        if (line.Kind == TListLine::Malformed)
            ++counts.Malformed;
        if (line.Kind != TListLine::Entry)
            continue;
        ++counts.Entries;
        const std::filesystem::path file = PlaceOf(list, line.Listed.Name);
        TWorkItem item = ItemFor(file);
        auto matched = std::make_shared<bool>(false);
        item.Work = [file, listed = line.Listed, matched](const TStopFlag&) {
            *matched = Matches(file, listed);
            return std::uint64_t{0};
        };
        work.Add(
            std::move(item),
            [&, file, name = line.Listed.Name, matched,
             guessed = line.Listed.AlgorithmGuessed ? line.Listed.Algorithm : std::nullopt](std::exception_ptr error) {
                TCheckedFile told{name, *matched ? TCheckedFile::Matched : TCheckedFile::Mismatched, {}};
                try {
                    if (error)
                        std::rethrow_exception(error);
                } catch (const std::exception& unreadable) {
                    if (options.IgnoreMissing && !platform::IsNameTaken(platform::TextOfPath(file)))
                        return true;
                    told.Verdict = TCheckedFile::Unreadable;
                    told.Why = unreadable.what();
                }
                ++(told.Verdict == TCheckedFile::Matched      ? counts.Verified
                   : told.Verdict == TCheckedFile::Mismatched ? counts.Mismatched
                                                              : counts.Unreadable);
                if (told.Verdict == TCheckedFile::Mismatched && !counts.GuessedAlgorithmOfMismatch)
                    counts.GuessedAlgorithmOfMismatch = guessed;
                checked(told);
                return true;
            },
            waiting);
    }
    work.Finish(waiting);
    return counts;
}

} // namespace pondmark
