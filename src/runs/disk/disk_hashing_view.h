#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/locale_settings.h"

namespace pondmark {

// Blocks between two progress updates: 6000 blocks are 375 MiB; 700, 43.75 MiB.
inline constexpr int kFixedDiskProgressInterval = 6000;
inline constexpr int kOtherDiskProgressInterval = 700;

// What the disk window keeps from one run to the next.
struct TDiskHashingState {
    // Set by Stop and by a schedule that cannot be kept; only a new scan of the disks clears it.
    // While it is set no run starts, and a run under way ends at its next block.
    bool StopFlag = false;
    // Once a run has been made on a disk that is not a fixed one, every later run keeps to the
    // shorter interval.
    int ProgressInterval = kFixedDiskProgressInterval;
    // The latest run's results, until they are saved.
    std::optional<std::vector<std::string>> ResultsList;
};

// The window's figures that a run writes.
enum class TDiskField {
    DiskName,
    ByteCapacity,
    BytesLeftToHash,
    Sectors,
    StartTime,
    Speed,
    EndTime,
    TimeTaken,
    ComputedHash,
};

// What a disk run tells the window, or the terminal, and asks of it.
class TDiskHashingView {
public:
    virtual ~TDiskHashingView() = default;

    virtual platform::LocalDateTime Now() = 0;
    virtual const platform::LocaleSettings& Locale() = 0;
    virtual void Show(TDiskField field, const std::string& text) = 0;
    // After every block: `done` of the disk's `length` bytes are hashed. The figures follow
    // ProgressInterval; this is for a view that keeps a progress of its own.
    virtual void BlockHashed(std::int64_t done, std::int64_t length) = 0;
    // A message box with an OK button; the run goes on when the user has closed it.
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void EnableStop(bool enabled) = 0;
    // Lets the event loop handle what is pending, Stop among it, and returns at once.
    virtual void LetEventLoopRun() = 0;
    // Lets the event loop run for `wait`, handling what comes meanwhile, without keeping a
    // processor busy.
    virtual void WaitOnEventLoop(std::chrono::milliseconds wait) = 0;
};

} // namespace pondmark
