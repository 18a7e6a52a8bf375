#include <optional>
#include <ostream>
#include <stdexcept>

#include "cli/cli.h"
#include "cli/cli_escape.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/report_checks.h"
#include "cli/terminal_progress.h"
#include "format/disk_list_line.h"
#include "platform/disk_device.h"
#include "platform/disk_drives.h"
#include "platform/path_text.h"
#include "reports/text_file.h"
#include "runs/disk/disk_hashing_run.h"

namespace pondmark::cli {
namespace {

// Messages on standard error, and the progress line where it is shown; the results go to
// standard output at the end.
class TConsoleDiskView final : public TDiskHashingView {
public:
    TConsoleDiskView(std::string device, TTerminalProgress& progress, std::ostream& err)
        : device_(OnOneLine(device)), progress_(progress), err_(err) {}

    platform::LocalDateTime Now() override { return platform::LocalNow(); }
    const platform::LocaleSettings& Locale() override { return locale_; }
    // The window's figures: the results tell them at the end.
    void Show(TDiskField, const std::string&) override {}
    void BlockHashed(std::int64_t done, std::int64_t length) override {
        progress_.Update([&] {
            return TProgressFigures{std::nullopt, std::nullopt, static_cast<std::uint64_t>(done),
                                    static_cast<std::uint64_t>(length)};
        });
    }
    void ShowMessage(const std::string& text) override {
        progress_.BeforeError();
        ReportError(err_, device_ + ": " + text);
    }
    void EnableStop(bool) override {}
    void LetEventLoopRun() override {}
    void WaitOnEventLoop(std::chrono::milliseconds) override {}

private:
    const std::string device_;
    TTerminalProgress& progress_;
    std::ostream& err_;
    const platform::LocaleSettings locale_ = platform::SystemLocaleSettings();
};

bool SameDevice(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code unresolved;
    // Both paths are resolved before they are compared, so a symbolic link such as those under
    // /dev/disk/by-id matches the device it points to.
    return std::filesystem::weakly_canonical(a, unresolved) == std::filesystem::weakly_canonical(b, unresolved);
}

// A disk the system lists is known by its list line, as in the window; a file standing in for
// one is known by its path alone.
TDiskChoice ChoiceOf(const std::string& device, const std::filesystem::path& sysBlockRoot) {
    const std::string decimalSeparator = platform::SystemLocaleSettings().DecimalSeparator;
    std::optional<TDiskChoice> listed;
    try {
        platform::ListDiskDrives(sysBlockRoot, [&](const platform::TDiskDrive& disk) {
            // The first match is kept and later disks are passed over. The disk goes through its
            // list line and back, so the choice is built from the same text that the list shows.
            if (!listed && SameDevice(platform::PathOfText(disk.DeviceID), platform::PathOfText(device)))
                listed = DiskChoiceOf(DiskListLine(disk, decimalSeparator));
        });
    } catch (const std::exception&) {
        // Without the list, the device is read all the same.
    }
    // A match found before the listing failed is still used. Without one, the choice holds the
    // path as typed and two empty descriptions.
    return listed.value_or(TDiskChoice{device, "", ""});
}

} // namespace

int RunDiskCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
                   const std::filesystem::path& sysBlockRoot, TTerminals terminals) {
    const TOption options[] = {{"--save", "", true}, kAlgorithmOption, kProgressOption, kNoProgressOption};
    const TArguments parsed = ParseArguments(arguments, options);
    if (parsed.Operands.size() != 1)
        throw UsageError("disk takes one DEVICE");
    // SHA-1 always: the results' "Computed Hash" line is its.
    const THashAlgorithms algorithms = AlgorithmsOf(parsed);
    const std::string& device = parsed.Operands[0];
    // Found out before a read that may take hours, not after it.
    const std::vector<TReport> reports = ReportsOf(parsed, {"--save"});
    CheckedReports(reports);
    for (const TReport& report : reports)
        if (const std::string refusal = ResultsFileRefusal(report.Path, device); !refusal.empty())
            throw UsageError("--save: " + refusal);

    TDiskHashingState state;
    TTerminalProgress progress(ShowsProgress(parsed, terminals.Error), terminals, out, err);
    TConsoleDiskView view(device, progress, err);
    const std::unique_ptr<platform::TDiskDevice> disk = platform::NewPhysicalDisk();
    const TDiskHashingOutcome outcome = HashDisk(ChoiceOf(device, sysBlockRoot), state, *disk, view, algorithms);
    progress.BeforeOutput();
    for (const std::string& line : *state.ResultsList)
        out << OnOneLine(line) << '\n';
    if (parsed.Has("--save"))
        SaveTextFile(platform::PathOfText(parsed.Values.at("--save")), ResultsText(*state.ResultsList));
    return outcome.Complete ? kAllWell : kFailed;
}

} // namespace pondmark::cli
