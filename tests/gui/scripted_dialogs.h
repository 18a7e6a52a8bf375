#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "widgets/dialog_service.h"

namespace pondmark::test {

// Answers the windows' dialogs from a script and keeps what they asked and showed.
class TScriptedDialogs final : public TDialogService {
public:
    // A name confirms the dialog with that name; none cancels it.
    std::deque<std::optional<std::string>> OpenAnswers;
    std::deque<std::optional<std::string>> SaveAnswers;
    std::deque<std::optional<std::string>> FolderAnswers;
    // Questions not answered here are cancelled.
    std::deque<TDialogAnswer> QuestionAnswers;
    // Runs while a question is open, before it is answered: what the user does meanwhile.
    std::function<void()> WhileAsking;
    // Runs while a message is shown, with its text: what the window shows meanwhile.
    std::function<void(const std::string&)> WhileShowing;

    // The dialogs' settings at the moment each one opened.
    std::vector<TFileDialog> OpenRequests;
    std::vector<TFileDialog> SaveRequests;
    std::vector<TSelectDirectoryDialog> FolderRequests;
    std::vector<std::string> Messages;
    std::vector<std::string> Errors;
    std::vector<std::string> Questions; // their texts
    std::vector<TQuestion> QuestionRequests;

    bool ExecuteOpen(TFileDialog& dialog) override { return Answer(dialog, OpenRequests, OpenAnswers); }
    bool ExecuteSave(TFileDialog& dialog) override { return Answer(dialog, SaveRequests, SaveAnswers); }
    bool ExecuteSelectDirectory(TSelectDirectoryDialog& dialog) override {
        FolderRequests.push_back(dialog);
        if (FolderAnswers.empty())
            return false;
        const std::optional<std::string> answer = FolderAnswers.front();
        FolderAnswers.pop_front();
        if (answer)
            dialog.FileName = *answer;
        return answer.has_value();
    }
    void ShowMessage(const std::string& text) override {
        Messages.push_back(text);
        if (WhileShowing)
            WhileShowing(text);
    }
    void ShowError(const std::string& text) override { Errors.push_back(text); }
    TDialogAnswer AskYesNoCancel(const TQuestion& question) override {
        Questions.push_back(question.Text);
        QuestionRequests.push_back(question);
        if (WhileAsking)
            WhileAsking();
        if (QuestionAnswers.empty())
            return TDialogAnswer::Cancel;
        const TDialogAnswer answer = QuestionAnswers.front();
        QuestionAnswers.pop_front();
        return answer;
    }

private:
    static bool Answer(TFileDialog& dialog, std::vector<TFileDialog>& requests,
                       std::deque<std::optional<std::string>>& answers) {
        requests.push_back(dialog);
        if (answers.empty() || !answers.front()) {
            if (!answers.empty())
                answers.pop_front();
            return false;
        }
        dialog.FileName = *answers.front();
        answers.pop_front();
        return true;
    }
};

} // namespace pondmark::test
