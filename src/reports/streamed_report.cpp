/*
 * Writes a report through a replacement file that takes the report's name only at Commit. Each
 * public constructor gets an open file from its helper, CreateReplacement or CreateReplacementIn,
 * and hands it with the name to the private constructor; a failure there raises at once. Write
 * passes bytes on without raising, and a failed write comes out at Commit. MakeStreamedReport and
 * CommitEach turn those exceptions into lines of an error list, so one report's failure does not
 * stop the others.
 */
#include "reports/streamed_report.h"

#include <exception>

#include "platform/file_errors.h"
#include "platform/file_location.h"
#include "platform/path_text.h"

namespace pondmark {
namespace {

// A file takes the place of a file, never of a folder, a pipe or a device.
void RefuseWhatIsNoFile(const std::filesystem::path& name) {
    std::error_code missing;
    // The error is left unread: without facts, as for a name not yet taken, the name passes, and
    // Create then reports whatever stands in the way.
    const std::optional<platform::TFileFacts> facts = platform::FileFactsOf(name, missing);
    if (!facts || facts->Kind == platform::TFileKind::Regular)
        return;
    if (facts->Kind == platform::TFileKind::Directory)
        throw CreateErrorOf(name, std::make_error_code(std::errc::is_a_directory));
    throw EFCreateError("Unable to create file \"" + name.string() + "\": it is not a regular file");
}

platform::TReplacementFile CreateReplacement(const std::filesystem::path& name) {
    RefuseWhatIsNoFile(name);
    std::error_code error;
    platform::TReplacementFile file = platform::TReplacementFile::Create(name, error);
    if (!file.IsOpen())
        throw CreateErrorOf(name, error);
    return file;
}

platform::TReplacementFile CreateReplacementIn(const std::shared_ptr<const platform::TOutputFolder>& folder,
                                               const std::string& name, platform::TPermissions permissions) {
    std::error_code error;
    platform::TReplacementFile file = platform::TReplacementFile::CreateIn(folder, name, permissions, error);
    if (!file.IsOpen())
        throw CreateErrorOf(platform::PathOfText(folder->PathOf(name)), error);
    return file;
}

} // namespace

TStreamedReport::TStreamedReport(platform::TReplacementFile file, std::filesystem::path name)
    : out_(std::move(file)), name_(std::move(name)) {}

TStreamedReport::TStreamedReport(const std::filesystem::path& name) : TStreamedReport(CreateReplacement(name), name) {}

TStreamedReport::TStreamedReport(const std::shared_ptr<const platform::TOutputFolder>& folder, const std::string& name,
                                 platform::TPermissions permissions)
    : TStreamedReport(CreateReplacementIn(folder, name, permissions), platform::PathOfText(folder->PathOf(name))) {}

void TStreamedReport::Write(std::string_view bytes) {
    out_.Write(bytes);
}

void TStreamedReport::Commit() {
    // The held bytes must be out before the file takes its name; after a failure the naming is
    // skipped, so an earlier file stays.
    std::error_code error = out_.WriteHeld();
    if (!error)
        out_.File().Commit(error);
    if (error)
        throw WriteErrorOf(name_, error);
}

void MakeStreamedReport(std::optional<TStreamedReport>& report, const std::optional<std::filesystem::path>& name,
                        std::vector<std::string>& errors) {
    if (!name)
        return;
    try {
        // emplace empties `report` before it constructs, so a throw leaves no report, whatever was
        // there before.
        report.emplace(*name);
    } catch (const std::exception& error) {
        errors.emplace_back(error.what());
    }
}

void CommitEach(std::initializer_list<std::optional<TStreamedReport>*> reports, std::vector<std::string>& errors) {
    for (std::optional<TStreamedReport>* report : reports) {
        if (!*report)
            continue;
        try {
            (*report)->Commit();
        } catch (const std::exception& error) {
            errors.emplace_back(error.what());
        }
        // Reached after a failure too, so no report can be committed twice.
        report->reset();
    }
}

} // namespace pondmark
