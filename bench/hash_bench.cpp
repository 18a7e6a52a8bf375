// Throughput of each digest algorithm on each code path this CPU runs, through the hash objects
// (the streaming SHA-1 routines share the same compression routine).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "hash/hash_algorithm.h"
#include "hash/hash_path.h"

namespace {

using pondmark::HashAlgorithm;

// The path is selected before the hash object is made, so both the object's creation and its
// digests come after the choice. The selection is not put back afterwards: every benchmark makes
// its own.
void DigestBuffer(benchmark::State& state, HashAlgorithm algorithm, pondmark::THashPath path) {
    pondmark::SelectHashPath(algorithm, path);
    const std::vector<std::uint8_t> input(static_cast<std::size_t>(state.range(0)), 0x5A);
    const auto hash = pondmark::NewHashObject(algorithm);
    // HashSize counts bits, so a 256-bit digest gets a buffer of 32 bytes.
    std::vector<std::uint8_t> digest(static_cast<std::size_t>(hash->HashSize() / 8));
    for (auto _ : state) {
        // The object is reused: without the reset an iteration would not start from a fresh state.
        hash->Reset();
        hash->Feed(input.data(), input.size());
        hash->Finish(digest);
        benchmark::DoNotOptimize(digest.data());
    }
    // 1000 iterations over 8192 bytes count as 8,192,000 bytes, from which the library works out
    // the throughput.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void RegisterAll() {
    for (int i = 0; i < static_cast<int>(pondmark::kHashAlgorithmCaptions.size()); ++i) {
        // The position in the caption table is used as the enum value, so the two must keep the
        // same order.
        const auto algorithm = static_cast<HashAlgorithm>(i);
        const auto caption = std::string(pondmark::kHashAlgorithmCaptions[i]);
        for (const pondmark::THashPath path : pondmark::AvailableHashPaths(algorithm)) {
            const std::string name = caption + "/" + std::string(pondmark::HashPathName(path));
            benchmark::RegisterBenchmark(name.c_str(), DigestBuffer, algorithm, path)->Arg(64)->Arg(8192)->Arg(1 << 20);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
