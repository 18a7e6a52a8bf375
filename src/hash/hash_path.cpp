/*
 * Chooses, for each algorithm, which compression function runs, and lets that choice be changed
 * while the program runs. Each algorithm has one static table, built at first use from the
 * candidates this CPU can run, with an atomic index to the active one. The query and selection
 * functions reach the tables through ChoiceOf, while the compress functions at the end go to their
 * own table and call whatever the index points to.
 */
#include "hash/hash_path.h"

#include <atomic>
#include <initializer_list>

#include "hash/cpu_features.h"
#include "hash/instruction_sets.h"
#include "hash/md5/md5_compress.h"
#include "hash/sha1/sha1_compress.h"
#include "hash/sha256/sha256_compress.h"
#include "hash/sha512/sha512_compress.h"

namespace pondmark {
namespace {

using hash_detail::ThisCpu;

// A path is listed just when this gives true. Portable needs no CPU feature, so it is in every
// table.
bool CpuRuns(THashPath path) {
    switch (path) {
    case THashPath::Portable:
        return true;
    case THashPath::ShaNi:
        return hash_detail::RunsShaNi(ThisCpu());
    case THashPath::Avx2:
        return hash_detail::RunsAvx2(ThisCpu());
    }
    return false;
}

// The paths of one algorithm that this CPU runs, and the one in use.
struct PathChoice {
    std::vector<THashPath> Paths; // slowest first
    // An index into Paths. It is atomic because one thread may select a path while others are
    // compressing.
    std::atomic<std::size_t> Active{0};
};

// Functions[i] is the code for Paths[i]; the two grow together in the constructor, so that one
// index serves both.
template <typename Word> struct CompressChoice : PathChoice {
    using Blocks = void (*)(Word* state, const std::uint8_t* blocks, std::size_t count);
    struct Candidate {
        THashPath Path;
        Blocks Compress;
    };

    explicit CompressChoice(std::initializer_list<Candidate> candidates) {
        for (const Candidate& candidate : candidates)
            if (CpuRuns(candidate.Path)) {
                Paths.push_back(candidate.Path);
                Functions.push_back(candidate.Compress);
            }
        // Candidates are given slowest first, so the last one kept is the fastest. Portable is in
        // every list, so the size is at least 1 and the subtraction cannot wrap. For SHA-1 on a
        // CPU with SHA-NI, Paths holds two entries and Active is 1; without it, Active is 0.
        Active = Paths.size() - 1;
    }

    void Compress(Word* state, const std::uint8_t* blocks, std::size_t count) const {
        // Relaxed order is enough, since the tables do not change after construction and the index
        // is the one thing that varies.
        Functions[Active.load(std::memory_order_relaxed)](state, blocks, count);
    }

    std::vector<Blocks> Functions;
};

CompressChoice<std::uint32_t>& Md5Choice() {
    // A function-local static is built once even when several threads arrive together, so the CPU
    // is asked during that first call and not for each block.
    static CompressChoice<std::uint32_t> choice{{THashPath::Portable, hash_detail::Md5CompressPortable}};
    return choice;
}

CompressChoice<std::uint32_t>& Sha1Choice() {
    static CompressChoice<std::uint32_t> choice {
        {THashPath::Portable, hash_detail::Sha1CompressPortable},
#if PONDMARK_X86_FAST_PATHS
            {THashPath::ShaNi, hash_detail::Sha1CompressShaNi},
#endif
    };
    return choice;
}

CompressChoice<std::uint32_t>& Sha256Choice() {
    static CompressChoice<std::uint32_t> choice {
        {THashPath::Portable, hash_detail::Sha256CompressPortable},
#if PONDMARK_X86_FAST_PATHS
            {THashPath::ShaNi, hash_detail::Sha256CompressShaNi},
#endif
    };
    return choice;
}

CompressChoice<std::uint64_t>& Sha512Choice() {
    // AVX2 has a build switch of its own, so a build can have the SHA-NI paths and still leave
    // SHA-512 with Portable alone.
    static CompressChoice<std::uint64_t> choice {
        {THashPath::Portable, hash_detail::Sha512CompressPortable},
#if PONDMARK_AVX2_PATH
            {THashPath::Avx2, hash_detail::Sha512CompressAvx2},
#endif
    };
    return choice;
}

PathChoice* ChoiceOf(HashAlgorithm algorithm) {
    switch (algorithm) {
    case HashAlgorithm::MD5:
        return &Md5Choice();
    case HashAlgorithm::SHA1:
        return &Sha1Choice();
    case HashAlgorithm::SHA256:
        return &Sha256Choice();
    case HashAlgorithm::SHA512:
        return &Sha512Choice();
    }
    return nullptr;
}

} // namespace

std::string_view HashPathName(THashPath path) {
    switch (path) {
    case THashPath::ShaNi:
        return "sha-ni";
    case THashPath::Avx2:
        return "avx2";
    case THashPath::Portable:
        break;
    }
    return "portable";
}

std::vector<THashPath> AvailableHashPaths(HashAlgorithm algorithm) {
    const PathChoice* choice = ChoiceOf(algorithm);
    return choice ? choice->Paths : std::vector<THashPath>{};
}

THashPath ActiveHashPath(HashAlgorithm algorithm) {
    const PathChoice* choice = ChoiceOf(algorithm);
    // An algorithm outside the enumeration has no table and is reported as Portable.
    return choice ? choice->Paths[choice->Active.load(std::memory_order_relaxed)] : THashPath::Portable;
}

bool SelectHashPath(HashAlgorithm algorithm, THashPath path) {
    PathChoice* choice = ChoiceOf(algorithm);
    if (!choice)
        return false;
    for (std::size_t i = 0; i < choice->Paths.size(); ++i)
        if (choice->Paths[i] == path) {
            // This changes the path for the whole process, including hashes already under way,
            // which use it from their next compress call.
            choice->Active.store(i, std::memory_order_relaxed);
            return true;
        }
    return false;
}

void SelectFastestHashPaths() {
    for (const HashAlgorithm algorithm : kHashAlgorithms) {
        PathChoice* choice = ChoiceOf(algorithm);
        // No null check is needed, because kHashAlgorithms holds just the four values ChoiceOf has
        // a table for.
        choice->Active.store(choice->Paths.size() - 1, std::memory_order_relaxed);
    }
}

namespace hash_detail {

void Md5Compress(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
    Md5Choice().Compress(state, blocks, count);
}

void Sha1Compress(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
    Sha1Choice().Compress(state, blocks, count);
}

void Sha256Compress(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
    Sha256Choice().Compress(state, blocks, count);
}

void Sha512Compress(std::uint64_t* state, const std::uint8_t* blocks, std::size_t count) {
    Sha512Choice().Compress(state, blocks, count);
}

} // namespace hash_detail
} // namespace pondmark
