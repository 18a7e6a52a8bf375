#pragma once

#include "widgets/dialog_service.h"

class QWidget;

namespace pondmark {

// The dialogs and boxes of Qt, over the window that `parent` gives at the moment one opens.
class TQtDialogService final : public TDialogService {
public:
    // The program keeps no file of settings: from here on neither do Qt's dialogs, which remember
    // the folder they showed last in memory alone.
    TQtDialogService();

    bool ExecuteOpen(TFileDialog& dialog) override;
    bool ExecuteSave(TFileDialog& dialog) override;
    bool ExecuteSelectDirectory(TSelectDirectoryDialog& dialog) override;
    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;
    TDialogAnswer AskYesNoCancel(const TQuestion& question) override;
};

} // namespace pondmark
