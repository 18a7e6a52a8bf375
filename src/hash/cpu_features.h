#pragma once

namespace pondmark::hash_detail {

// What the CPU (and, for the wide registers, the operating system) lets the fast paths use.
struct CpuFeatures {
    bool Ssse3 = false;
    bool Sse41 = false;
    bool Sha = false;
    bool Avx2 = false;
    bool Bmi1 = false;
    bool Bmi2 = false;
};

// Read from cpuid once.
const CpuFeatures& ThisCpu();

} // namespace pondmark::hash_detail
