/*
 * Readies the process's standard descriptors, open-file limit and arguments; the limit reported
 * includes a raise only when asked for afterwards.
 */
#include "platform/process_setup.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>

#include "platform/posix/descriptor.h"

namespace pondmark::platform {

void GuardStandardDescriptors() {
    // /dev/null opened the other way round: reads of the output and writes of the input fail.
    const int flags[] = {O_WRONLY, O_RDONLY, O_RDONLY};
    for (int handle = STDIN_FILENO; handle <= STDERR_FILENO; ++handle) {
        if (fcntl(handle, F_GETFD) != -1)
            continue;
        const int stand_in = posix::OpenAt(AT_FDCWD, "/dev/null", flags[handle]);
        if (stand_in >= 0 && stand_in != handle) {
            dup2(stand_in, handle);
            close(stand_in);
        }
    }
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return {argv + 1, argv + argc};
}

std::size_t OpenFilesAllowed() {
    rlimit limit{};
    // A failed query counts as no limit.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return SIZE_MAX;
    return static_cast<std::size_t>(limit.rlim_cur);
}

void RaiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        // The soft limit may rise to the hard one without privileges; if that fails, the old limit
        // stays.
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

} // namespace pondmark::platform
