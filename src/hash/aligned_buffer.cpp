#include "hash/aligned_buffer.h"

#include <array>
#include <atomic>
#include <mutex>
#include <new>
#include <utility>

namespace pondmark {
namespace {

// What is kept, at most, for each group of threads: two buffers of the largest size a file is
// read with (2 MiB).
constexpr std::size_t kBytesKept = 4u << 20;
// Threads share a store by groups, so that they seldom wait for one another's.
constexpr std::size_t kStores = 16;

void Release(std::uint8_t* bytes) noexcept {
    ::operator delete[](bytes, std::align_val_t{kReadBufferAlignment});
}

struct TKeptBuffer {
    std::uint8_t* Bytes = nullptr;
    std::size_t Size = 0;
};

// The buffers the threads of one group let go of last. Not one store for each thread: that
// would have to be freed as its thread ends, which not every system's threads do reliably
// (MinGW's ran such destructors after their storage had gone).
class TKeptBuffers {
public:
    // The smallest kept buffer of at least `size` bytes, taken out; none when there is none.
    TKeptBuffer Take(std::size_t size) {
        const std::lock_guard lock(mutex_);
        TKeptBuffer* best = nullptr;
        for (TKeptBuffer& buffer : kept_)
            if (buffer.Bytes != nullptr && buffer.Size >= size && (best == nullptr || buffer.Size < best->Size))
                best = &buffer;
        if (best == nullptr)
            return {};
        const TKeptBuffer taken = *best;
        *best = {};
        return taken;
    }

    // Keeps `given` in place of the smallest kept buffer, when it is larger and there is room for
    // it; frees what is not kept.
    void Keep(TKeptBuffer given) noexcept {
        if (given.Size <= kBytesKept) {
            const std::lock_guard lock(mutex_);
            TKeptBuffer* smallest = &kept_[0];
            std::size_t bytes = 0;
            for (TKeptBuffer& buffer : kept_) {
                bytes += buffer.Size;
                if (buffer.Size < smallest->Size)
                    smallest = &buffer;
            }
            if (given.Size > smallest->Size && bytes - smallest->Size + given.Size <= kBytesKept)
                std::swap(given, *smallest);
        }
        Release(given.Bytes);
    }

private:
    std::mutex mutex_;
    std::array<TKeptBuffer, 2> kept_;
};

// Never destroyed: a buffer may be let go of while the process ends.
TKeptBuffers& KeptOfThisThread() {
    static TKeptBuffers* const stores = new TKeptBuffers[kStores];
    static std::atomic<std::size_t> threadsSeen = 0;
    thread_local const std::size_t store = threadsSeen++ % kStores;
    return stores[store];
}

} // namespace

void TReadBufferRelease::operator()(std::uint8_t* bytes) const noexcept {
    KeptOfThisThread().Keep({bytes, Size});
}

TReadBuffer NewReadBuffer(std::size_t size) {
    if (const TKeptBuffer kept = KeptOfThisThread().Take(size); kept.Bytes != nullptr)
        return TReadBuffer(kept.Bytes, TReadBufferRelease{kept.Size});
    return TReadBuffer(static_cast<std::uint8_t*>(::operator new[](size, std::align_val_t{kReadBufferAlignment})),
                       TReadBufferRelease{size});
}

} // namespace pondmark
