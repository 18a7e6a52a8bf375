#pragma once

#include <QLabel>

namespace pondmark {

// A label whose text breaks wherever a line is full, as a digest or a path without blanks needs:
// it never asks for more width than a few characters, so that no text widens its window, and asks
// for the height its lines take. Its context menu, or Ctrl+C once clicked, copies the whole text.
class TWrappingLabel final : public QLabel {
public:
    TWrappingLabel(const QString& name, const QString& text, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The lines of the text laid out in `width`.
    int LineCount(int width) const;
};

} // namespace pondmark
