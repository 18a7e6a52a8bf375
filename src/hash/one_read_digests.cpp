/*
 * Computes several digests from one pass over the bytes, moving work to helper threads once enough
 * bytes have been fed. Feed returns only after every hash has taken the piece, so a caller may
 * reuse its buffer between calls. FinishHex comes last: it ends the helpers and collects the texts
 * in item order.
 */
#include "hash/one_read_digests.h"

#include "hash/read_loop.h"

namespace pondmark {

TOneReadDigests::TOneReadDigests(THashAlgorithms algorithms, std::uint64_t besideFrom) : besideFrom_(besideFrom) {
    for (const HashAlgorithm algorithm : algorithms.List()) {
        std::unique_ptr<TDCP_hash> hash = NewHashObject(algorithm);
        hash->Reset();
        digests_.push_back({algorithm, std::move(hash), nullptr});
    }
}

TOneReadDigests::~TOneReadDigests() = default;

void TOneReadDigests::Feed(std::span<const std::uint8_t> piece, const std::function<void()>& alongside) {
    // fed_ does not yet include this piece, so the piece that crosses the threshold is still fed
    // on this thread. Threads also need two jobs to share: one digest with work alongside counts
    // as two, one digest alone never leaves this thread.
    const bool beside = fed_ >= besideFrom_ && digests_.size() + (alongside ? 1 : 0) > 1;
    fed_ += piece.size();
    if (!beside) {
        for (TDigest& digest : digests_)
            digest.Hash->Feed(piece.data(), piece.size());
        if (alongside)
            alongside();
        return;
    }
    // Without work of its own, this thread feeds the first digest: one thread fewer to wake.
    const std::size_t first = alongside ? 0 : 1;
    for (std::size_t i = first; i < digests_.size(); ++i) {
        TDigest& digest = digests_[i];
        // A helper is kept for later pieces, since starting a thread for each one would be costly.
        if (!digest.Beside)
            digest.Beside = std::make_unique<THashBeside>(*digest.Hash);
        digest.Beside->Feed(piece);
    }
    // The piece is the caller's again only once every digest has taken it.
    const struct TTaken {
        std::vector<TDigest>& Digests;
        std::size_t First;
        // Waiting in a destructor covers the case where the work below throws: the caller must not
        // get its buffer back while a helper is still reading it.
        ~TTaken() {
            for (std::size_t i = First; i < Digests.size(); ++i)
                Digests[i].Beside->Wait();
        }
    } taken{digests_, first};
    if (alongside)
        alongside();
    else
        digests_.front().Hash->Feed(piece.data(), piece.size());
}

std::vector<TAlgorithmDigest> TOneReadDigests::FinishHex() {
    std::vector<TAlgorithmDigest> finished;
    for (TDigest& digest : digests_) {
        // Destroying the helper joins its thread, so nothing else touches the hash when it is
        // finished.
        digest.Beside.reset();
        finished.push_back({digest.Algorithm, digest.Hash->FinishHex()});
    }
    return finished;
}

std::vector<TAlgorithmDigest> StreamDigestsHex(TStream& stream, THashAlgorithms algorithms) {
    // With no algorithm to serve, the stream is left unread.
    if (algorithms.Empty())
        return {};
    TOneReadDigests digests(algorithms);
    FeedInPieces(stream, kStreamPieceBytes, [&](std::span<const std::uint8_t> piece) { digests.Feed(piece); });
    return digests.FinishHex();
}

} // namespace pondmark
