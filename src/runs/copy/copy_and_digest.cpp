#include "runs/copy/copy_and_digest.h"

#include <algorithm>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>

#include "format/digest_text.h"
#include "hash/file_digest.h"
#include "hash/file_stream.h"
#include "hash/hash_beside.h"
#include "hash/read_loop.h"
#include "platform/file_errors.h"
#include "platform/path_text.h"
#include "platform/writable_file.h"

namespace pondmark {
namespace {

constexpr std::size_t kCopyPieceBytes = 1024 * 1024;
// A long copy's bytes are sent on to the disk this many at a time while it is written.
constexpr std::uint64_t kWriteBackBytes = 8 << 20;
// The bits a copy may take from its source: who may read, write and run it, never set-user-ID,
// set-group-ID or sticky.
constexpr platform::TPermissions kCopiedPermissions = 0777;

// A sparse source's runs of zeros of whole blocks are left as holes in the copy, as cp does, so
// that a mostly empty image stays small; the digest still covers every byte.
constexpr std::size_t kHoleBlockBytes = 4096;

bool IsZero(std::span<const std::uint8_t> bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t byte) { return byte == 0; });
}

// Writes `piece`, which starts at `offset` of the copy, leaving its aligned blocks of zeros out.
void WriteKeepingHoles(platform::TReplacementFile& to, std::span<const std::uint8_t> piece, std::uint64_t offset,
                       std::error_code& error) {
    std::size_t at = 0;
    while (at < piece.size() && !error) {
        const std::size_t blockEnd =
            std::min(piece.size(), at + kHoleBlockBytes - static_cast<std::size_t>((offset + at) % kHoleBlockBytes));
        const std::span<const std::uint8_t> block = piece.subspan(at, blockEnd - at);
        if (block.size() == kHoleBlockBytes && IsZero(block))
            to.Skip(block.size(), error);
        else
            to.Write(std::string_view(reinterpret_cast<const char*>(block.data()), block.size()), error);
        at = blockEnd;
    }
}

} // namespace

TWrittenCopy WriteCopy(TFileStream& from, const std::shared_ptr<const platform::TOutputFolder>& folder,
                       const std::string& name, HashAlgorithm algorithm, platform::TFlushGroup* flushes) {
    const std::unique_ptr<TDCP_hash> hash = NewHashObject(algorithm);
    if (!hash)
        throw std::invalid_argument("No such hash algorithm");
    std::error_code error;
    if (from.Facts().Kind != platform::TFileKind::Regular || from.ReadsToEnd())
        throw EInOutError(0, "Unable to copy \"" + platform::TextOfPath(from.Name()) +
                                 "\": " + NotRegularFileText(from.Facts().Kind));
    const std::filesystem::path target = platform::PathOfText(folder->PathOf(name));
    platform::TReplacementFile to = platform::TReplacementFile::CreateIn(
        folder, name, platform::LessUmask(from.Facts().Permissions & kCopiedPermissions), error);
    if (!to.IsOpen())
        throw CreateErrorOf(target, error);

    hash->Reset();
    const bool keepHoles = from.Facts().Sparse;
    std::uint64_t offset = 0;
    const auto write = [&](std::span<const std::uint8_t> piece) {
        if (keepHoles)
            WriteKeepingHoles(to, piece, offset, error);
        else
            to.Write(std::string_view(reinterpret_cast<const char*>(piece.data()), piece.size()), error);
        offset += piece.size();
        if (error)
            throw WriteErrorOf(target, error);
    };
    if (!from.ReadsToEnd() && from.Size() >= kReadAheadBytes) {
        // A long file is read, digested and written at once, each on a thread of its own, and
        // put on the disk as it is written, so that its flush has little left to do.
        THashBeside hashing(*hash);
        std::uint64_t onItsWay = 0;
        FeedInPiecesReadingAhead(from, kCopyPieceBytes, [&](std::span<const std::uint8_t> piece) {
            hashing.Feed(piece);
            // The piece goes back to be read into once it is digested, however the write ends.
            const struct TDigested {
                THashBeside& Hashing;
                ~TDigested() { Hashing.Wait(); }
            } digested{hashing};
            write(piece);
            if (offset - onItsWay >= kWriteBackBytes) {
                to.StartPuttingOnDisk(onItsWay, offset - onItsWay);
                onItsWay = offset;
            }
        });
    } else {
        FeedInPieces(from, kCopyPieceBytes, [&](std::span<const std::uint8_t> piece) {
            hash->Feed(piece.data(), piece.size());
            write(piece);
        });
    }
    from.RequireCompleteRead();
    to.EndWriting(error, flushes);
    if (error)
        throw WriteErrorOf(target, error);
    std::string digest = from.BytesRead() == 0 ? UpperCaseAscii(kZeroByteFileDigest) : hash->FinishHex();
    return TWrittenCopy{std::move(to), target, std::move(digest), algorithm};
}

std::string ReadBackDigest(TWrittenCopy& copy, platform::TFlushGroup* flushes, const TStopFlag* stop,
                           const std::function<void(platform::TReplacementFile&)>& flushed) {
    std::error_code error;
    copy.File.SyncAndEvict(error, flushes);
    if (error)
        throw WriteErrorOf(copy.Target, error);
    if (flushed)
        flushed(copy.File);
    platform::ReadOnlyFile back = copy.File.ReadBack(error);
    if (!back.IsOpen())
        throw ReadErrorOf(copy.Target, error);
    TFileStream stream(std::move(back), copy.Target, stop);
    return UpperCaseAscii(DigestOfOpenFile(stream, copy.Algorithm).Text);
}

void NameCopy(TWrittenCopy& copy, TExistingCopy existing) {
    std::error_code error;
    copy.File.CommitName(existing == TExistingCopy::Replace ? platform::TExisting::Replace : platform::TExisting::Keep,
                         error);
    if (error)
        throw WriteErrorOf(copy.Target, error);
}

} // namespace pondmark
