/*
 * Hands a command its file names one by one, from the operands or from the list --files0-from
 * names, and remembers in its result whether a list entry was refused.
 */
#include "cli/files0_from.h"

#include <ostream>

#include "cli/cli_escape.h"
#include "runs/work/listed_names.h"

namespace pondmark::cli {

bool ForEachName(const TArguments& arguments, TStream& in, std::ostream& out, std::ostream& err,
                 const std::function<void(const std::string&)>& each, const std::function<void()>& beforeError) {
    const auto list = arguments.Values.find(kFiles0FromOption.Long);
    if (list == arguments.Values.end()) {
        for (const std::string& name : arguments.Operands)
            each(name);
        return true;
    }
    if (!arguments.Operands.empty())
        throw UsageError("extra operand \"" + arguments.Operands[0] +
                         "\"; file operands cannot be combined with --files0-from");
    bool allTaken = true;
    ReadListedNames(list->second, in, [&](const TListedName& listed) {
        if (listed.Refusal.empty()) {
            each(listed.Name);
            return;
        }
        // The caller's progress line is dealt with and earlier results are flushed before the
        // message, so that it appears after them.
        beforeError();
        out.flush();
        ReportError(err, listed.Refusal);
        allTaken = false;
    });
    return allTaken;
}

} // namespace pondmark::cli
