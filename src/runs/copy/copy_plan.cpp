#include "runs/copy/copy_plan.h"

#include "format/copy_paths.h"
#include "format/long_path.h"
#include "platform/file_location.h"
#include "platform/folders.h"
#include "runs/copy/force_directories.h"

namespace pondmark {
namespace {

constexpr TPathStyle kStyle = kNativePathStyle;

platform::TPermissions KeptPermissions(platform::TPermissions permissions, platform::TPermissions kept,
                                       platform::TPermissions owner) {
    return platform::LessUmask((permissions & kept) | owner);
}

// A folder of the copy is open to nobody the folder it stands for is closed to, and always to its
// owner, who makes the copies in it.
platform::TPermissions FolderPermissionsLike(platform::TPermissions permissions) {
    return KeptPermissions(permissions, 0777, 0700);
}

platform::TPermissions FolderPermissionsLike(const std::string& folder) {
    return PermissionsLike(folder, 0777, 0700);
}

// The permissions of the folders above the source folder `root` (tidy, without its prefix),
// from the top down.
std::vector<platform::TPermissions> AncestorPermissionsOf(const std::string& root) {
    std::vector<platform::TPermissions> permissions;
    std::vector<std::string> folders = FolderPathsOf(WithSeparator(root, kStyle), kStyle);
    if (!folders.empty())
        folders.pop_back();
    for (const std::string& folder : folders)
        permissions.push_back(FolderPermissionsLike(folder));
    return permissions;
}

// The destination the user chose, held open for the whole run and made with the folders above it
// when it is not there; every copy is reached from it.
TDestinationFolders OpenDestination(const std::string& path) {
    std::error_code error;
    if (path.empty())
        return TDestinationFolders(nullptr, std::make_error_code(std::errc::no_such_file_or_directory));
    std::shared_ptr<const platform::TOutputFolder> folder = platform::TOutputFolder::Open(path, error);
    if (!folder && error == std::errc::no_such_file_or_directory && CustomisedForceDirectoriesUTF8(path, error))
        folder = platform::TOutputFolder::Open(path, error);
    return TDestinationFolders(std::move(folder), error);
}

} // namespace

platform::TPermissions PermissionsLike(const std::string& folder, platform::TPermissions kept,
                                       platform::TPermissions owner) {
    std::error_code unknown;
    const std::optional<platform::TFileFacts> facts = platform::FileFactsOf(folder, unknown);
    return KeptPermissions(facts ? facts->Permissions : 0, kept, owner);
}

TCopyPlan::TCopyPlan(const TFoundFiles& found, std::string sourceDir, std::string prefix, std::string destinationDir,
                     std::string runFolder)
    : found_(found), prefix_(std::move(prefix)), destinationDir_(std::move(destinationDir)),
      runFolder_(std::move(runFolder)), sourceFolders_(found), destinations_(OpenDestination(destinationDir_)),
      runFolderPermissions_(FolderPermissionsLike(sourceDir)),
      rootAncestorPermissions_(AncestorPermissionsOf(TidyPath(Shown(found.FolderPath(0)), kStyle))) {
    std::error_code unknown;
    if (const auto facts = platform::FileFactsOf(destinationDir_, unknown))
        destinationDevice_ = facts->Identity.Device;
}

std::string TCopyPlan::Shown(const std::string& path) const {
    return RemoveLongPathOverrideChars(path, prefix_);
}

TFileJob TCopyPlan::JobFor(const TFoundFiles::TFile& file, const TCopyFileOptions& now, int& duplicates) {
    TFileJob job;
    job.Entry = found_.FullName(file);
    job.Kind = file.Kind;
    job.SourceIsLink = file.IsLink;
    job.NameInFolder = found_.Name(file);
    job.SourceFolder = sourceFolders_.Reach(file.Folder, job.Unreachable);
    job.Algorithm = now.Algorithm;
    job.SourcePath = TidyPath(Shown(job.Entry), kStyle);
    job.DestinationFolder = DestinationFolderOf(runFolder_, job.SourcePath, now.Flat, now.UncMode, kStyle);
    job.Folders = FolderStepsOf(job);
    // A file that cannot be read gets no folder made for it.
    if (job.Kind == platform::TFileKind::Regular && job.SourceFolder)
        job.CopyFolder = destinations_.Reach(job.Folders, job.FolderWhy, job.MadeIn);
    job.Name = NameOf(job.SourcePath, kStyle);
    job.DestinationPath = WithSeparator(job.DestinationFolder, kStyle) + job.Name;
    job.Existing = now.Flat ? TExistingCopy::Keep : TExistingCopy::Replace;
    if (now.Flat) {
        job.DestinationPath = FreeFlatPath(job.DestinationPath, duplicates, [this](const std::string& path) {
            return promised_.contains(path) || platform::IsNameTaken(path);
        });
        promised_.insert(job.DestinationPath);
        job.Name = NameOf(job.DestinationPath, kStyle);
    }
    return job;
}

// The run folder takes the source folder's permissions; each folder below it rebuilt from the
// source's path those of the source folder it stands for: the folders above the source's by
// their paths, the source's own and those below it as they were reached for the file.
std::vector<TFolderStep> TCopyPlan::FolderStepsOf(const TFileJob& job) const {
    const std::vector<std::string> names =
        NamesOf(std::string_view(job.DestinationFolder).substr(WithSeparator(destinationDir_, kStyle).size()), kStyle);
    std::vector<platform::TPermissions> sourcePermissions = rootAncestorPermissions_;
    if (job.SourceFolder)
        for (const std::shared_ptr<const platform::TOpenFolder>& folder : sourceFolders_.Held())
            sourcePermissions.push_back(FolderPermissionsLike(folder->Permissions()));
    std::vector<TFolderStep> steps;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Below the run folder the names are the source's last folders, whatever the style
        // of path dropped before them (a drive, a share's backslash).
        const std::size_t fromEnd = names.size() - i;
        steps.push_back({names[i], i > 0 && fromEnd <= sourcePermissions.size()
                                       ? sourcePermissions[sourcePermissions.size() - fromEnd]
                                       : runFolderPermissions_});
    }
    return steps;
}

} // namespace pondmark
