#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_facts.h"
#include "platform/file_location.h"

namespace pondmark {

class TFileIterator;

// The files of one side of a directory comparison and their digests, kept compact so that a tree
// of millions of files costs tens of bytes a file: each folder once (its location held, for the
// digests), the names in one block of text, and each digest as its bytes where its text is
// lower-case hexadecimal, which the text is made again from exactly, all of one length one
// after the other; the few others (the zero-byte text) as their texts.
class TComparedFiles {
public:
    // Keeps the file the walk found as the next one.
    void Add(const TFileIterator& found);
    // Every file is added: sorts them by full name, letters compared without regard to case
    // (names that differ in case alone keep the order of their bytes), and gives back the room
    // the listing held in reserve.
    void FinishListing();

    std::size_t Size() const { return files_.size(); }
    // Long-path prefix included.
    std::string FullName(std::size_t file) const;
    platform::TFileKind Kind(std::size_t file) const { return files_[file].Kind; }
    // As listed; until ForgetSizes.
    std::uint64_t Bytes(std::size_t file) const { return bytes_[file]; }
    // Every file is hashed: the sizes are needed no more.
    void ForgetSizes();
    std::uint64_t Device(std::size_t file) const { return FolderOf(file).Device; }
    platform::TFileLocation Location(std::size_t file) const;

    // The file's digest, as the digest of a file gives its text; only the files with one take
    // part in the verdict.
    void SetDigest(std::size_t file, std::string_view text);
    bool HasDigest(std::size_t file) const { return files_[file].Digest != TDigestKept::None; }
    std::string DigestText(std::size_t file) const;

    // The files with a digest, ordered by its text and, for equal texts, as the files are; with
    // `withoutCase`, the texts compared in upper case.
    std::vector<std::uint32_t> ByDigest(bool withoutCase) const;
    // The order of the two files' digest texts, in upper case with `withoutCase`: < 0, 0 or > 0.
    int CompareDigests(std::size_t file, const TComparedFiles& other, std::size_t otherFile, bool withoutCase) const;

private:
    struct TFolder {
        platform::TFileLocation First; // of the folder's first file, for its siblings'
        std::string Path;              // ending in the separator
        std::uint64_t Names = 0;       // where its names begin in names_
        std::uint64_t Device = 0;
    };
    enum class TDigestKept : std::uint8_t {
        None,
        Bytes, // in digests_, at the file's place
        Text,  // in texts_
    };
    struct TFile {
        std::uint32_t Folder = 0;
        std::uint32_t Name = 0; // where its name begins among its folder's names
        std::uint16_t NameLength = 0;
        platform::TFileKind Kind = platform::TFileKind::Other;
        TDigestKept Digest = TDigestKept::None;
    };
    // A digest kept as its text: of the file `File`, at `Text` in texts_.
    struct TDigestText {
        std::uint32_t File;
        std::uint32_t Length;
        std::uint64_t Text;
    };

    const TFolder& FolderOf(std::size_t file) const { return folders_[files_[file].Folder]; }
    std::string_view NameOf(const TFile& file) const;
    std::size_t IndexOf(const TFile& file) const { return static_cast<std::size_t>(&file - files_.data()); }
    // The digest's bytes, or its text when it is kept as text.
    std::string_view StoredDigest(const TFile& file) const;
    // The digest's text, in upper case with `upper`; a digest kept as bytes is made in `text`.
    std::string_view DigestTextOf(const TFile& file, bool upper, std::string& text) const;
    int CompareDigests(const TFile& a, const TComparedFiles& other, const TFile& b, bool withoutCase) const;

    std::vector<TFolder> folders_;
    std::vector<TFile> files_;
    std::vector<std::uint64_t> bytes_; // each file's size, in the files' order
    std::string names_;
    // The digests kept as bytes, `width_` bytes each, at their files' places.
    std::string digests_;
    std::size_t width_ = 0;
    // In the order of their files, as the digests come.
    std::vector<TDigestText> digestTexts_;
    std::string texts_;
};

} // namespace pondmark
