#pragma once

#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/output_folder.h"

namespace pondmark {

// A folder of a copy's way down from the destination the user chose, and the permissions it is
// made with when it is not there.
struct TFolderStep {
    std::string Name;
    platform::TPermissions Permissions;
};

// The folders the copies go into, reached from the destination the user chose name by name, each
// made when it is not there. A link is never followed: a folder of the run swapped for one, or
// one planted where a folder of the run would go, would lead the copy anywhere. The folders on
// the way to the last one reached are held, so that the copies of a tree, taken in the order of
// the walk, cost one open of each folder; the one a copy goes into, and the one a folder is made
// in, are looked at again first, and one moved away or replaced since is reached again.
class TDestinationFolders {
public:
    // `destination` is the folder the user chose, held open; none, with `whyNone`, when there is
    // none to write into.
    TDestinationFolders(std::shared_ptr<const platform::TOutputFolder> destination, std::error_code whyNone)
        : destination_(std::move(destination)), whyNone_(whyNone) {}

    // The folder at the end of `steps`; none, with `why` saying what stood in the way, when one
    // cannot be made or is no folder. The folders in which a folder was made go to `madeIn`.
    std::shared_ptr<const platform::TOutputFolder>
    Reach(const std::vector<TFolderStep>& steps, std::string& why,
          std::vector<std::shared_ptr<const platform::TOutputFolder>>& madeIn);

private:
    const platform::TOutputFolder& ParentOf(std::size_t level) const;

    std::shared_ptr<const platform::TOutputFolder> destination_;
    std::error_code whyNone_;
    std::vector<std::pair<std::string, std::shared_ptr<const platform::TOutputFolder>>> held_;
};

} // namespace pondmark
