#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/writable_file.h"

namespace pondmark::platform {

// A file written a line at a time by a run, its bytes held and sent on in pieces of
// kHeldWriteBytes, so that millions of lines cost a few thousand writes. A write that fails does
// not end the run: the first failure is kept, and nothing more is written.
class THeldWrites {
public:
    static constexpr std::size_t kHeldWriteBytes = 64 * 1024;

    explicit THeldWrites(TReplacementFile file) : file_(std::move(file)) { held_.reserve(kHeldWriteBytes); }

    void Write(std::string_view bytes) {
        if (held_.size() + bytes.size() > kHeldWriteBytes)
            WriteHeld();
        // A piece larger than what is held goes out as it is, uncopied.
        if (bytes.size() >= kHeldWriteBytes) {
            if (!error_)
                file_.Write(bytes, error_);
            return;
        }
        held_.append(bytes);
    }

    // Sends on what is held; the first failure so far, of any write.
    const std::error_code& WriteHeld() {
        if (!error_ && !held_.empty())
            file_.Write(held_, error_);
        held_.clear();
        return error_;
    }

    const std::error_code& Error() const { return error_; }
    // The file, for what follows its writing: its name given, or its bytes read back.
    TReplacementFile& File() { return file_; }
    const TReplacementFile& File() const { return file_; }

private:
    TReplacementFile file_;
    std::string held_;
    std::error_code error_;
};

} // namespace pondmark::platform
