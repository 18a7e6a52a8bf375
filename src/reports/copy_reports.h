#pragma once

#include <filesystem>
#include <string_view>

#include "platform/clock.h"
#include "platform/locale_settings.h"
#include "runs/copy/copy_log_rows.h"

namespace pondmark {

// The copy run's CSV and HTML logs written from the rows it set aside as it went: the bytes that
// SaveOutputAsCSV and SaveCopyHtmlLog write of the grid the results window would show. Each is
// written in full or not at all; errors name the file.
void SaveCopyCsvLog(const std::filesystem::path& fileName, TCopyLogRows& rows, std::string_view createdAt);
void SaveCopyHtmlLog(const std::filesystem::path& fileName, TCopyLogRows& rows,
                     const platform::LocalDateTime& createdAt, const platform::LocaleSettings& locale,
                     std::string_view sourceFolder, std::string_view startText);

} // namespace pondmark
