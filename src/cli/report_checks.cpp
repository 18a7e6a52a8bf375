/*
 * Checks the files a command will write at its end, before its long work begins. ReportsOf gathers
 * them from the arguments, and the other functions throw for one that clashes with another, lies
 * in a forbidden folder or cannot be written.
 */
#include "cli/report_checks.h"

#include "platform/file_location.h"
#include "platform/path_text.h"
#include "reports/text_file.h"
#include "runs/copy/copy_destination.h"

namespace pondmark::cli {
namespace {

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    const std::optional<platform::TFileFacts> first = platform::FileFactsOf(a, error);
    const std::optional<platform::TFileFacts> second = platform::FileFactsOf(b, error);
    // Two files that exist are compared by identity, which sees through different names for one
    // file. If either is missing, only the resolved paths can be compared: "/tmp/./new.csv" and
    // "/tmp/new.csv" are the same.
    if (first && second)
        return first->Identity == second->Identity;
    return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error);
}

} // namespace

std::vector<TReport> ReportsOf(const TArguments& arguments, std::initializer_list<const char*> options) {
    std::vector<TReport> reports;
    // The reports come in the order of `options`, not in that of the command line.
    for (const char* option : options)
        if (arguments.Has(option))
            reports.push_back({option, platform::PathOfText(arguments.Values.at(option))});
    return reports;
}

void RefuseSameFile(const std::vector<TReport>& reports) {
    for (std::size_t i = 0; i < reports.size(); ++i)
        for (std::size_t j = i + 1; j < reports.size(); ++j)
            if (SameFile(reports[i].Path, reports[j].Path))
                throw UsageError(reports[i].Option + " and " + reports[j].Option + " name the same file \"" +
                                 platform::TextOfPath(reports[i].Path) + "\"");
}

void RefuseReportsWithin(const std::vector<TReport>& reports, const std::string& folder,
                         const std::string& folderName) {
    for (const TReport& report : reports)
        if (IsSameOrWithin(platform::TextOfPath(report.Path), folder))
            throw UsageError(report.Option + " \"" + platform::TextOfPath(report.Path) + "\" is inside " + folderName +
                             " \"" + folder + "\"");
}

std::vector<platform::FileIdentity> CheckedReports(const std::vector<TReport>& reports) {
    RefuseSameFile(reports);
    std::vector<platform::FileIdentity> existing;
    for (const TReport& report : reports) {
        CheckTextFileCanBeSaved(report.Path);
        std::error_code missing;
        // A report that does not exist yet replaces nothing and adds no identity, so the result
        // may be shorter than the list of reports.
        if (const auto facts = platform::FileFactsOf(report.Path, missing))
            existing.push_back(facts->Identity);
    }
    return existing;
}

} // namespace pondmark::cli
