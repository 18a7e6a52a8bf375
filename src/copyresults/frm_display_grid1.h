#pragma once

#include <QWidget>

#include "format/string_grid.h"

class QPushButton;

namespace pondmark {

class TDialogService;
class TStringGridView;

// The window that shows a copy run's results. Closing it only hides it, and empties its grid.
class TfrmDisplayGrid1 : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDisplayGrid1(TDialogService& dialogs);

    // The grid's data, which the copy run fills.
    TStringGrid& CopyAndHashGrid() { return grid_; }

    void FormClose();
    void btnClipboardResults2Click();

    void HideGrid();
    // Call after the grid's rows changed.
    void GridChanged();
    // Makes a data row (1 upwards) the current one.
    void SetCurrentRow(int row);
    // The grid shown, its columns fitted to what they hold, and the window brought to the front.
    void ShowResults();
    // Shown, raised and made the active window: after the boxes at the end of a run, whose closing
    // hands the focus back to the main window.
    void BringToFront();
    void EnableClipboard();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TDialogService& dialogs_;
    TStringGrid grid_;
    TStringGridView* gridView_ = nullptr;
    QPushButton* btnClipboardResults2 = nullptr;
};

} // namespace pondmark
