#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/path_text.h"

namespace pondmark {

// The name of a file as a message shows it: a path's text, or the text the caller has already.
class TNameInMessage {
public:
    TNameInMessage(const std::filesystem::path& path) : text_(platform::TextOfPath(path)) {}
    TNameInMessage(std::string text) : text_(std::move(text)) {}
    TNameInMessage(const char* text) : text_(text) {}
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// An input/output error of the run time: a failed read, or a file that could not be opened
// for the MD5 path. `ErrorCode` is the system's code (0 when the system reported none).
class EInOutError : public std::runtime_error {
public:
    EInOutError(int errorCode, const std::string& message) : std::runtime_error(message), ErrorCode(errorCode) {}
    int ErrorCode;
};

// An operating-system error with its code: a file that the SHA-1 path could not open.
class EOSError : public std::runtime_error {
public:
    EOSError(int errorCode, const std::string& message) : std::runtime_error(message), ErrorCode(errorCode) {}
    int ErrorCode;
};

// A file stream that could not be opened: "Unable to open file", the name in double quotes and
// the system's reason.
class EFOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that could not be created for writing.
class EFCreateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

EInOutError ReadErrorOf(const TNameInMessage& name, std::error_code error);
EOSError OpenErrorOf(const TNameInMessage& name, std::error_code error);
EFOpenError StreamOpenErrorOf(const TNameInMessage& name, std::error_code error);
EFCreateError CreateErrorOf(const TNameInMessage& name, std::error_code error);
EInOutError WriteErrorOf(const TNameInMessage& name, std::error_code error);
// The file delivered fewer bytes than it had when it was opened: it shrank while being read.
// A folder whose entries could not be listed: "Unable to list folder" and the name in quotes.
EInOutError ListErrorOf(const TNameInMessage& folder, std::error_code error);
// The file's length or modification time changed between the open and the end of the read.
EInOutError ChangedWhileReadErrorOf(const TNameInMessage& name);
EInOutError EndedEarlyErrorOf(const TNameInMessage& name, std::uint64_t delivered, std::int64_t expected);

} // namespace pondmark
