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

// The reports are checked before anything is hashed: one that could not be written would
// otherwise be found out only at the very end. Two reports of one file are refused (UsageError);
// so is a report that cannot be written where it is to go. Returns the files the reports would
// replace, which must not be among the run's files: a report written over one would destroy
// what it reports on.
std::vector<platform::FileIdentity> CheckedReports(const std::vector<TReport>& reports);

} // namespace pondmark::cli
