/*
 * Counts the lines a text takes at a given width with a throwaway layout and turns that count into
 * the height the label asks for. Painting uses the same wrap option as counting; changing one
 * without the other would cut text off or leave blank space.
 */
#include "widgets/wrapping_label.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace pondmark {
namespace {

// The narrowest the label asks to be, in characters.
constexpr int kNarrowestCharacters = 16;

// Breaks between words where it can, and inside a word only when the word does not fit on a line.
QTextOption WrapAnywhere() {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

} // namespace

TWrappingLabel::TWrappingLabel(const QString& name, const QString& text, QWidget* parent) : QLabel(text, parent) {
    setObjectName(name);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Without the focus the label would get no key presses, and Ctrl+C would not reach
    // keyPressEvent.
    setFocusPolicy(Qt::ClickFocus);
}

int TWrappingLabel::LineCount(int width) const {
    QTextLayout layout(text(), font());
    layout.setTextOption(WrapAnywhere());
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Set before the next createLine, which goes on where this line ends; at least 1, since
        // margins can use up a narrow width.
        line.setLineWidth(std::max(width, 1));
        ++lines;
    }
    layout.endLayout();
    return std::max(lines, 1);
}

QSize TWrappingLabel::minimumSizeHint() const {
    const QMargins margins = contentsMargins();
    return {fontMetrics().averageCharWidth() * kNarrowestCharacters + margins.left() + margins.right(),
            fontMetrics().lineSpacing() + margins.top() + margins.bottom()};
}

QSize TWrappingLabel::sizeHint() const {
    const QSize narrowest = minimumSizeHint();
    return {narrowest.width(), heightForWidth(narrowest.width())};
}

int TWrappingLabel::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    // With 3 lines, a spacing of 15 and margins of 2 above and below: 3 * 15 + 2 + 2 = 49.
    return LineCount(width - margins.left() - margins.right()) * fontMetrics().lineSpacing() + margins.top() +
           margins.bottom();
}

void TWrappingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    painter.drawText(contentsRect(), text(), WrapAnywhere());
}

void TWrappingLabel::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction("&Copy", this, [this] { QApplication::clipboard()->setText(text()); });
    menu.exec(event->globalPos());
}

void TWrappingLabel::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy))
        QApplication::clipboard()->setText(text());
    else
        QLabel::keyPressEvent(event);
}

} // namespace pondmark
