#pragma once

#include <atomic>

namespace pondmark::platform {

// From now on, a request to end the process (SIGINT, SIGTERM or SIGHUP; on Windows Ctrl+C,
// Ctrl+Break or the console closing) sets `ended` instead of ending it, so that a run can stop and
// remove what it has half made. A second request ends the process at once, as ever; a signal
// the process was started to ignore stays ignored.
void CatchEndRequests(std::atomic<bool>& ended);

// The exit status the request that came calls for (128 and the signal's number, as a shell gives
// it: 130 for SIGINT, 143 for SIGTERM); 0 while none came.
int EndRequestStatus();

} // namespace pondmark::platform
