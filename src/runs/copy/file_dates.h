#pragma once

#include <string>

#include "platform/locale_settings.h"
#include "platform/read_only_file.h"

namespace pondmark {

// The date attributes text of the file `name`; "Date attributes could not be computed" when it
// cannot be looked up or its file system keeps no creation time.
std::string DateAttributesOfCurrentFile(const std::string& name, const platform::LocaleSettings& locale);
// The same of a file open already, before it is read (which may change its last access).
std::string DateAttributesOfOpenFile(const platform::ReadOnlyFile& file, const platform::LocaleSettings& locale);

} // namespace pondmark
