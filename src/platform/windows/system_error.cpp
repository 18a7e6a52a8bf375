/*
 * Turns Windows error codes into std::error_code. LastError fetches the calling thread's last code
 * and hands it to ErrorOf, which looks it up in PosixErrorOf. A code found there goes into the
 * generic category; one that is not keeps its number in the system category.
 */
#include "platform/windows/system_error.h"

#include <windows.h>

#include <cerrno>

namespace pondmark::platform::windows {
namespace {

int PosixErrorOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_CANT_RESOLVE_FILENAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EBUSY;
    // CommitWithoutReplacing promises file_exists when the target's name is taken, and that rests
    // on these two codes giving EEXIST.
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_PARAMETER:
        return EINVAL;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_OPERATION_ABORTED:
        return ECANCELED;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
        return EIO;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return EPIPE;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    // No errno value is 0, so ErrorOf can read it as "no counterpart".
    default:
        return 0;
    }
}

} // namespace

std::error_code ErrorOf(unsigned long windowsError) {
    // ERROR_ACCESS_DENIED, for example, becomes EACCES and so equals std::errc::permission_denied.
    if (const int posix = PosixErrorOf(windowsError); posix != 0)
        return {posix, std::generic_category()};
    return {static_cast<int>(windowsError), std::system_category()};
}

// To be called right after the failed call: another Windows call in between may overwrite the
// code.
std::error_code LastError() {
    return ErrorOf(GetLastError());
}

} // namespace pondmark::platform::windows
