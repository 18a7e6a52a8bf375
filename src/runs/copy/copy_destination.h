#pragma once

#include <string>

namespace pondmark {

// Whether `path`, or the nearest folder above it that exists, is the folder `root` or lies below
// it. Folders are told apart by their identity, so that links, mounts of one folder in two places
// and ways of spelling a path make no difference.
bool IsSameOrWithin(const std::string& path, const std::string& root);

// Why a copy of `source` cannot go to `destination`, as the user is told; empty when it can. A
// destination that is the source or lies inside it would have every later run copy the copies of
// the earlier ones again; an empty one names no folder at all. The source is named as the run
// searches it, behind its long-path prefix, for the window and the command line alike.
std::string DestinationRefusal(const std::string& source, const std::string& destination);

} // namespace pondmark
