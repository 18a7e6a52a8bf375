// Checking the files a list names, without a terminal: what the check reads of them.
#include <gtest/gtest.h>

#include <vector>

#include "runs/check/list_check.h"
#include "support/byte_stream.h"
#include "support/temp_folder.h"
#include "support/test_bytes.h"

namespace pondmark::test {
namespace {

// Python's hashlib's digests of PatternBytes(1048577).
constexpr std::string_view kMd5 = "b68260e9a33f6d74165da80734481246";
constexpr std::string_view kSha1 = "b6fa3ae086b93b36da9300c318b2ba057f755525";
constexpr std::string_view kSha256 = "0d09f3eabb5c78e5d435c41e3b3755f1c4d038657f739d0be0083c24e71235df";

// A row of hashdeep's gives several digests of its file: one read of the file gives them all.
TEST(ListCheckTest, AHashdeepRowIsCheckedFromOneReadOfItsFile) {
    TempFolder folder;
    folder.Write("data.bin", PatternBytes(1048577));
    const std::string list =
        folder
            .Write("known.txt", "%%%% HASHDEEP-1.0\n%%%% size,md5,sha1,sha256,filename\n1048577," + std::string(kMd5) +
                                    "," + std::string(kSha1) + "," + std::string(kSha256) + ",data.bin\n")
            .string();
    TReadCounter reads;
    TListCheckOptions options;
    options.Reads = &reads;
    std::vector<TCheckedFile::TVerdict> verdicts;
    TByteStream noInput;
    const TListCounts counts =
        TListCheck(options).Check(list, noInput, [&](const TCheckedFile& file) { verdicts.push_back(file.Verdict); });
    EXPECT_EQ(verdicts, std::vector<TCheckedFile::TVerdict>{TCheckedFile::Matched});
    EXPECT_EQ(counts.Verified, 1);
    EXPECT_EQ(reads.Bytes(), 1048577u);
}

} // namespace
} // namespace pondmark::test
