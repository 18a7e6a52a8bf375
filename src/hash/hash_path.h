#pragma once

#include <string_view>
#include <vector>

namespace pondmark {

// The code path that SHA-1 and SHA-256 compress with. The best one the CPU offers is chosen
// once, at first use; tests and benchmarks may choose another the CPU offers.
enum class THashPath { Portable, ShaNi };

std::string_view HashPathName(THashPath path);

// Portable first, then every faster path this CPU can run.
std::vector<THashPath> AvailableHashPaths();

THashPath ActiveHashPath();

// Returns false, changing nothing, when the CPU cannot run `path`.
bool SelectHashPath(THashPath path);

} // namespace pondmark
