#pragma once

#include <cstdio>
#include <string>

#include "app/dialog_service.h"

namespace pondmark::test {

// For tools that drive the windows unattended: the folder dialog answers one folder, every other
// dialog and question is declined, and errors go to standard error.
class TFolderAnswerDialogs final : public TDialogService {
public:
    explicit TFolderAnswerDialogs(std::string folder) : folder_(std::move(folder)) {}
    bool ExecuteOpen(TFileDialog&) override { return false; }
    bool ExecuteSave(TFileDialog&) override { return false; }
    bool ExecuteSelectDirectory(TSelectDirectoryDialog& dialog) override {
        dialog.FileName = folder_;
        return true;
    }
    void ShowMessage(const std::string&) override {}
    void ShowError(const std::string& text) override { std::fprintf(stderr, "error: %s\n", text.c_str()); }
    TDialogAnswer AskYesNoCancel(const TQuestion&) override { return TDialogAnswer::No; }

private:
    std::string folder_;
};

} // namespace pondmark::test
