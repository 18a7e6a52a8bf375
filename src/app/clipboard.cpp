/*
 * Puts a grid's text, as GridClipboardText lays it out, on the system clipboard.
 */
#include "app/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "app/qt_text.h"

namespace pondmark {

void CopyGridToClipboard(const TStringGrid& grid) { QGuiApplication::clipboard()->setText(ToQString(GridClipboardText(grid))); }

} // namespace pondmark
