/*
 * Both answers rest on isDir alone, so whatever is not a folder, a device or pipe included, counts
 * as a file.
 */
#include "widgets/entry_kind_icon_provider.h"

#include <QFileInfo>

namespace pondmark {

QIcon TEntryKindIconProvider::icon(const QFileInfo& info) const {
    return icon(info.isDir() ? Folder : File);
}

QString TEntryKindIconProvider::type(const QFileInfo& info) const {
    return info.isDir() ? "Folder" : "File";
}

} // namespace pondmark
