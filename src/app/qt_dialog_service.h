#pragma once

#include "app/dialog_service.h"

class QWidget;

namespace pondmark {

// The dialogs and boxes of Qt, over the window that `parent` gives at the moment one opens.
class TQtDialogService final : public TDialogService {
public:
    bool ExecuteOpen(TFileDialog& dialog) override;
    bool ExecuteSave(TFileDialog& dialog) override;
    bool ExecuteSelectDirectory(TSelectDirectoryDialog& dialog) override;
    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;
    TDialogAnswer AskYesNoCancel(const TQuestion& question) override;
};

} // namespace pondmark
