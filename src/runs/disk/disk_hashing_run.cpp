#include "runs/disk/disk_hashing_run.h"

#include <stdexcept>

#include "format/byte_size.h"
#include "format/date_time_text.h"
#include "format/digest_text.h"
#include "format/disk_list_line.h"
#include "hash/aligned_buffer.h"
#include "hash/one_read_digests.h"
#include "hash/streaming.h"
#include "platform/disk_drives.h"
#include "platform/file_errors.h"
#include "platform/file_location.h"
#include "platform/path_text.h"
#include "runs/disk/local_moment.h"

namespace pondmark {
namespace {

using namespace std::chrono;

constexpr std::string_view kFixedDiskMedia = "Fixed hard disk media";
// The sector count shown is in units of 512 bytes, whatever the disk's own sector size.
constexpr std::int64_t kSectorBytes = 512;

std::string SizeText(std::int64_t bytes, std::string_view decimalSeparator) {
    return std::to_string(bytes) + " bytes, " + FormatByteSize(static_cast<std::uint64_t>(bytes), decimalSeparator);
}

// The block loop and its progress: what one run holds between its preparation and its end.
class TDiskReading {
public:
    TDiskReading(std::int64_t length, TDiskHashingState& state, platform::TDiskDevice& device, TDiskHashingView& view,
                 THashAlgorithms further)
        : length_(length), state_(state), device_(device), view_(view), further_(further),
          buffer_(NewReadBuffer(kDiskBlockBytes)) {}

    TDiskHashingOutcome Run() {
        Sha1Context context;
        Sha1Reset(context);
        // A disk is long: from its first block, the digests beside SHA-1 take each block on threads
        // of their own while this thread feeds SHA-1.
        TOneReadDigests further(further_, 0);
        device_.SeekToStart();
        TDiskHashingOutcome outcome;
        outcome.Read = true;
        std::int64_t done = 0;
        for (;;) {
            ++sinceUpdate_;
            const auto count = static_cast<std::size_t>(std::min<std::int64_t>(length_ - done, kDiskBlockBytes));
            const std::int64_t got = device_.ReadBlock({buffer_.get(), count});
            // A read that delivers nothing before the end would be asked for the same bytes for good.
            if (got <= 0) {
                view_.ShowMessage(std::string(kReadErrorMessage));
                outcome.ReadError = true;
                outcome.ComputedHash = kNoHashAfterReadError;
                outcome.FurtherHashes = Each(std::string(kNoHashAfterReadError));
                return outcome;
            }
            done += got;
            const std::span<const std::uint8_t> block(buffer_.get(), static_cast<std::size_t>(got));
            further.Feed(block, [&] { Sha1Feed(context, block.data(), block.size()); });
            view_.BlockHashed(done, length_);
            // The clock is read only when it is wanted: once per interval, not once per block.
            if (sinceUpdate_ == state_.ProgressInterval)
                UpdateProgress(length_ - done);
            view_.LetEventLoopRun();
            if (done == length_ || state_.StopFlag) {
                const Sha1Digest digest = Sha1Finish(context);
                // Stopped, the bytes not read are told: "0" would say the whole disk was read.
                view_.Show(TDiskField::BytesLeftToHash,
                           done == length_ ? std::string("0")
                                           : SizeText(length_ - done, view_.Locale().DecimalSeparator));
                outcome.Complete = done == length_ && !state_.StopFlag;
                outcome.ComputedHash = outcome.Complete ? UpperCaseAscii(Sha1Hex(digest)) : std::string(kAbortedByUser);
                outcome.FurtherHashes = outcome.Complete ? further.FinishHex() : Each(std::string(kAbortedByUser));
                return outcome;
            }
        }
    }

private:
    // The same text for every digest beside SHA-1: why none of them has a digest.
    std::vector<TAlgorithmDigest> Each(const std::string& text) const {
        std::vector<TAlgorithmDigest> each;
        for (const HashAlgorithm algorithm : further_.List())
            each.push_back({algorithm, text});
        return each;
    }

