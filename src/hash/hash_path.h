#pragma once

#include <string_view>
#include <vector>

#include "hash/hash_algorithm.h"

namespace pondmark {

// The code an algorithm compresses with. Each algorithm has its portable code and may have a
// faster path for CPUs with the instructions it needs; the fastest one this CPU runs is chosen
// once, at first use. Tests and benchmarks may choose another that the CPU runs.
enum class THashPath { Portable, ShaNi, Avx2 };

// "portable", "sha-ni", "avx2": the name shown and logged.
std::string_view HashPathName(THashPath path);

// The algorithm's paths that this CPU runs, portable first, fastest last.
std::vector<THashPath> AvailableHashPaths(HashAlgorithm algorithm);

THashPath ActiveHashPath(HashAlgorithm algorithm);

// Returns false, changing nothing, when the algorithm has no such path or the CPU cannot run it.
bool SelectHashPath(HashAlgorithm algorithm, THashPath path);

// Every algorithm back on its fastest path.
void SelectFastestHashPaths();

} // namespace pondmark
