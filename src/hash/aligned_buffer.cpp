#include "hash/aligned_buffer.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

namespace pondmark {
namespace {

// What is kept, at most: a buffer of the largest size a file is read with (2 MiB) for each of
// 16 threads, or many more small ones.
constexpr std::size_t kLargestKept = 4u << 20;
constexpr std::size_t kBytesKept = 32u << 20;

void Release(std::uint8_t* bytes) noexcept {
    ::operator delete[](bytes, std::align_val_t{kReadBufferAlignment});
}

struct TKeptBuffer {
    std::uint8_t* Bytes = nullptr;
    std::size_t Size = 0;
};

// The buffers let go of lately, for any thread's next read. One store for the process, not one
// for each thread: a thread's own would have to be freed as the thread ends, which not every
// system's threads do reliably.
class TKeptBuffers {
public:
    TKeptBuffers() { kept_.reserve(kMostKept); }

    // The smallest kept buffer of at least `size` bytes, taken out; none when there is none.
    TKeptBuffer Take(std::size_t size) {
        const std::lock_guard lock(mutex_);
        auto best = kept_.end();
        for (auto buffer = kept_.begin(); buffer != kept_.end(); ++buffer)
            if (buffer->Size >= size && (best == kept_.end() || buffer->Size < best->Size))
                best = buffer;
        if (best == kept_.end())
            return {};
        const TKeptBuffer taken = *best;
        *best = kept_.back();
        kept_.pop_back();
        bytes_ -= taken.Size;
        return taken;
    }

    // Keeps `given` while the store has room for it; frees it otherwise.
    void Keep(TKeptBuffer given) noexcept {
        if (given.Size <= kLargestKept) {
            const std::lock_guard lock(mutex_);
            if (bytes_ + given.Size <= kBytesKept && kept_.size() < kept_.capacity()) {
                kept_.push_back(given);
                bytes_ += given.Size;
                return;
            }
        }
        Release(given.Bytes);
    }

private:
    static constexpr std::size_t kMostKept = 64;
    std::mutex mutex_;
    std::vector<TKeptBuffer> kept_;
    std::size_t bytes_ = 0;
};

// Never destroyed: a buffer may be let go of while the process ends.
TKeptBuffers& Kept() {
    static TKeptBuffers* const kept = new TKeptBuffers;
    return *kept;
}

} // namespace

void TReadBufferRelease::operator()(std::uint8_t* bytes) const noexcept {
    Kept().Keep({bytes, Size});
}

TReadBuffer NewReadBuffer(std::size_t size) {
    if (const TKeptBuffer kept = Kept().Take(size); kept.Bytes != nullptr)
        return TReadBuffer(kept.Bytes, TReadBufferRelease{kept.Size});
    return TReadBuffer(static_cast<std::uint8_t*>(::operator new[](size, std::align_val_t{kReadBufferAlignment})),
                       TReadBufferRelease{size});
}

} // namespace pondmark
