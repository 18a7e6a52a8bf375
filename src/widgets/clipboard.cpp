/*
 * Renders the grid as one text and sets it on the application's clipboard, which needs a
 * QGuiApplication.
 */
#include "widgets/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "widgets/qt_text.h"

namespace pondmark {

void CopyGridToClipboard(const TStringGrid& grid) {
    QGuiApplication::clipboard()->setText(ToQString(GridClipboardText(grid)));
}

} // namespace pondmark
