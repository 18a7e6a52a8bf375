#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hash/hash_algorithms.h"
#include "platform/disk_device.h"
#include "runs/disk/disk_hashing_view.h"

namespace pondmark {

inline constexpr std::size_t kDiskBlockBytes = 65536;
inline constexpr std::string_view kAbortedByUser = "Hashing process aborted by user";
inline constexpr std::string_view kReadErrorMessage = "There was a read error encountered. Aborting";
// What the digest field says after a read error, in place of a digest of part of the disk.
inline constexpr std::string_view kNoHashAfterReadError = "Not computed: read error";

// What a user refused a disk can do about it.
inline constexpr std::string_view kDiskRightsAdvice =
    "To hash a disk, run as root, join the disk group, or ask the administrator for a polkit rule "
    "allowing org.freedesktop.udisks2.open-device";

// What the user is told of a disk they may not open that the disk service refused too: the
// system's reason, the service's answer, and the advice.
std::string DiskServiceRefusalText(std::string_view path, const platform::TDiskOpenError& error);

// The disk to hash, as its list line tells it.
struct TDiskChoice {
    std::string DiskDeviceID;   // getDiskID of the line, with the blank after the path
    std::string ModelField;     // getModelNo of the line
    std::string MediaTypeField; // getMediaType of the line
};

TDiskChoice DiskChoiceOf(std::string_view listLine);

// The path that opens the device: the device ID without the blank the list line leaves after it.
std::string DevicePathOf(std::string_view diskDeviceID);

struct TDiskHashingOutcome {
    bool Read = false;     // the device was opened and its reading began
    bool Complete = false; // every byte of its length was read and no Stop came
    bool ReadError = false;
    std::string ComputedHash; // what the digest field shows: the digest, or why there is none
    // Of each algorithm hashed beside SHA-1, in item order, the same: its digest, or why there
    // is none.
    std::vector<TAlgorithmDigest> FurtherHashes;
};

// The run from the chosen disk to its digest: opens the device (unless the StopFlag is set),
// asks its length, reads it front to back in blocks of kDiskBlockBytes into SHA-1, and into the
// digests of `further` each on a thread of its own, shows the progress every ProgressInterval
// blocks and lets the event loop run after every block, and ends when the length is read, Stop
// is pressed, or a read fails (a read that delivers nothing before the end counts as failed).
// The device is closed in every case, and the results list gets its lines: after the SHA-1's, one
// for each of `further` ("Computed SHA-256 Hash: ..."). Raises when the device cannot be opened
// (with DiskServiceRefusalText when the disk service refused it too), or its length cannot be
// told or is 0; then nothing is read and no figure is shown.
TDiskHashingOutcome HashDisk(const TDiskChoice& choice, TDiskHashingState& state, platform::TDiskDevice& device,
                             TDiskHashingView& view, THashAlgorithms further = {});

// The results line of a digest hashed beside SHA-1: "Computed MD5 Hash: " and the text.
std::string FurtherHashLine(const TAlgorithmDigest& digest);

// The speed and bytes-left texts of a progress update.
struct TDiskProgressTexts {
    std::string Speed;
    std::string BytesLeft;
};

// The texts of an update after `interval` blocks read in `elapsed` (counted by the blocks'
// nominal size); none when they give no speed, as for the first update, which is measured
// from the zero point of the clock. An interval under a second is measured in milliseconds.
// Sizes carry the locale's decimal separator.
std::optional<TDiskProgressTexts> ProgressTextsOf(int interval, std::chrono::milliseconds elapsed,
                                                  std::int64_t bytesLeft, std::string_view decimalSeparator);

// The results list as a saved file holds it: each line ended by CR LF.
std::string ResultsText(const std::vector<std::string>& lines);

// Why the results of a run on the disk `diskDeviceID` may not be saved as `file`, as the user is
// told; empty when they may. Saved over the disk itself, or over the file behind a loop device
// (a disk image), they would destroy what was just digested.
std::string ResultsFileRefusal(const std::filesystem::path& file, std::string_view diskDeviceID);

} // namespace pondmark
