/*
 * Tells whether a copy's destination is the source folder or lies below it, by climbing from the
 * destination to the file system's root and comparing folder identities on the way. The refusal is
 * returned as text for the user, an empty string meaning that nothing stands in the way.
 */
#include "runs/copy/copy_destination.h"

#include <filesystem>
#include <optional>

#include "format/long_path.h"
#include "platform/file_location.h"
#include "platform/path_text.h"

namespace pondmark {

bool IsSameOrWithin(const std::string& path, const std::string& root) {
    std::error_code error;
    const std::optional<platform::TFileFacts> rootFacts = platform::FileFactsOf(root, error);
    if (!rootFacts || path.empty())
        return false;
    // Links and dots are resolved in the part of the path that exists, so that each parent_path()
    // below climbs to the folder really above; names not yet made stay at the end.
    std::filesystem::path folder =
        std::filesystem::weakly_canonical(std::filesystem::absolute(platform::PathOfText(path), error), error);
    if (error)
        return false;
    for (;;) {
        const std::optional<platform::TFileFacts> facts = platform::FileFactsOf(folder, error);
        // A folder that does not exist yet has no facts and is passed over.
        if (facts && facts->Identity == rootFacts->Identity)
            return true;
        // The top folder is its own parent, which ends the climb: /a/b, /a, then /.
        if (folder == folder.parent_path())
            return false;
        folder = folder.parent_path();
    }
}

std::string DestinationRefusal(const std::string& source, const std::string& destination) {
    if (destination.empty())
        return "No destination directory is chosen: choose the directory the files are to be copied to";
    const TPrefixedFolder searched = PrefixFolder(source);
    if (const std::string named = searched.Prefix + searched.Folder; IsSameOrWithin(destination, named))
        return "The destination \"" + destination + "\" is the source \"" + named +
               "\" or lies inside it: every copy would be copied again by the next run";
    return {};
}

} // namespace pondmark
