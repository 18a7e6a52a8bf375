/*
 * Makes the bold blue label that shows the project's address in the manner of a link; the click
 * itself is handled by the main window, which hooks the returned label.
 */
#include "app/url_banner.h"

#include <QLabel>

#include "format/product.h"
#include "widgets/qt_text.h"
#include "widgets/widget_factory.h"

namespace pondmark {

QLabel* NewUrlBanner(QWidget* parent) {
    QLabel* banner = NewLabel("lblURLBanner", "Official Site: " + ToQString(kProjectUrl), parent);
    SetBold(banner);
    QPalette palette = banner->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    banner->setPalette(palette);
    banner->setCursor(Qt::PointingHandCursor);
    SetHint(banner, "Click to open URL in browser");
    return banner;
}

} // namespace pondmark
