/*
 * Reads a file front to back through a read-ahead buffer and can tell afterwards whether the file
 * stayed the same. Read serves small requests from the buffer, which ReadAhead refills; refills
 * and large direct requests both pass through ReadFromFile, where the stop flag, the length limit
 * and the counting are applied. position_ counts bytes handed out and fetched_ bytes taken from
 * the system, so they differ by what the buffer still holds.
 */
#include "hash/file_stream.h"

#include <algorithm>
#include <cstring>

#include "platform/file_errors.h"

namespace pondmark {
namespace {

constexpr std::int64_t kSequentialAdviceBytes = 1024 * 1024;
constexpr std::size_t kReadAheadBytes = 1024 * 1024;

} // namespace

bool IsReadToEnd(const platform::TFileFacts& facts) {
    using platform::TFileKind;
    return facts.OnPseudoFileSystem || (facts.Kind != TFileKind::Regular && facts.Kind != TFileKind::BlockDevice);
}

TFileStream::TFileStream(const platform::TFileLocation& file, std::error_code& error, const TStopFlag* stop)
    : TFileStream(platform::ReadOnlyFile::Open(file, error), file.Path(), stop) {}

TFileStream::TFileStream(platform::ReadOnlyFile file, std::filesystem::path name, const TStopFlag* stop)
    : name_(std::move(name)), file_(std::move(file)), stop_(stop), counter_(ReadCounterOfThisThread()) {
    if (!file_.IsOpen())
        return;
    readsToEnd_ = IsReadToEnd(file_.Facts());
    if (!readsToEnd_ && Size() > kSequentialAdviceBytes)
        file_.AdviseSequentialReading();
}

std::size_t TFileStream::ReadFromFile(std::span<std::uint8_t> into) {
    if (stop_ != nullptr && stop_->load(std::memory_order_relaxed))
        throw EStopped();
    // A file read by its length is read no further: bytes it gained meanwhile belong to no
    // length it was listed with, and RequireCompleteRead tells of the change.
    if (!readsToEnd_) {
        const auto length = static_cast<std::uint64_t>(std::max<std::int64_t>(Size(), 0));
        // The subtraction cannot wrap, because every earlier request was cut here to what
        // remained. With a length of 100, 96 bytes fetched and room for 64, the read asks for 4.
        into = into.first(static_cast<std::size_t>(std::min<std::uint64_t>(into.size(), length - fetched_)));
        if (into.empty())
            return 0;
    }
    std::error_code error;
    const std::size_t got = file_.Read(into, error, stop_);
    fetched_ += got;
    if (counter_ != nullptr)
        counter_->Add(got);
    // A cancelled read counts as a stop only while the flag is set; otherwise it is raised below
    // as a read error.
    if (error == std::errc::operation_canceled && stop_ != nullptr && stop_->load(std::memory_order_relaxed))
        throw EStopped();
    if (error)
        throw ReadErrorOf(name_, error);
    return got;
}

// Refills the read-ahead buffer; returns 0 at the end of the file.
std::size_t TFileStream::ReadAhead() {
    // Allocated at the first refill, so a stream read only in large requests never needs the
    // buffer. An empty file still gets a capacity of one byte.
    if (!ahead_) {
        // A small file needs no more room than its own length.
        const auto length =
            static_cast<std::uint64_t>(readsToEnd_ ? kReadAheadBytes : std::max<std::int64_t>(Size(), 1));
        aheadCapacity_ = static_cast<std::size_t>(std::min<std::uint64_t>(kReadAheadBytes, length));
        ahead_ = NewReadBuffer(aheadCapacity_);
    }
    aheadStart_ = 0;
    aheadEnd_ = ReadFromFile({ahead_.get(), aheadCapacity_});
    return aheadEnd_;
}

std::size_t TFileStream::Read(std::span<std::uint8_t> into) {
    std::size_t done = 0;
    while (done < into.size()) {
        // A request at least as large as the read-ahead goes to the file directly.
        if (aheadStart_ == aheadEnd_ && into.size() - done >= kReadAheadBytes) {
            // Reached only with the buffer empty, so the bytes stay in order. One direct read ends
            // the call even if it came up short; a short count is therefore not the end of the
            // file.
            done += ReadFromFile(into.subspan(done));
            break;
        }
        if (aheadStart_ == aheadEnd_ && ReadAhead() == 0)
            break;
        const std::size_t take = std::min(into.size() - done, aheadEnd_ - aheadStart_);
        std::memcpy(into.data() + done, ahead_.get() + aheadStart_, take);
        aheadStart_ += take;
        done += take;
    }
    position_ += done;
    return done;
}

void TFileStream::Rewind() {
    std::error_code error;
    file_.Rewind(error);
    if (error)
        throw ReadErrorOf(name_, error);
    // Clearing fetched_ gives the length limit its full range again, and emptying the window drops
    // bytes read ahead from the old position. The buffer itself is kept for reuse.
    position_ = 0;
    fetched_ = 0;
    aheadStart_ = 0;
    aheadEnd_ = 0;
}

void TFileStream::RequireCompleteRead() const {
    if (readsToEnd_)
        return;
    // Compares bytes handed out, not bytes fetched: called while the buffer still holds some, this
    // raises even though the file is whole.
    if (position_ < static_cast<std::uint64_t>(std::max<std::int64_t>(Size(), 0)))
        throw EndedEarlyErrorOf(name_, position_, Size());
    std::error_code error;
    const std::optional<platform::TFileFacts> now = file_.CurrentFacts(error);
    if (!now)
        throw ReadErrorOf(name_, error);
    // The length alone would miss a file overwritten in place with as many bytes, hence the
    // modification time too.
    if (now->Size != Size() || now->ModifiedNanoseconds != Facts().ModifiedNanoseconds)
        throw ChangedWhileReadErrorOf(name_);
}

} // namespace pondmark
