/*
 * Lists the algorithm and path pairs that parameterised suites run over, turns each pair into a
 * test name, and gives the one-shot digest that tests compare with published ones.
 */
#include "hash/hash_paths.h"

#include "hash/digest_hex.h"

namespace pondmark::test {

std::vector<AlgorithmPath> EveryAlgorithmPath() {
    std::vector<AlgorithmPath> all;
    for (const HashAlgorithm algorithm : kHashAlgorithms)
        for (const THashPath path : AvailableHashPaths(algorithm))
            all.push_back({algorithm, path});
    return all;
}

std::string AlgorithmPathName(const testing::TestParamInfo<AlgorithmPath>& info) {
    std::string name = std::string(kHashAlgorithmCaptions[static_cast<int>(info.param.Algorithm)]) + "_" +
                       std::string(HashPathName(info.param.Path));
    // gtest takes only letters, digits and underscores in these names, so a '-' would become '_'.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

std::string OneShotDigest(HashAlgorithm algorithm, std::string_view bytes) {
    return DigestOfBytesHex(bytes, algorithm);
}

} // namespace pondmark::test