    void UpdateProgress(std::int64_t bytesLeft) {
        const TLocalMoment pass = MomentOf(view_.Now());
        if (const auto texts = ProgressTextsOf(state_.ProgressInterval, duration_cast<milliseconds>(pass - lastUpdate_),
                                               bytesLeft, view_.Locale().DecimalSeparator)) {
            view_.Show(TDiskField::Speed, texts->Speed);
            view_.Show(TDiskField::BytesLeftToHash, texts->BytesLeft);
        }
        // The count starts over even when no texts were shown, since the loop tests for equality
        // with the interval and would otherwise run past it.
        sinceUpdate_ = 0;
        // The clock is read again, not taken from pass, so the time spent showing the texts is not
        // charged to the next interval.
        lastUpdate_ = MomentOf(view_.Now());
    }

    const std::int64_t length_;
    TDiskHashingState& state_;
    platform::TDiskDevice& device_;
    TDiskHashingView& view_;
    const THashAlgorithms further_;
    // One buffer for every block, hashed as it arrives.
    const TReadBuffer buffer_;
    int sinceUpdate_ = 0;
    TLocalMoment lastUpdate_ = kZeroMoment;
};

} // namespace

// Gives both reasons, the system's own error and the disk service's refusal, followed by the
// advice on rights.
std::string DiskServiceRefusalText(std::string_view path, const platform::TDiskOpenError& error) {
    std::string text = "\"";
    text += path;
    text += "\" cannot be read: " + error.Code.message() + ", and the disk service refused it: " + error.ServiceRefusal;
    text += ". ";
    text += kDiskRightsAdvice;
    return text;
}

TDiskChoice DiskChoiceOf(std::string_view listLine) {
    return {getDiskID(listLine), getModelNo(listLine), getMediaType(listLine)};
}

std::string DevicePathOf(std::string_view diskDeviceID) {
    // Only trailing spaces are cut; a text of nothing but spaces, or an empty one, gives an empty
    // path.
    const std::size_t end = diskDeviceID.find_last_not_of(' ');
    return std::string(diskDeviceID.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

TDiskHashingOutcome HashDisk(const TDiskChoice& choice, TDiskHashingState& state, platform::TDiskDevice& device,
                             TDiskHashingView& view, THashAlgorithms further) {
    const std::string path = DevicePathOf(choice.DiskDeviceID);
    platform::TDiskOpenError openError;
    // The open may wait on the disk service, and on the password it has the desktop ask for: the
    // window goes on meanwhile, and a Stop or the window's closing gives the wait up.
    const platform::TWhileOpening whileWaiting = [&] {
        view.LetEventLoopRun();
        return !state.StopFlag;
    };
    const bool opened = !state.StopFlag && device.Open(platform::PathOfText(path), openError, whileWaiting);
    if (choice.MediaTypeField.find(kFixedDiskMedia) == std::string::npos)
        state.ProgressInterval = kOtherDiskProgressInterval;
    if (state.StopFlag) {
        if (opened)
            device.Close();
        return {};
    }
    if (!opened && !openError.ServiceRefusal.empty())
        throw std::runtime_error(DiskServiceRefusalText(path, openError));
    // The system's word alone leaves the user with nothing to do: the window and the terminal
    // say what reading a disk needs.
    if (!opened && platform::IsRefusedForRights(openError.Code))
        throw std::runtime_error("\"" + path + "\" cannot be read: " + openError.Code.message() +
                                 "; reading a disk needs root, or membership of the disk group");
    if (!opened)
        throw OpenErrorOf(path, openError.Code);

    view.EnableStop(true);
    const std::optional<std::int64_t> length = device.LengthInBytes();
    if (!length) {
        device.Close();
        throw std::runtime_error("Unable to determine byte capacity of disk " + choice.DiskDeviceID);
    }
    // A loop device with no file behind it tells 0 bytes: the digest of no bytes would prove
    // nothing about any disk.
    if (*length <= 0) {
        device.Close();
        throw std::runtime_error("\"" + path + "\" has no bytes to read");
    }
    view.Show(TDiskField::Sectors, std::to_string(*length / kSectorBytes));
    view.Show(TDiskField::DiskName, choice.DiskDeviceID);
    const std::string& decimalSeparator = view.Locale().DecimalSeparator;
    view.Show(TDiskField::ByteCapacity, SizeText(*length, decimalSeparator));
    const platform::LocalDateTime start = view.Now();
    const std::string startText = FormatRunDateTime(start, view.Locale());
    view.Show(TDiskField::StartTime, startText);
    state.ResultsList =
        std::vector<std::string>{"Disk ID: " + choice.DiskDeviceID, "Model Number: " + choice.ModelField,
                                 "Disk Size: " + FormatByteSize(static_cast<std::uint64_t>(*length), decimalSeparator) +
                                     " , " + std::to_string(*length) + " bytes.",
                                 "Started at: " + startText};

    TDiskHashingOutcome outcome =
        TDiskReading(*length, state, device, view, further.Without(HashAlgorithm::SHA1)).Run();

    device.Close();
    view.EnableStop(false);
    const platform::LocalDateTime end = view.Now();
    const std::string endText = FormatRunDateTime(end, view.Locale());
    const std::string timeTaken =
        FormatElapsedHoursMinutesSeconds(duration_cast<milliseconds>(MomentOf(end) - MomentOf(start)));
    view.Show(TDiskField::EndTime, endText);
    view.Show(TDiskField::TimeTaken, timeTaken);
    view.Show(TDiskField::ComputedHash, outcome.ComputedHash);
    // Save may have taken the list during the run.
    if (state.ResultsList) {
        state.ResultsList->push_back("Computed Hash: " + outcome.ComputedHash);
        for (const TAlgorithmDigest& hash : outcome.FurtherHashes)
            state.ResultsList->push_back(FurtherHashLine(hash));
        state.ResultsList->push_back("Hash computed at: " + endText);
        state.ResultsList->push_back("Time taken: " + timeTaken);
    }
    view.LetEventLoopRun();
    return outcome;
}

std::string FurtherHashLine(const TAlgorithmDigest& digest) {
    return "Computed " + std::string(kHashAlgorithmNames[static_cast<std::size_t>(digest.Algorithm)]) +
           " Hash: " + digest.Text;
}

// Gives the speed over the last interval and the bytes left, or nothing when no speed can be told.
// An interval of 60,000,000 bytes in 2,900 ms counts as 2 whole seconds, so 30,000,000 bytes a
// second; in 500 ms the milliseconds are used, giving 120,000,000.
std::optional<TDiskProgressTexts> ProgressTextsOf(int interval, std::chrono::milliseconds elapsed,
                                                  std::int64_t bytesLeft, std::string_view decimalSeparator) {
    const std::int64_t intervalBytes = std::int64_t(interval) * std::int64_t(kDiskBlockBytes);
    const std::int64_t wholeSeconds = elapsed.count() / 1000;
    const std::int64_t bytesPerSecond = wholeSeconds > 0      ? intervalBytes / wholeSeconds
                                        : elapsed.count() > 0 ? intervalBytes * 1000 / elapsed.count()
                                                              : 0;
    const std::int64_t bytesPerMinute = bytesPerSecond * 60;
    // Covers an elapsed time of zero, or below zero when the clock went back; the caller then
    // leaves the earlier texts standing.
    if (bytesPerMinute <= 0)
        return std::nullopt;
    return TDiskProgressTexts{FormatByteSize(static_cast<std::uint64_t>(bytesPerMinute), decimalSeparator) + " p\\min",
                              SizeText(bytesLeft, decimalSeparator)};
}

// Every line ends in CR LF, the last one too; an empty list gives an empty text.
std::string ResultsText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text.append(line).append("\r\n");
    return text;
}

// Returns the reason not to write the results to this file, or an empty text when none is found.
std::string ResultsFileRefusal(const std::filesystem::path& file, std::string_view diskDeviceID) {
    std::error_code missing;
    const std::optional<platform::TFileFacts> saved = platform::FileFactsOf(file, missing);
    // No facts, as for a file that does not exist yet, means nothing is known that would be
    // replaced.
    if (!saved)
        return {};
    const std::string device = DevicePathOf(diskDeviceID);
    const auto isSaved = [&saved](const std::filesystem::path& other) {
        std::error_code unknown;
        const std::optional<platform::TFileFacts> facts = platform::FileFactsOf(other, unknown);
        // Compares identities, not paths, so another spelling of the same path still matches. A
        // path whose facts cannot be had does not match.
        return facts && facts->Identity == saved->Identity;
    };
    if (isSaved(platform::PathOfText(device)))
        return "The results would replace \"" + device + "\", the disk they are of";
    // A disk may be backed by an ordinary file, as a loop device is; writing to that file would
    // change the disk just as well.
    if (const std::optional<std::filesystem::path> backing = platform::DiskBackingFile(platform::PathOfText(device));
        backing && isSaved(*backing))
        return "The results would replace \"" + platform::TextOfPath(*backing) + "\", the file behind the disk \"" +
               device + "\"";
    return {};
}

} // namespace pondmark
