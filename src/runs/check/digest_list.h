#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hash/hash_algorithm.h"

namespace pondmark {

// One more digest a list gives of a file, beside the first.
struct TFurtherDigest {
    HashAlgorithm Algorithm;
    std::string Digest; // upper case
};

// A file a digest list names, with what it should be.
struct TListedDigest {
    std::string Name; // as the list writes it, escapes undone
    // From the line's tag, its column or its digest's length; none for a line that says the file
    // is empty.
    std::optional<HashAlgorithm> Algorithm;
    std::string Digest; // upper case; empty when the line says the file is empty
    // The digests of other algorithms the line gives (a hashdeep row has one per column): the
    // file is what the list says only when each matches too.
    std::vector<TFurtherDigest> FurtherDigests;
    // The file's length, where the list gives it.
    std::optional<std::uint64_t> Size;
    // The list did not name the algorithm: it was told from the digest's length, and a list of
    // another algorithm with digests of that length would read as files that changed.
    bool AlgorithmGuessed = false;
};

// What one line (or one record of a CSV log) of a list holds. A line too long to be read as one
// is told apart from the others that are not well formed: its bytes are not kept.
struct TListLine {
    enum TKind { Entry, Ignored, Malformed, TooLong } Kind = Ignored;
    TListedDigest Listed;
};

// The lines of a digest list as md5sum -c, sha1sum -c and cksum -c read them: "DIGEST  NAME" and
// "DIGEST *NAME", "DIGEST NAME" (BSD's md5 -r), the tagged "SHA256 (NAME) = DIGEST" for each of
// the four algorithms, also as OpenSSL writes it ("SHA256(NAME)= DIGEST"), a name with a
// backslash or a line break escaped behind a leading "\", blanks before it all, and "NOT
// COMPUTED, ZERO BYTE FILE" for an empty file. Blank lines and "#" comments are passed over; so
// are the rows of a FileS CSV log that hold no digest, when the list is one (its name is Path and
// File Name). A hashdeep list (its first line is "%%%% HASHDEEP-1.0") gives each row's size and
// every digest of its columns that is of one of the program's algorithms.
// `forced` is the algorithm the user named; a digest of another length is then malformed, and of
// a hashdeep row only the digest of that algorithm is read.
std::vector<TListLine> ReadDigestList(std::string_view text, std::optional<HashAlgorithm> forced);

// The lines of one list that is no CSV log, read one after the other, each without its line
// break: what a line holds may follow from those before it (the form of its untagged lines, a
// hashdeep list's columns).
class TListLines {
public:
    explicit TListLines(std::optional<HashAlgorithm> forced) : forced_(forced) {}
    TListLine Read(std::string_view line);

    // What stands between the digest and the name of a list's untagged lines, after one blank: a
    // blank or a star ("DIGEST  NAME", "DIGEST *NAME"), or nothing ("DIGEST NAME"). A list holds
    // one form only, its first untagged line telling which: were the two mixed, a name that begins
    // with a blank or a star could be read without it, and another file checked.
    enum class TUntaggedForm { Unknown, Flagged, Reversed };

private:
    std::optional<HashAlgorithm> forced_;
    TUntaggedForm form_ = TUntaggedForm::Unknown;
    bool first_ = true;
    // Once the first line said the list is hashdeep's (shared: the type is the reader's own).
    std::shared_ptr<class THashdeepLines> hashdeep_;
};

// Whether a list whose first two lines are these (without their line breaks) is a FileS CSV log,
// whose records follow; then `made` is the moment its first line says it was made, as written.
bool IsFilesCsvLogStart(std::string_view first, std::string_view second, std::string& made);

// One record of a FileS CSV log, its fields as CsvRecords reads them.
TListLine ReadCsvLogRecord(const std::vector<std::string>& fields, std::optional<HashAlgorithm> forced);

} // namespace pondmark
