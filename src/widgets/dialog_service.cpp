/*
 * Overwrites a save dialog's settings except FileName, which is left as it was.
 */
#include "widgets/dialog_service.h"

#include <filesystem>

namespace pondmark {

void PrepareSaveDialog(TFileDialog& dialog, std::string title, std::string filter, std::string defaultExt) {
    dialog.Title = std::move(title);
    // Raises an error when the current folder cannot be determined.
    dialog.InitialDir = std::filesystem::current_path().string();
    dialog.Filter = std::move(filter);
    dialog.DefaultExt = std::move(defaultExt);
}

} // namespace pondmark
