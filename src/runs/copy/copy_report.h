#pragma once

#include <cstddef>
#include <string>

#include "runs/copy/copy_and_verify_run.h"
#include "runs/copy/copy_one_file.h"
#include "runs/copy/copy_plan.h"
#include "runs/copy/copy_rows.h"

namespace pondmark {

// Tells what became of each file, in the order of the walk: a row for each copy verified, the counters, and the error
// list's lines for the rest, each told to the view too.
class TCopyReport {
public:
    TCopyReport(TCopyRows& rows, TCopyRunView& view, TCopyRunOutcome& outcome, std::string prefix)
        : rows_(rows), view_(view), outcome_(outcome), prefix_(std::move(prefix)) {}

    // The files the walk found, of which the progress tells.
    void Expect(int files) { progress_.FilesFound = files; }
    // Entry `entry` of the walk's files: nothing for one given up with the run.
    void Tell(std::size_t entry, const TFileJob& job, const TFileResult& result);
    // A line of the error list, told to the view as it is added.
    void ErrorLine(std::string line);

private:
    void TellCopy(std::size_t entry, const TFileJob& job, const TFileResult& result);

    TCopyRows& rows_;
    TCopyRunView& view_;
    TCopyRunOutcome& outcome_;
    std::string prefix_;
    TCopyProgress progress_;
};

} // namespace pondmark
