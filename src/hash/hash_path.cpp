#include "hash/hash_path.h"

#include <atomic>

#include "hash/sha1/sha1_compress.h"
#include "hash/sha256/sha256_compress.h"

#if defined(__x86_64__)
#include <cpuid.h>
#endif

namespace pondmark {
namespace {

using BlocksFunction = void (*)(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);

struct PathFunctions {
    THashPath Path;
    BlocksFunction Sha1;
    BlocksFunction Sha256;
};

constexpr PathFunctions kPaths[] = {
    {THashPath::Portable, hash_detail::Sha1CompressPortable, hash_detail::Sha256CompressPortable},
#if defined(__x86_64__)
    {THashPath::ShaNi, hash_detail::Sha1CompressShaNi, hash_detail::Sha256CompressShaNi},
#endif
};

bool CpuCanRun(THashPath path) {
    if (path == THashPath::Portable)
        return true;
#if defined(__x86_64__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return false;
    const bool ssse3 = (ecx & bit_SSSE3) != 0;
    const bool sse41 = (ecx & bit_SSE4_1) != 0;
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx))
        return false;
    const bool sha = (ebx & bit_SHA) != 0;
    return path == THashPath::ShaNi && ssse3 && sse41 && sha;
#else
    return false;
#endif
}

// Read from cpuid once; the entries of kPaths that this CPU can run, slowest first.
const std::vector<const PathFunctions*>& RunnablePaths() {
    static const std::vector<const PathFunctions*> runnable = [] {
        std::vector<const PathFunctions*> found;
        for (const PathFunctions& entry : kPaths)
            if (CpuCanRun(entry.Path))
                found.push_back(&entry);
        return found;
    }();
    return runnable;
}

std::atomic<const PathFunctions*>& Active() {
    static std::atomic<const PathFunctions*> active{RunnablePaths().back()};
    return active;
}

} // namespace

std::string_view HashPathName(THashPath path) { return path == THashPath::ShaNi ? "sha-ni" : "portable"; }

std::vector<THashPath> AvailableHashPaths() {
    std::vector<THashPath> paths;
    for (const PathFunctions* entry : RunnablePaths())
        paths.push_back(entry->Path);
    return paths;
}

THashPath ActiveHashPath() { return Active().load(std::memory_order_relaxed)->Path; }

bool SelectHashPath(THashPath path) {
    for (const PathFunctions* entry : RunnablePaths())
        if (entry->Path == path) {
            Active().store(entry, std::memory_order_relaxed);
            return true;
        }
    return false;
}

namespace hash_detail {

void Sha1Compress(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
    Active().load(std::memory_order_relaxed)->Sha1(state, blocks, count);
}

void Sha256Compress(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
    Active().load(std::memory_order_relaxed)->Sha256(state, blocks, count);
}

} // namespace hash_detail
} // namespace pondmark
