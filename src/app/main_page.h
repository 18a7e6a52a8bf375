#pragma once

class QWidget;

namespace pondmark {

class TRadioGroup;

// A page of the main window as the window sees it: its tab, its algorithm choice, and its part in
// what the window does for all of them. Each page builds its own controls and handles their events.
class TMainPage {
public:
    virtual ~TMainPage() = default;

    // The page's tab, which the window's page control takes and owns.
    QWidget* Tab() const { return tab_; }
    // The choice the page's digests are made with; none on a page that digests nothing.
    virtual TRadioGroup* AlgorithmChoice() const { return nullptr; }
    // The page's part of the window's FormCreate.
    virtual void FormCreated() {}
    // The controls that start a handler that digests files: greyed while one runs, on any page.
    virtual void EnableStarters(bool) {}
    // The window is closing: a run of the page stops at its next file.
    virtual void StopRun() {}

protected:
    explicit TMainPage(QWidget* tab) : tab_(tab) {}

private:
    QWidget* tab_;
};

} // namespace pondmark
