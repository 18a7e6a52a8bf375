#pragma once

#include "runs/check/list_audit.h"
#include "runs/check/list_check.h"

namespace pondmark {

// What checking lists comes to, the worst of what each list and the audit came to; pondmark-cli
// check exits with its value, the Verify page says it.
enum class TCheckOutcome : int {
    AllWell = 0,     // every file is as its list says
    NotAsListed = 1, // a file changed, could not be read, is gone, moved or new; or a list named none
    Failed = 2,      // a list, or a folder of the tree, could not be read
};

// Of one list's check: `strict` counts a line in no known form as a failure, `ignoreMissing` a
// list whose files are all gone as one that named none.
TCheckOutcome OutcomeOf(const TListCounts& counts, bool ignoreMissing, bool strict);
// Of the audit's walk.
TCheckOutcome OutcomeOf(const TAuditCounts& counts);

inline TCheckOutcome Worse(TCheckOutcome a, TCheckOutcome b) {
    return static_cast<int>(a) > static_cast<int>(b) ? a : b;
}

} // namespace pondmark
