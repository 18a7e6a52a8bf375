/*
 * Turns the counts of a list's check or of the audit into one outcome, testing for the worst
 * first.
 */
#include "runs/check/check_outcome.h"

namespace pondmark {

TCheckOutcome OutcomeOf(const TListCounts& counts, bool ignoreMissing, bool strict) {
    if (strict && counts.Malformed > 0)
        return TCheckOutcome::Failed;
    // With ignoreMissing, 3 entries of which none was verified, mismatched or unreadable count as
    // nothing checked, so the outcome is NotAsListed.
    const bool nothingChecked =
        counts.Entries == 0 || (ignoreMissing && counts.Verified + counts.Mismatched + counts.Unreadable == 0);
    if (counts.Mismatched > 0 || counts.Unreadable > 0 || counts.Gone > 0 || nothingChecked)
        return TCheckOutcome::NotAsListed;
    return TCheckOutcome::AllWell;
}

TCheckOutcome OutcomeOf(const TAuditCounts& counts) {
    if (counts.Failed > 0)
        return TCheckOutcome::Failed;
    if (counts.New + counts.Moved + counts.Missing > 0)
        return TCheckOutcome::NotAsListed;
    return TCheckOutcome::AllWell;
}

} // namespace pondmark
