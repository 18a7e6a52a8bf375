#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hash/hash_algorithm.h"
#include "hash/hash_path.h"

namespace pondmark::test {

struct AlgorithmPath {
    HashAlgorithm Algorithm;
    THashPath Path;
};

// Every algorithm on every path this CPU runs.
std::vector<AlgorithmPath> EveryAlgorithmPath();

// "SHA256_sha_ni" and the like, for test names.
std::string AlgorithmPathName(const testing::TestParamInfo<AlgorithmPath>& info);

// Runs each test on its parameter's path and puts every algorithm back on its fastest path after.
class OnHashPath : public testing::TestWithParam<AlgorithmPath> {
protected:
    void SetUp() override { ASSERT_TRUE(SelectHashPath(GetParam().Algorithm, GetParam().Path)); }
    void TearDown() override { SelectFastestHashPaths(); }
};

// The digest of `bytes` fed in one piece to a fresh hash object, as upper-case hexadecimal.
std::string OneShotDigest(HashAlgorithm algorithm, std::string_view bytes);

} // namespace pondmark::test
