#pragma once

#include <QFileIconProvider>

namespace pondmark {

// Icons and type names for the file dialogs, decided by whether an entry is a folder or a file.
// Qt's own provider asks the MIME database, which opens a file of an unknown name and reads its
// first bytes: under /proc such a read can wait for good (/proc/kmsg), and the dialog with it.
class TEntryKindIconProvider final : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};

} // namespace pondmark
