#include "hash/file_stream.h"

#include <algorithm>
#include <cstring>

#include "platform/file_errors.h"

namespace pondmark {
namespace {

constexpr std::int64_t kSequentialAdviceBytes = 1024 * 1024;
constexpr std::size_t kReadAheadBytes = 1024 * 1024;

} // namespace

TFileStream::TFileStream(const std::filesystem::path& name, std::error_code& error, const TStopFlag* stop)
    : name_(name), file_(platform::ReadOnlyFile::Open(name, error)), stop_(stop) {
    if (!file_.IsOpen())
        return;
    std::error_code sizeError;
    size_ = file_.Size(sizeError);
    if (sizeError)
        throw ReadErrorOf(name_, sizeError);
    if (size_ > kSequentialAdviceBytes)
        file_.AdviseSequentialReading();
}

std::size_t TFileStream::ReadFromFile(std::span<std::uint8_t> into) {
    if (stop_ != nullptr && stop_->load(std::memory_order_relaxed))
        throw EStopped();
    std::error_code error;
    const std::size_t got = file_.Read(into, error);
    if (error)
        throw ReadErrorOf(name_, error);
    return got;
}

// Refills the read-ahead buffer; returns 0 at the end of the file.
std::size_t TFileStream::ReadAhead() {
    if (!ahead_) {
        // A small file needs no more room than its own length and one byte to see the end.
        const auto length = static_cast<std::uint64_t>(std::max<std::int64_t>(size_, 0));
        aheadCapacity_ = static_cast<std::size_t>(std::min<std::uint64_t>(kReadAheadBytes, length + 1));
        ahead_ = std::make_unique_for_overwrite<std::uint8_t[]>(aheadCapacity_);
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

void TFileStream::RequireWholeFileRead() const {
    if (position_ < static_cast<std::uint64_t>(std::max<std::int64_t>(size_, 0)))
        throw EndedEarlyErrorOf(name_, position_, size_);
}

} // namespace pondmark
