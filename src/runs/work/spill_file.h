#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/held_writes.h"
#include "platform/output_folder.h"
#include "platform/writable_file.h"

namespace pondmark {

// Bytes a run sets aside on the disk as it goes and reads back once it is over, so that what it
// must keep to its end (the rows of its logs, the lines of its errors) costs it a buffer and not
// their bytes, for a tree of any size. The file has no name (where the system cannot do without
// one, a hidden one, removed with the file) and is gone with this object. A write that fails
// does not end the run: the first failure is kept, nothing more is written, and reading back
// tells it. Once read back, it is written no more.
class TSpillFile {
public:
    // A file in `folder`; not open, with `error` set, when none can be made there.
    TSpillFile(const std::shared_ptr<const platform::TOutputFolder>& folder, std::error_code& error);
    TSpillFile(const TSpillFile&) = delete;
    TSpillFile& operator=(const TSpillFile&) = delete;

    bool IsOpen() const { return out_.File().IsOpen(); }
    void Write(std::string_view bytes) { out_.Write(bytes); }
    // Each piece of what was written, in order from the first byte; `error` set for the first
    // failure of a write before or of the read.
    void ReadBack(const std::function<void(std::string_view piece)>& piece, std::error_code& error);
    // The same a piece at a time: from the first byte again, then the next bytes into `into`,
    // fewer than it holds only at the end.
    void Rewind(std::error_code& error);
    std::size_t Read(std::span<std::uint8_t> into, std::error_code& error);

private:
    platform::THeldWrites out_;
    platform::ReadOnlyFile written_;
};

} // namespace pondmark
