#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "hash/hash_algorithm.h"
#include "platform/directory_listing.h"
#include "platform/file_facts.h"
#include "platform/output_folder.h"
#include "runs/copy/copy_and_digest.h"
#include "runs/copy/copy_file_options.h"
#include "runs/copy/destination_folders.h"
#include "runs/copy/found_files.h"

namespace pondmark {

// One file's copy, as decided in walk order before it is handed to a thread.
struct TFileJob {
    std::string Entry;      // the file's path as the search found it (long-path prefix included)
    std::string SourcePath; // tidy and without its prefix, as the logs name it
    // The folder the file is opened in, as the search found it, and the file's name there; none,
    // with why, when the folder could not be reached.
    std::shared_ptr<const platform::TOpenFolder> SourceFolder;
    std::string NameInFolder;
    std::string Unreachable;
    bool SourceIsLink = false;
    std::string DestinationFolder;
    // From the destination the user chose down to the copy's folder: the run folder first.
    std::vector<TFolderStep> Folders;
    // The copy's folder, reached; none, with why, when it could not be made or reached. The
    // folders in which a folder was made for it: their names are to be put on the disk.
    std::shared_ptr<const platform::TOutputFolder> CopyFolder;
    std::string FolderWhy;
    std::vector<std::shared_ptr<const platform::TOutputFolder>> MadeIn;
    std::string Name; // of the copy, in its folder
    std::string DestinationPath;
    TExistingCopy Existing = TExistingCopy::Replace;
    HashAlgorithm Algorithm = HashAlgorithm::SHA1;
    platform::TFileKind Kind = platform::TFileKind::Other;
};

// The permission bits of a folder of the copy, or of a file of the run's own, that stands for
// the folder at the path `folder`: only those of `folder` among `kept`, with `owner`'s always (0
// when `folder` cannot be looked at), less the umask.
platform::TPermissions PermissionsLike(const std::string& folder, platform::TPermissions kept,
                                       platform::TPermissions owner);

// What each file found is copied as, decided in the order of the walk: where its source is
// opened, where its copy goes and under which name, and the folders made on the way, with the
// permissions of the source folders they stand for. The folders on both sides are reached from
// the top once, as the walk goes.
class TCopyPlan {
public:
    // The files `found` below `sourceDir` (with its long-path prefix `prefix`), copied into
    // `runFolder` below `destinationDir`, which is made when it is not there.
    TCopyPlan(const TFoundFiles& found, std::string sourceDir, std::string prefix, std::string destinationDir,
              std::string runFolder);

    // The job of `file`, with the boxes as they are now; a flat name met again counts on from
    // `duplicates`.
    TFileJob JobFor(const TFoundFiles::TFile& file, const TCopyFileOptions& now, int& duplicates);
    // The file system the copies go to.
    std::uint64_t DestinationDevice() const { return destinationDevice_; }

private:
    std::string Shown(const std::string& path) const;
    std::vector<TFolderStep> FolderStepsOf(const TFileJob& job) const;

    const TFoundFiles& found_;
    std::string prefix_;
    std::string destinationDir_;
    std::string runFolder_;
    TSourceFolders sourceFolders_;
    TDestinationFolders destinations_;
    std::uint64_t destinationDevice_ = 0;
    platform::TPermissions runFolderPermissions_ = 0;
    // The permissions of the folders above the source folder, from the top down.
    std::vector<platform::TPermissions> rootAncestorPermissions_;
    // The flat names given to copies of this run, some of which may not be on the disk yet.
    std::unordered_set<std::string> promised_;
};

} // namespace pondmark
