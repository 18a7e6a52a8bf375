#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/held_writes.h"
#include "platform/output_folder.h"
#include "platform/writable_file.h"

namespace pondmark {

// A report written while its run goes on, rather than made whole in memory first: its bytes go,
// a piece at a time, into the file that is to take the report's name, a file with no name of its
// own until Commit. A tree of millions of files then costs the report a buffer, not its text.
// A write that fails does not end the run: the report keeps the first failure, writes nothing
// more, and raises it at Commit, so that the run can still finish and say what became of each
// report. An earlier file of the name stays as it was unless Commit succeeds.
class TStreamedReport {
public:
    // The file to take the place of `name`, a path the user named. Raises what SaveTextFile
    // raises before writing a byte: EFCreateError for a folder, something else that is no
    // regular file, or a place where no file can be created.
    explicit TStreamedReport(const std::filesystem::path& name);
    // The file `name` in `folder`, with `permissions`: whatever has that name is replaced as an
    // entry of the folder, so a link there is replaced itself, never followed.
    TStreamedReport(const std::shared_ptr<const platform::TOutputFolder>& folder, const std::string& name,
                    platform::TPermissions permissions);
    TStreamedReport(TStreamedReport&&) noexcept = default;
    TStreamedReport(const TStreamedReport&) = delete;
    TStreamedReport& operator=(const TStreamedReport&) = delete;
    TStreamedReport& operator=(TStreamedReport&&) = delete;

    void Write(std::string_view bytes);
    // A write has failed: the report cannot be named.
    bool Failed() const { return static_cast<bool>(out_.Error()); }
    // Until Commit the file has no name at all: a walk of its folder meanwhile does not meet it.
    // Where the file system cannot hold a file without one, it has a hidden name beside the
    // report's.
    bool HasNoName() const { return out_.File().HasNoName(); }
    // Writes what is held and gives the file its name. Raises EInOutError naming the file for the
    // first failure, of a write before or of this.
    void Commit();

    const std::filesystem::path& Name() const { return name_; }

private:
    TStreamedReport(platform::TReplacementFile file, std::filesystem::path name);

    platform::THeldWrites out_;
    std::filesystem::path name_;
};

// Makes `report` the report to be called `name`; when it cannot be made, leaves it empty and
// adds the error to `errors`. Without a name, nothing is made.
void MakeStreamedReport(std::optional<TStreamedReport>& report, const std::optional<std::filesystem::path>& name,
                        std::vector<std::string>& errors);

// Commits each report there is, one's failure leaving the others to be committed, and adds the
// failures to `errors`; the reports are gone afterwards.
void CommitEach(std::initializer_list<std::optional<TStreamedReport>*> reports, std::vector<std::string>& errors);

} // namespace pondmark
