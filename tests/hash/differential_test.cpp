// Random messages of random lengths, fed in random pieces, give the same digest on every path
// as the portable code gives for the message fed at once.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "hash/digest_hex.h"
#include "hash/hash_paths.h"
#include "support/test_bytes.h"

namespace pondmark::test {
namespace {

struct Sample {
    std::string Message;
    std::vector<std::size_t> Pieces; // sizes that add up to the message's length
};

std::vector<Sample> Samples() {
    std::mt19937_64 random(20261220);
    std::vector<Sample> samples;
    for (int i = 0; i < 400; ++i) {
        // Mostly short messages around the block sizes, some long ones.
        const std::size_t length = i % 20 == 0 ? random() % 200000 : random() % 1200;
        Sample sample{RandomBytes(length, random()), {}};
        for (std::size_t left = length; left > 0;) {
            const std::size_t piece = std::min<std::size_t>(left, 1 + random() % (i % 3 == 0 ? 8 : 300));
            sample.Pieces.push_back(piece);
            left -= piece;
        }
        samples.push_back(std::move(sample));
    }
    return samples;
}

std::string DigestInPieces(HashAlgorithm algorithm, const Sample& sample) {
    const auto hash = NewHashObject(algorithm);
    hash->Reset();
    std::size_t at = 0;
    for (const std::size_t piece : sample.Pieces) {
        hash->Feed(sample.Message.data() + at, piece);
        at += piece;
    }
    return hash->FinishHex();
}

class DifferentialTest : public OnHashPath {};

TEST_P(DifferentialTest, PiecesOnThisPathMatchThePortableOneShot) {
    const HashAlgorithm algorithm = GetParam().Algorithm;
    const std::vector<Sample> samples = Samples();
    std::vector<std::string> reference;
    ASSERT_TRUE(SelectHashPath(algorithm, THashPath::Portable));
    for (const Sample& sample : samples)
        reference.push_back(OneShotDigest(algorithm, sample.Message));

    ASSERT_TRUE(SelectHashPath(algorithm, GetParam().Path));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(DigestInPieces(algorithm, samples[i]), reference[i]) << samples[i].Message.size() << " bytes";
        EXPECT_EQ(OneShotDigest(algorithm, samples[i].Message), reference[i]) << samples[i].Message.size() << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPath, DifferentialTest, testing::ValuesIn(EveryAlgorithmPath()), AlgorithmPathName);

} // namespace
} // namespace pondmark::test
