#pragma once

// The instruction sets the fast paths are compiled for, and what the CPU must have to run them.
// Each fast path's functions carry its target attribute, so that the rest of the program keeps
// the baseline instruction set.

#include "build_config.h"
#include "hash/cpu_features.h"

// 1 when this build has the x86-64 paths: SHA-NI for SHA-1 and SHA-256, and AVX2 for SHA-512
// where the compiler's stack allows it.
#if defined(__x86_64__) && !PONDMARK_PORTABLE_ONLY
#define PONDMARK_X86_FAST_PATHS 1
#else
#define PONDMARK_X86_FAST_PATHS 0
#endif

// 1 when the SHA-512 path of AVX2 is built too.
#if PONDMARK_X86_FAST_PATHS && PONDMARK_STACK_HOLDS_AVX2
#define PONDMARK_AVX2_PATH 1
#else
#define PONDMARK_AVX2_PATH 0
#endif

#if PONDMARK_X86_FAST_PATHS
#define PONDMARK_TARGET_SHANI __attribute__((target("sha,sse4.1,ssse3")))
#endif
#if PONDMARK_AVX2_PATH
#define PONDMARK_TARGET_AVX2 __attribute__((target("avx2,bmi,bmi2")))
#endif

namespace pondmark::hash_detail {

inline bool RunsShaNi(const CpuFeatures& cpu) {
    return cpu.Sha && cpu.Ssse3 && cpu.Sse41;
}
inline bool RunsAvx2(const CpuFeatures& cpu) {
    return cpu.Avx2 && cpu.Bmi1 && cpu.Bmi2;
}

} // namespace pondmark::hash_detail
