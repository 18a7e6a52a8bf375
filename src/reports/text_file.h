#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/output_folder.h"

namespace pondmark {

// Writes `bytes` as the whole content of the file, replacing any file of that name. The file is
// written in full or not at all: a failure leaves an earlier file of that name as it was.
// Raises EFCreateError or EInOutError naming the file.
void SaveTextFile(const std::filesystem::path& name, std::string_view bytes);

// The same, as the file `name` in `folder`, given `permissions`: whatever has that name is replaced
// as an entry of the folder, so a link there is replaced itself, never followed.
void SaveTextFileIn(const std::shared_ptr<const platform::TOutputFolder>& folder, const std::string& name,
                    std::string_view bytes, platform::TPermissions permissions);

// Raises what SaveTextFile would raise before writing a byte: for a name that is a folder or
// something else that is no regular file, or a place where no file can be created.
void CheckTextFileCanBeSaved(const std::filesystem::path& name);

} // namespace pondmark
