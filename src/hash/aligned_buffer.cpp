#include "hash/aligned_buffer.h"

#include <array>
#include <new>

namespace pondmark {
namespace {

// Larger buffers go back to the system at once.
constexpr std::size_t kLargestKept = 4u << 20;

void Release(std::uint8_t* bytes) noexcept {
    ::operator delete[](bytes, std::align_val_t{kReadBufferAlignment});
}

struct TKeptBuffer {
    std::uint8_t* Bytes = nullptr;
    std::size_t Size = 0;
};

// The buffers this thread let go of last.
class TKeptBuffers {
public:
    ~TKeptBuffers() {
        for (const TKeptBuffer& buffer : kept_)
            Release(buffer.Bytes);
    }

    // The smallest kept buffer of at least `size` bytes, taken out; none when there is none.
    TKeptBuffer Take(std::size_t size) {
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

    // Keeps `given` in place of the smallest kept buffer, when it is larger.
    void Keep(TKeptBuffer given) {
        TKeptBuffer* smallest = &kept_[0];
        for (TKeptBuffer& buffer : kept_)
            if (buffer.Size < smallest->Size)
                smallest = &buffer;
        if (given.Size < smallest->Size || given.Size > kLargestKept) {
            Release(given.Bytes);
            return;
        }
        Release(smallest->Bytes);
        *smallest = given;
    }

private:
    std::array<TKeptBuffer, 2> kept_;
};

thread_local TKeptBuffers tKept;

} // namespace

void TReadBufferRelease::operator()(std::uint8_t* bytes) const noexcept {
    tKept.Keep({bytes, Size});
}

TReadBuffer NewReadBuffer(std::size_t size) {
    if (const TKeptBuffer kept = tKept.Take(size); kept.Bytes != nullptr)
        return TReadBuffer(kept.Bytes, TReadBufferRelease{kept.Size});
    return TReadBuffer(static_cast<std::uint8_t*>(::operator new[](size, std::align_val_t{kReadBufferAlignment})),
                       TReadBufferRelease{size});
}

} // namespace pondmark
