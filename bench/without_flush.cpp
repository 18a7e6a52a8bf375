// Loaded before libc by bench/compare-copy-run to time a copy run whose copies are neither
// flushed to the disk nor dropped from the cache: the difference is what verifying from the
// disk costs. Never part of the program.
#include <fcntl.h>
#include <unistd.h>

int fsync(int) {
    return 0;
}

int fdatasync(int) {
    return 0;
}

int syncfs(int) {
    return 0;
}

int posix_fadvise(int, off_t, off_t, int) noexcept {
    return 0;
}
