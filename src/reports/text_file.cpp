/*
 * Saves a whole text as a streamed report that is made, written and committed in one go, by path
 * or in an output folder.
 */
#include "reports/text_file.h"

#include "reports/streamed_report.h"

namespace pondmark {

void SaveTextFile(const std::filesystem::path& name, std::string_view bytes) {
    TStreamedReport file(name);
    // Write raises nothing on failure; without Commit the error would be lost and no file named.
    file.Write(bytes);
    file.Commit();
}

void SaveTextFileIn(const std::shared_ptr<const platform::TOutputFolder>& folder, const std::string& name,
                    std::string_view bytes, platform::TPermissions permissions) {
    TStreamedReport file(folder, name, permissions);
    file.Write(bytes);
    file.Commit();
}

void CheckTextFileCanBeSaved(const std::filesystem::path& name) {
    // Left uncommitted, the file it made goes again.
    const TStreamedReport unnamed(name);
}

} // namespace pondmark
