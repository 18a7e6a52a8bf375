/*
 * Carries bytes between the commands and the process's standard streams. Input is opened at the
 * first read, so a command that never reads it does not open it. Output gathers in a fixed buffer,
 * written out when full, on a flush and on destruction; the first write error is kept, and
 * FinishedStatus turns it into a failed exit status.
 */
#include "cli/console.h"

#include <ostream>
#include <stdexcept>

#include "cli/cli.h"
#include "cli/cli_escape.h"

namespace pondmark::cli {

std::size_t TStandardInput::Read(std::span<std::uint8_t> into) {
    std::error_code error;
    if (!opened_) {
        file_ = platform::ReadOnlyFile::StandardInput(error);
        opened_ = true;
    }
    const std::size_t got = file_.IsOpen() && !error ? file_.Read(into, error) : 0;
    if (error)
        throw std::runtime_error("standard input could not be read: " + error.message());
    return got;
}

TStandardOutput::TStandardOutput(platform::WritableFile file) : file_(std::move(file)) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

TStandardOutput::~TStandardOutput() {
    Flush();
}

void TStandardOutput::Flush() {
    const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    if (!pending.empty() && !error_)
        file_.Write(pending, error_);
    // The buffer is emptied even after an error: later output is then dropped, not written after a
    // gap.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

TStandardOutput::int_type TStandardOutput::overflow(int_type c) {
    Flush();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return error_ ? traits_type::eof() : traits_type::not_eof(c);
}

int TStandardOutput::sync() {
    Flush();
    return error_ ? -1 : 0;
}

int FinishedStatus(int status, std::ostream& out, const TStandardOutput& output, std::ostream& err) {
    // The flush comes before the error is looked at: short output may be written for the first
    // time here, and fail here.
    out.flush();
    if (!output.Error())
        return status;
    ReportError(err, "write error: " + output.Error().message());
    return kFailed;
}

} // namespace pondmark::cli
