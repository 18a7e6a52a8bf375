/*
 * Keeps a growing list of lines partly in memory and partly in a spill file, and reads it back in
 * the order it was added. Lines go to memory until the limit is passed and to the file from then
 * on, so the size of the held part marks where the file's lines begin. Iterators share the one
 * reading position of the file, so two readings must not be interleaved.
 */
#include "runs/copy/copy_error_list.h"

#include <cstring>
#include <system_error>

namespace pondmark {
namespace {

constexpr std::size_t kReadBytes = 64 * 1024;

} // namespace

void TCopyErrorList::push_back(std::string line) {
    ++count_;
    // The file is tried for once, at the first line past the limit when a folder is set; if that
    // fails, this and all later lines stay in memory.
    if (held_.size() >= kHeldLines && !spillTried_ && !spillFolder_.empty()) {
        spillTried_ = true;
        std::error_code error;
        const std::shared_ptr<const platform::TOutputFolder> folder =
            platform::TOutputFolder::Open(spillFolder_, error);
        if (folder) {
            auto spilled = std::make_shared<TSpilled>(folder, error);
            if (spilled->File.IsOpen())
                spilled_ = std::move(spilled);
        }
    }
    if (!spilled_) {
        held_.push_back(std::move(line));
        return;
    }
    // The length goes first because a line may itself contain line breaks or zero bytes; "abc" is
    // stored as the length's bytes followed by three.
    const std::uint64_t length = line.size();
    spilled_->File.Write(std::string_view(reinterpret_cast<const char*>(&length), sizeof length));
    spilled_->File.Write(line);
}

// Serves requests that straddle two buffers: with 5 bytes left and 8 wanted, it copies 5, refills,
// then copies 3.
void TCopyErrorList::Fill(TSpilled& spilled, std::uint8_t* into, std::size_t bytes) {
    while (bytes > 0) {
        if (spilled.At == spilled.End) {
            std::error_code error;
            spilled.Buffer.resize(kReadBytes);
            spilled.End = spilled.File.Read(spilled.Buffer, error);
            spilled.At = 0;
            if (error)
                throw std::system_error(error, "the error list cannot be read back");
            // More bytes are still wanted here, so an end of file means a record was cut short.
            if (spilled.End == 0)
                throw std::system_error(std::make_error_code(std::errc::io_error), "the error list ends early");
        }
        const std::size_t take = std::min(bytes, spilled.End - spilled.At);
        std::memcpy(into, spilled.Buffer.data() + spilled.At, take);
        spilled.At += take;
        into += take;
        bytes -= take;
    }
}

TCopyErrorList::const_iterator::const_iterator(const TCopyErrorList* list, std::size_t at) : list_(list), at_(at) {
    Take();
}

TCopyErrorList::const_iterator& TCopyErrorList::const_iterator::operator++() {
    ++at_;
    Take();
    return *this;
}

void TCopyErrorList::const_iterator::Take() {
    // The end iterator stops here without touching the file.
    if (at_ >= list_->count_)
        return;
    if (at_ < list_->held_.size()) {
        line_ = list_->held_[at_];
        return;
    }
    TSpilled& spilled = *list_->spilled_;
    // The first spilled line, index 4096 when 4096 are held, starts the file from its beginning
    // and drops what an earlier reading left buffered.
    if (at_ == list_->held_.size()) {
        std::error_code error;
        spilled.File.Rewind(error);
        if (error)
            throw std::system_error(error, "the error list cannot be read back");
        spilled.At = spilled.End = 0;
    }
    std::uint64_t length = 0;
    Fill(spilled, reinterpret_cast<std::uint8_t*>(&length), sizeof length);
    line_.resize(length);
    Fill(spilled, reinterpret_cast<std::uint8_t*>(line_.data()), line_.size());
}

} // namespace pondmark
