/*
 * Builds the exceptions for failed file work and returns them by value, so throwing is left to the
 * caller. Each message passes the file's name through Quoted. The read, write, list and
 * system-open errors also carry the system's number in ErrorCode, while the stream-open and create
 * errors keep its reason as text alone.
 */
#include "platform/file_errors.h"

namespace pondmark {
namespace {

// An empty name still gives a pair of quotes, so the gap shows in the message.
std::string Quoted(const TNameInMessage& name) {
    std::string quoted(1, '"');
    quoted.append(name.Text()).push_back('"');
    return quoted;
}

} // namespace

EInOutError ReadErrorOf(const TNameInMessage& name, std::error_code error) {
    return EInOutError(error.value(), "I/O error " + std::to_string(error.value()) + " reading " + Quoted(name) + ": " +
                                          error.message());
}

// Unlike the other messages, this one ends with the name, after the system's reason.
EOSError OpenErrorOf(const TNameInMessage& name, std::error_code error) {
    return EOSError(error.value(), "System error, (OS Code " + std::to_string(error.value()) + "): " + error.message() +
                                       ": " + Quoted(name));
}

EFOpenError StreamOpenErrorOf(const TNameInMessage& name, std::error_code error) {
    return EFOpenError("Unable to open file " + Quoted(name) + ": " + error.message());
}

EFCreateError CreateErrorOf(const TNameInMessage& name, std::error_code error) {
    return EFCreateError("Unable to create file " + Quoted(name) + ": " + error.message());
}

EInOutError WriteErrorOf(const TNameInMessage& name, std::error_code error) {
    return EInOutError(error.value(), "I/O error " + std::to_string(error.value()) + " writing " + Quoted(name) + ": " +
                                          error.message());
}

EInOutError ListErrorOf(const TNameInMessage& folder, std::error_code error) {
    return EInOutError(error.value(), "Unable to list folder " + Quoted(folder) + ": " + error.message());
}

// The code is 0 because there is no system error to pass on.
EInOutError ChangedWhileReadErrorOf(const TNameInMessage& name) {
    return EInOutError(0,
                       "Read error on " + Quoted(name) + ": the file changed while being read; no digest was computed");
}

// With 100 delivered and 4096 expected, the text says "ended after 100 of its 4096 bytes".
EInOutError EndedEarlyErrorOf(const TNameInMessage& name, std::uint64_t delivered, std::int64_t expected) {
    return EInOutError(0, "Read error on " + Quoted(name) + ": the file ended after " + std::to_string(delivered) +
                              " of its " + std::to_string(expected) + " bytes; no digest was computed");
}

} // namespace pondmark
