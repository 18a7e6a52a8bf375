// Reads and writes of a pipe that signals keep interrupting: a handler installed without
// SA_RESTART makes every waiting system call end early, with part of the bytes or with EINTR,
// and the file's own loop has to go on from where the call left off.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/read_only_file.h"
#include "platform/writable_file.h"
#include "support/special_files.h"
#include "support/temp_folder.h"
#include "support/test_bytes.h"

namespace pondmark::test {
namespace {

using namespace std::chrono_literals;

std::atomic<int> caughtSignals{0};

// SIGUSR1 caught without SA_RESTART, sent over and over to the thread that makes this, until it
// is destroyed.
class TSignalsWithoutRestart {
public:
    TSignalsWithoutRestart() {
        struct sigaction action {};
        action.sa_handler = [](int) { ++caughtSignals; };
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        sigaction(SIGUSR1, &action, &before_);
        caughtSignals = 0;
        sender_ = std::thread([this, target = pthread_self()] {
            while (!done_) {
                pthread_kill(target, SIGUSR1);
                std::this_thread::sleep_for(100us);
            }
        });
    }
    ~TSignalsWithoutRestart() {
        done_ = true;
        sender_.join();
        // Ignoring the signal drops one still pending, before the earlier handler is back.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGUSR1, &ignore, nullptr);
        sigaction(SIGUSR1, &before_, nullptr);
    }
    TSignalsWithoutRestart(const TSignalsWithoutRestart&) = delete;
    TSignalsWithoutRestart& operator=(const TSignalsWithoutRestart&) = delete;

private:
    struct sigaction before_ {};
    std::atomic<bool> done_{false};
    std::thread sender_;
};

// How many bytes from the start `got` has as `expected` has them; a count, not the bytes, so
// that a failure does not print megabytes.
std::size_t BytesInOrder(const std::string& got, const std::string& expected) {
    const std::size_t common = std::min(got.size(), expected.size());
    return static_cast<std::size_t>(std::mismatch(got.begin(), got.begin() + common, expected.begin()).first -
                                    got.begin());
}

TEST(InterruptedPipeTest, AWriteGoesOnUntilEveryByteIsWritten) {
    TempFolder folder;
    const auto pipe = folder.Path() / "pipe";
    MakeFifo(pipe);
    const std::string bytes = RandomBytes(64 << 20, 1);
    // Opened without waiting for a writer, then made to wait for bytes.
    const int readEnd = open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(readEnd, 0);
    fcntl(readEnd, F_SETFL, fcntl(readEnd, F_GETFL) & ~O_NONBLOCK);
    std::error_code error;
    platform::WritableFile file = platform::WritableFile::Create(pipe, error);
    ASSERT_TRUE(file.IsOpen()) << error.message();
    std::string received;
    std::thread reader([&received, handle = readEnd] {
        // A small piece at a time, with a pause after each pipe's worth: the pipe stays full and
        // the writer waits in its write, where the signals find it.
        char piece[4096];
        for (int pieces = 1;; ++pieces) {
            const ssize_t got = read(handle, piece, sizeof piece);
            if (got == 0 || (got < 0 && errno != EINTR))
                break;
            if (got > 0)
                received.append(piece, static_cast<std::size_t>(got));
            if (pieces % 16 == 0)
                std::this_thread::sleep_for(200us);
        }
        close(handle);
    });
    {
        const TSignalsWithoutRestart signals;
        file.Write(bytes, error);
    }
    EXPECT_FALSE(error) << error.message();
    EXPECT_GT(caughtSignals.load(), 0);
    std::error_code closing;
    file.Close(closing);
    reader.join();
    EXPECT_EQ(received.size(), bytes.size());
    EXPECT_EQ(BytesInOrder(received, bytes), bytes.size());
}

TEST(InterruptedPipeTest, AReadGoesOnUntilThePipesEnd) {
    TempFolder folder;
    const auto pipe = folder.Path() / "pipe";
    MakeFifo(pipe);
    const std::string bytes = RandomBytes(4 << 20, 2);
    std::error_code error;
    platform::ReadOnlyFile file = platform::ReadOnlyFile::Open(pipe, error);
    ASSERT_TRUE(file.IsOpen()) << error.message();
    std::thread feeder([&] {
        // A reader that gave up early ends the feeding with EPIPE, not the tests with SIGPIPE.
        sigset_t brokenPipe;
        sigemptyset(&brokenPipe);
        sigaddset(&brokenPipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
        const int handle = open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
        // A piece at a time with a pause between: the reader waits for most of them.
        constexpr std::size_t kPiece = 65536;
        for (std::size_t at = 0; at < bytes.size() && handle >= 0;) {
            const ssize_t written = write(handle, bytes.data() + at, std::min(kPiece, bytes.size() - at));
            if (written < 0 && errno != EINTR)
                break;
            at += static_cast<std::size_t>(std::max<ssize_t>(written, 0));
            std::this_thread::sleep_for(1ms);
        }
        close(handle);
    });
    // One byte more than is fed: the read ends at the pipe's end, not when its room is full.
    std::string received(bytes.size() + 1, '\0');
    std::size_t got = 0;
    {
        const TSignalsWithoutRestart signals;
        got = file.Read({reinterpret_cast<std::uint8_t*>(received.data()), received.size()}, error);
    }
    file = platform::ReadOnlyFile();
    feeder.join();
    EXPECT_FALSE(error) << error.message();
    EXPECT_GT(caughtSignals.load(), 0);
    received.resize(got);
    EXPECT_EQ(got, bytes.size());
    EXPECT_EQ(BytesInOrder(received, bytes), bytes.size());
}

} // namespace
} // namespace pondmark::test
