#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "widgets/dialog_service.h"

namespace pondmark::test {

// For tools that drive the windows unattended: the folder dialog answers the folders given, one
// after the other (the last one again when they run out), every other dialog and question is
// declined, and errors go to standard error.
class TFolderAnswerDialogs final : public TDialogService {
public:
    explicit TFolderAnswerDialogs(std::vector<std::string> folders) : folders_(std::move(folders)) {}
    bool ExecuteOpen(TFileDialog&) override { return false; }
    bool ExecuteSave(TFileDialog&) override { return false; }
    bool ExecuteSelectDirectory(TSelectDirectoryDialog& dialog) override {
        dialog.FileName = folders_[std::min(next_, folders_.size() - 1)];
        ++next_;
        return true;
    }
    void ShowMessage(const std::string&) override {}
    void ShowError(const std::string& text) override { std::fprintf(stderr, "error: %s\n", text.c_str()); }
    TDialogAnswer AskYesNoCancel(const TQuestion&) override { return TDialogAnswer::No; }

private:
    std::vector<std::string> folders_;
    std::size_t next_ = 0;
};

} // namespace pondmark::test
