/*
 * Reads the local wall clock in one call, so all fields belong to one moment.
 */
#include "platform/clock.h"

#include <windows.h>

namespace pondmark::platform {

LocalDateTime LocalNow() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

} // namespace pondmark::platform
