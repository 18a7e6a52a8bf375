#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "cli/cli_options.h"
#include "hash/stream.h"

namespace pondmark::cli {

inline constexpr TOption kFiles0FromOption{"--files0-from", "", true};

// Calls `each` with every name the command is to take: its operands, or, with --files0-from,
// the names of that list, each as soon as it is read. The operands and the list exclude each
// other (UsageError). Returns false when the list held a name that is not taken, which is
// then told on `err`, `beforeError` called first. A list that cannot be read raises.
bool ForEachName(
    const TArguments& arguments, TStream& in, std::ostream& out, std::ostream& err,
    const std::function<void(const std::string&)>& each, const std::function<void()>& beforeError = [] {});

} // namespace pondmark::cli
