// Files digested on threads and handed back in the order they were added.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "runs/work/digest_pipeline.h"

namespace pondmark::test {
namespace {

// While the run waits for a digest, it is told the path of the file it waits for: the first file
// is done only once the run has been told of it, the one after it at once.
TEST(DigestPipelineTest, AWaitingRunIsToldThePathOfTheFileAtTheHead) {
    std::promise<void> told;
    std::shared_future<void> toldOnce = told.get_future().share();
    TDigestWork work;
    work.Jobs = 1;
    work.Digest = [&](const platform::TFileLocation& file, HashAlgorithm, const TStopFlag*) {
        if (file.PathText() == "/data/slow.bin") {
            EXPECT_EQ(toldOnce.wait_for(std::chrono::minutes(1)), std::future_status::ready);
        }
        return TFileDigest{"AB", 1, {}};
    };
    std::vector<std::string> heads, delivered;
    bool toldYet = false;
    const TDigestPipeline::TWaiting waiting = [&](const std::string& head) {
        heads.push_back(head);
        if (!std::exchange(toldYet, true))
            told.set_value();
    };
    TDigestPipeline pipeline(work);
    for (const char* path : {"/data/slow.bin", "/data/quick.bin"}) {
        pipeline.Add(
            TDigestJob{platform::TFileLocation(std::filesystem::path(path))},
            [&](TDigestResult& result) {
                delivered.push_back(result.Job->File.PathText());
                return true;
            },
            waiting);
    }
    pipeline.Finish(waiting);
    EXPECT_EQ(delivered, (std::vector<std::string>{"/data/slow.bin", "/data/quick.bin"}));
    ASSERT_FALSE(heads.empty());
    for (const std::string& head : heads)
        EXPECT_EQ(head, "/data/slow.bin");
}

} // namespace
} // namespace pondmark::test
