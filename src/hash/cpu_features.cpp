/*
 * Asks the CPU once which instruction sets it has and gives each caller the same answer; on
 * anything but x86-64 the flags stay false.
 */
#include "hash/cpu_features.h"

#if defined(__x86_64__)
#include <cpuid.h>
#endif

namespace pondmark::hash_detail {
namespace {

CpuFeatures Detect() {
    CpuFeatures features;
#if defined(__x86_64__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return features;
    features.Ssse3 = (ecx & bit_SSSE3) != 0;
    features.Sse41 = (ecx & bit_SSE4_1) != 0;
    // The 256-bit registers are usable only when the system saves them across task switches.
    bool ymmSaved = false;
    // xgetbv faults unless the system has enabled it, so this bit is tested first.
    if ((ecx & bit_OSXSAVE) != 0) {
        unsigned low = 0, high = 0;
        __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
        // Both bits must be set: one stands for the SSE state, the other for the AVX state.
        ymmSaved = (low & 0x6) == 0x6;
    }
    // This overwrites the registers, so the bits of leaf 1 must have been read before.
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx))
        return features;
    features.Sha = (ebx & bit_SHA) != 0;
    features.Avx2 = ymmSaved && (ebx & bit_AVX2) != 0;
    features.Bmi1 = (ebx & bit_BMI) != 0;
    features.Bmi2 = (ebx & bit_BMI2) != 0;
#endif
    return features;
}

} // namespace

const CpuFeatures& ThisCpu() {
    static const CpuFeatures features = Detect();
    return features;
}

} // namespace pondmark::hash_detail
