#pragma once

#include <array>
#include <streambuf>
#include <system_error>

#include "hash/stream.h"
#include "platform/read_only_file.h"
#include "platform/writable_file.h"

namespace pondmark::cli {

// Standard input as the commands read it: to its end, whatever it is (a pipe, a terminal, a
// file). A read that fails raises, with the system's reason: it is never taken for the end.
class TStandardInput final : public TStream {
public:
    std::size_t Read(std::span<std::uint8_t> into) override;

private:
    platform::ReadOnlyFile file_;
    bool opened_ = false;
};

// Standard output, buffered, keeping the first failure to write so that it can be told at the
// end, as a command line tool does.
class TStandardOutput final : public std::streambuf {
public:
    explicit TStandardOutput(platform::WritableFile file = platform::WritableFile::StandardOutput());
    ~TStandardOutput() override;

    // Why a write failed; none while all went well.
    const std::error_code& Error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    void Flush();

    platform::WritableFile file_;
    std::array<char, 65536> buffer_;
    std::error_code error_;
};

// The exit status once the command has ended: the output flushed, and a failure to write it
// told on `err` and turned into a failure.
int FinishedStatus(int status, std::ostream& out, const TStandardOutput& output, std::ostream& err);

} // namespace pondmark::cli
