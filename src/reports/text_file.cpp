/*
 * Saves bytes by creating a replacement file, writing to it and committing it, in that order; a
 * failing step raises an exception that names the target. Saving by path first refuses an existing
 * target that is no regular file, while saving into an opened folder leaves out that test and
 * replaces the entry. The advance check runs the creation step alone.
 */
#include "reports/text_file.h"

#include "platform/file_errors.h"
#include "platform/file_location.h"
#include "platform/path_text.h"
#include "platform/writable_file.h"

namespace pondmark {
namespace {

// A file takes the place of a file, never of a folder, a pipe or a device.
void RefuseWhatIsNoFile(const std::filesystem::path& name) {
    // This error is dropped on purpose: when no facts can be had, creating the file goes ahead and
    // reports its own reason.
    std::error_code missing;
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

void WriteAndCommit(platform::TReplacementFile& file, const std::filesystem::path& name, std::string_view bytes) {
    std::error_code error;
    // Commit runs only after a write without error, so a half-written text never takes the name.
    // Both steps share `error`, and either failure is raised as a write error.
    file.Write(bytes, error);
    if (!error)
        file.Commit(error);
    if (error)
        throw WriteErrorOf(name, error);
}

} // namespace

void SaveTextFile(const std::filesystem::path& name, std::string_view bytes) {
    platform::TReplacementFile file = CreateReplacement(name);
    WriteAndCommit(file, name, bytes);
}

void SaveTextFileIn(const std::shared_ptr<const platform::TOutputFolder>& folder, const std::string& name,
                    std::string_view bytes, platform::TPermissions permissions) {
    // Serves the error messages; the file itself is created through the folder and the name.
    const std::filesystem::path path = platform::PathOfText(folder->PathOf(name));
    std::error_code error;
    platform::TReplacementFile file = platform::TReplacementFile::CreateIn(folder, name, permissions, error);
    if (!file.IsOpen())
        throw CreateErrorOf(path, error);
    WriteAndCommit(file, path, bytes);
}

void CheckTextFileCanBeSaved(const std::filesystem::path& name) {
    // The replacement returned here is destroyed at once, with nothing written and no Commit.
    CreateReplacement(name);
}

} // namespace pondmark
