#include "runs/check/opened_list.h"

#include "hash/file_digest.h"
#include "hash/file_stream.h"
#include "platform/directory_listing.h"
#include "platform/file_errors.h"
#include "platform/path_separator.h"
#include "platform/path_text.h"

namespace pondmark {
namespace {

// As many links as the system follows for one name.
constexpr int kMostLinks = 40;

// Whether the way to `path` passes through the kernel's own file systems: /dev/stdin leads to
// /proc/self/fd/0, which leads to whatever the process reads, wherever that lies. The links of
// the name's last part are followed one at a time, as the system would follow them.
bool IsReachedThroughTheKernel(std::string path) {
    for (int links = 0; links <= kMostLinks; ++links) {
        const std::filesystem::path name = platform::PathOfText(path);
        const std::string folderText = name.has_parent_path() ? platform::TextOfPath(name.parent_path()) : ".";
        std::error_code error;
        const std::shared_ptr<const platform::TOpenFolder> folder =
            platform::TOpenFolder::Open(folderText, error, platform::TFolderUse::Reach);
        if (!folder)
            return false;
        if (folder->OnPseudoFileSystem())
            return true;
        const std::optional<std::string> target = folder->LinkTarget(platform::TextOfPath(name.filename()), error);
        if (!target)
            return false;
        path = platform::PathOfText(*target).is_absolute() ? *target : folderText + platform::kPathSeparator + *target;
    }
    return false;
}

} // namespace

TOpenedList OpenDigestList(const std::string& list, TStream& standardInput) {
    TOpenedList opened;
    if (list == kStandardInputName) {
        opened.Stream = &standardInput;
        return opened;
    }
    std::error_code error;
    platform::ReadOnlyFile file = platform::ReadOnlyFile::Open(list, error);
    if (!file.IsOpen())
        throw ReadErrorOf(list, error);
    const platform::TFileFacts facts = file.Facts();
    if (facts.Kind != platform::TFileKind::Regular && facts.Kind != platform::TFileKind::Fifo)
        throw EInOutError(0, "\"" + list + "\" is no list: " + NotRegularFileText(facts.Kind) +
                                 "; a list is read from a file or a pipe");
    if (facts.Kind == platform::TFileKind::Regular) {
        opened.ModifiedNanoseconds = facts.ModifiedNanoseconds;
        opened.File = facts.Identity;
        if (!IsReachedThroughTheKernel(list))
            opened.Folder = platform::TextOfPath(platform::PathOfText(list).parent_path());
    }
    opened.Own = std::make_unique<TFileStream>(std::move(file), platform::PathOfText(list));
    opened.Stream = opened.Own.get();
    return opened;
}

} // namespace pondmark
