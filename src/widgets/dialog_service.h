#pragma once

#include <string>

namespace pondmark {

// The settings of an open or save dialog, set just before it runs, and the name it gave the last
// time it was confirmed. Filters are written "Description|*.ext|Description|*.ext".
struct TFileDialog {
    std::string Title;
    std::string Filter;
    std::string DefaultExt; // added to a name given without an extension
    std::string InitialDir;
    std::string FileName;
};

// The settings a save dialog gets just before it opens; it starts in the current folder and
// keeps the name chosen last.
void PrepareSaveDialog(TFileDialog& dialog, std::string title, std::string filter, std::string defaultExt);

struct TSelectDirectoryDialog {
    std::string Title;
    std::string InitialDir;
    std::string FileName; // the folder chosen last
};

enum class TDialogAnswer { Yes, No, Cancel };

// A question answered with Yes, No or Cancel.
struct TQuestion {
    // The box's title; the application's name when empty.
    std::string Caption;
    std::string Text;
    // Further text the user can open below the question; none when empty.
    std::string Details;
    // The answer of the button that has the focus when the box opens.
    TDialogAnswer Default = TDialogAnswer::Yes;
};

// Every dialog and message box of the windows goes through this, so that tests can answer them.
class TDialogService {
public:
    virtual ~TDialogService() = default;

    // True when the user confirmed; the name chosen is then in dialog.FileName.
    virtual bool ExecuteOpen(TFileDialog& dialog) = 0;
    virtual bool ExecuteSave(TFileDialog& dialog) = 0;
    virtual bool ExecuteSelectDirectory(TSelectDirectoryDialog& dialog) = 0;

    // An information box with one OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // The box of the application's default error handler.
    virtual void ShowError(const std::string& text) = 0;
    virtual TDialogAnswer AskYesNoCancel(const TQuestion& question) = 0;
};

} // namespace pondmark
