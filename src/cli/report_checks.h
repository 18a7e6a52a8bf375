#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "platform/file_identity.h"

namespace pondmark::cli {

// A file a command is asked to write when its run is done: its option and its path.
struct TReport {
    std::string Option;
    std::filesystem::path Path;
};

// The reports among the arguments, by the options that name them.
std::vector<TReport> ReportsOf(const TArguments& arguments, std::initializer_list<const char*> options);

// Two reports of one file are refused (UsageError).
void RefuseSameFile(const std::vector<TReport>& reports);

// A report in `folder` or below it is refused (UsageError): it would replace one of the files a
// run reads, or be read by the next run as one of them. `folderName` says which folder it is.
void RefuseReportsWithin(const std::vector<TReport>& reports, const std::string& folder, const std::string& folderName);

// The reports are checked before anything is hashed: one that could not be written would
// otherwise be found out only at the very end. Two reports of one file are refused (UsageError);
// so is a report that cannot be written where it is to go. Returns the files the reports would
// replace, which must not be among the run's files: a report written over one would destroy
// what it reports on.
std::vector<platform::FileIdentity> CheckedReports(const std::vector<TReport>& reports);

} // namespace pondmark::cli
