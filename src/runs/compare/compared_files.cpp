/*
 * Keeps one side of a comparison in flat arrays joined by indexes and offsets, not by pointers.
 * Files are added first, then sorted once; from then on a file's position is its identity, shared
 * by its record, its size and its slot of digest bytes. Digests come after the sort, as raw bytes
 * where they fit the common width and as text otherwise. Comparisons read either form through
 * string views, so both sides can be ordered and matched without a string for each file.
 */
#include "runs/compare/compared_files.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "format/ascii_case.h"
#include "format/digest_text.h"
#include "hash/digest_hex.h"
#include "search/file_searcher.h"

namespace pondmark {
namespace {

// The order of a1 + a2 and b1 + b2, joined without being made, their letters mapped by `map`.
template <typename Map>
int CompareJoined(std::string_view a1, std::string_view a2, std::string_view b1, std::string_view b2, Map map) {
    const std::size_t lengthA = a1.size() + a2.size(), lengthB = b1.size() + b2.size();
    // The join may fall at different places on the two sides: "ab" + "c" against "a" + "bd" first
    // differs at index 2, c against d, and gives -1. Bytes are compared unsigned, so those above
    // 127 sort after ASCII.
    for (std::size_t i = 0; i < lengthA && i < lengthB; ++i) {
        const auto x = static_cast<unsigned char>(map(i < a1.size() ? a1[i] : a2[i - a1.size()]));
        const auto y = static_cast<unsigned char>(map(i < b1.size() ? b1[i] : b2[i - b1.size()]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // One is a prefix of the other here, and the shorter goes first.
    return lengthA < lengthB ? -1 : (lengthA > lengthB ? 1 : 0);
}

int Sign(int order) {
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace

// Appends to files_ and bytes_ together, so one index serves both. For names "x.txt" and "yy" in
// the first folder, names_ becomes "x.txtyy", with offsets 0 and 5 and lengths 5 and 2.
void TComparedFiles::Add(const TFileIterator& found) {
    const std::uint64_t device = found.Identity().Device;
    // A walk finds a folder's files one after the other; a file on a file system of its own gets
    // a folder entry of its own, so that its digest is read with its own disk's pace.
    if (folders_.empty() || folders_.back().Path != found.Path() || folders_.back().Device != device) {
        // Only the last entry is looked at, so a folder met again after another gets a second
        // entry. The index must fit TFile::Folder.
        if (folders_.size() >= std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("Too many folders to compare");
        folders_.push_back({found.Location(), found.Path(), names_.size(), device});
    }
    const std::string& name = found.FileName();
    // Taken before the name is appended, and counted from the folder's first name, so that 32 bits
    // limit one folder's names and not the whole tree's.
    const std::uint64_t at = names_.size() - folders_.back().Names;
    if (name.size() > std::numeric_limits<std::uint16_t>::max() || at > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("Too many names in one folder to compare");
    if (files_.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("Too many files to compare");
    TFile file;
    file.Folder = static_cast<std::uint32_t>(folders_.size() - 1);
    file.Name = static_cast<std::uint32_t>(at);
    file.NameLength = static_cast<std::uint16_t>(name.size());
    file.Kind = found.Kind();
    names_ += name;
    files_.push_back(file);
    // A negative size is kept as 0; cast directly, it would become a huge unsigned one.
    bytes_.push_back(static_cast<std::uint64_t>(std::max<std::int64_t>(found.Size(), 0)));
}

std::string_view TComparedFiles::NameOf(const TFile& file) const {
    return std::string_view(names_).substr(folders_[file.Folder].Names + file.Name, file.NameLength);
}

// Must run before the first SetDigest: it reorders files_ and bytes_ but not the digests, which
// are found by file index.
void TComparedFiles::FinishListing() {
    std::vector<std::uint32_t> order(files_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::uint32_t>(i);
    // Sorts indexes, so that the same order can then be applied to both arrays. names_ and
    // folders_ stay put, since each record carries its own offsets into them.
    std::sort(order.begin(), order.end(), [this](std::uint32_t x, std::uint32_t y) {
        const TFile &a = files_[x], &b = files_[y];
        const std::string_view folderA = folders_[a.Folder].Path, folderB = folders_[b.Folder].Path;
        const int withoutCase = CompareJoined(folderA, NameOf(a), folderB, NameOf(b), LowerAscii);
        if (withoutCase != 0)
            return withoutCase < 0;
        return CompareJoined(folderA, NameOf(a), folderB, NameOf(b), [](char c) { return c; }) < 0;
    });
    std::vector<TFile> files(files_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        files[i] = files_[order[i]];
    files_ = std::move(files);
    std::vector<std::uint64_t> bytes(bytes_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        bytes[i] = bytes_[order[i]];
    bytes_ = std::move(bytes);
    names_.shrink_to_fit();
    folders_.shrink_to_fit();
}

void TComparedFiles::ForgetSizes() {
    // Assigning a new vector releases the memory, where clear() would keep the capacity.
    bytes_ = std::vector<std::uint64_t>();
}

std::string TComparedFiles::FullName(std::size_t file) const {
    return FolderOf(file).Path + std::string(NameOf(files_[file]));
}

// Built from the location of the first file added for the folder, so one location is held per
// folder entry.
platform::TFileLocation TComparedFiles::Location(std::size_t file) const {
    return FolderOf(file).First.Sibling(std::string(NameOf(files_[file])), FullName(file));
}

// Takes the digest of a file by its sorted position. Digests kept as text must come in rising file
// order; those kept as bytes may come in any.
void TComparedFiles::SetDigest(std::size_t file, std::string_view text) {
    TFile& kept = files_[file];
    // The digests of a run are of one algorithm, mostly: room for all of them at once, each at
    // its file's place.
    if (width_ == 0 && IsDigestHex(text, false)) {
        // The first lower-case hexadecimal digest fixes the width for the whole side: 32 digits
        // give 16 bytes, and 1000 files then take 16000 bytes. A digest of another length goes to
        // texts_.
        width_ = text.size() / 2;
        digests_.assign(files_.size() * width_, '\0');
    }
    if (width_ > 0 && text.size() == 2 * width_ && IsDigestHex(text, false)) {
        kept.Digest = TDigestKept::Bytes;
        DigestHexToBytes(text, false, digests_.data() + file * width_);
        return;
    }
    if (text.empty() || text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("A digest text that is no digest's");
    // StoredDigest finds these entries by binary search, which needs them sorted by file; a second
    // text for the last file is refused too.
    if (!digestTexts_.empty() && digestTexts_.back().File >= file)
        throw std::logic_error("Digests are kept in the order of their files");
    kept.Digest = TDigestKept::Text;
    digestTexts_.push_back({static_cast<std::uint32_t>(file), static_cast<std::uint32_t>(text.size()), texts_.size()});
    texts_ += text;
}

// `file` must be an element of files_, not a copy, as its index comes from its address, and it
// must have a digest. The view holds only until the store behind it changes.
std::string_view TComparedFiles::StoredDigest(const TFile& file) const {
    const std::size_t index = IndexOf(file);
    if (file.Digest == TDigestKept::Bytes)
        return std::string_view(digests_).substr(index * width_, width_);
    const auto found = std::lower_bound(digestTexts_.begin(), digestTexts_.end(), index,
                                        [](const TDigestText& kept, std::size_t at) { return kept.File < at; });
    return std::string_view(texts_).substr(found->Text, found->Length);
}

std::string_view TComparedFiles::DigestTextOf(const TFile& file, bool upper, std::string& text) const {
    const std::string_view stored = StoredDigest(file);
    if (file.Digest != TDigestKept::Bytes) {
        // This view points into texts_ and leaves `text` untouched; the other returns point into
        // `text`, which must outlive them.
        if (!upper)
            return stored;
        text = UpperCaseAscii(std::string(stored));
        return text;
    }
    text.clear();
    AppendDigestHex(stored, upper, text);
    return text;
}

std::string TComparedFiles::DigestText(std::size_t file) const {
    std::string text;
    return std::string(DigestTextOf(files_[file], false, text));
}

// Two digests kept as bytes compare as their hexadecimal texts do, in either case.
int TComparedFiles::CompareDigests(const TFile& a, const TComparedFiles& other, const TFile& b,
                                   bool withoutCase) const {
    // Digits sort before letters in ASCII, in either case, so byte order is text order: 9f comes
    // before a0 both ways. This spares making two strings for each comparison in a sort.
    if (a.Digest == TDigestKept::Bytes && b.Digest == TDigestKept::Bytes)
        return Sign(StoredDigest(a).compare(other.StoredDigest(b)));
    // Two buffers, since both views may be in use at once.
    std::string textA, textB;
    return Sign(DigestTextOf(a, withoutCase, textA).compare(other.DigestTextOf(b, withoutCase, textB)));
}

int TComparedFiles::CompareDigests(std::size_t file, const TComparedFiles& other, std::size_t otherFile,
                                   bool withoutCase) const {
    return CompareDigests(files_[file], other, other.files_[otherFile], withoutCase);
}

std::vector<std::uint32_t> TComparedFiles::ByDigest(bool withoutCase) const {
    std::vector<std::uint32_t> order;
    order.reserve(files_.size());
    for (std::size_t file = 0; file < files_.size(); ++file)
        if (HasDigest(file))
            order.push_back(static_cast<std::uint32_t>(file));
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const int digests = CompareDigests(a, *this, b, withoutCase);
        // std::sort does not keep equal elements in place; the file index settles ties, so files
        // of one digest stay in name order.
        return digests != 0 ? digests < 0 : a < b;
    });
    return order;
}

} // namespace pondmark
