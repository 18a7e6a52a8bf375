// A file's three stamps as one line, each by the time-zone rule of its own date.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>

#include "format/date_attributes.h"
#include "runs/copy/file_dates.h"
#include "support/temp_folder.h"

namespace pondmark::test {
namespace {

constexpr std::uint64_t kIntervalsPerSecond = 10000000;
// 1601-01-01 to 1970-01-01.
constexpr std::uint64_t kEpochDifferenceSeconds = 11644473600;

platform::FileTime FileTimeAt(std::int64_t unixSeconds, std::uint64_t milliseconds = 0) {
    return (static_cast<std::uint64_t>(unixSeconds) + kEpochDifferenceSeconds) * kIntervalsPerSecond +
           milliseconds * 10000;
}

// New York's rule, written out, so that no zone database is needed: UTC-5, and UTC-4 from the
// second Sunday in March to the first Sunday in November.
class InNewYork : public testing::Test {
protected:
    InNewYork() {
        if (const char* tz = std::getenv("TZ"))
            saved_ = tz;
        setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
        tzset();
    }
    ~InNewYork() override {
        if (saved_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", saved_.c_str(), 1);
        tzset();
    }

private:
    std::string saved_;
};

const platform::LocaleSettings kLocale{".", '/', "%d/%m/%Y", ':', "%H:%M:%S"};

TEST_F(InNewYork, EachStampReadsByTheRuleOfItsOwnDate) {
    // 2026-01-15 17:00:00 UTC is noon in New York's winter, whatever the season now; the
    // summer stamp 2026-07-15 17:00:00 UTC is one in the afternoon.
    const auto winter = platform::FileTimeToDTime(FileTimeAt(1768496400, 250));
    ASSERT_TRUE(winter);
    EXPECT_EQ(winter->Hour, 12);
    EXPECT_EQ(winter->Minute, 0);
    EXPECT_EQ(winter->Millisecond, 250);
    const auto summer = platform::FileTimeToDTime(FileTimeAt(1784134800));
    ASSERT_TRUE(summer);
    EXPECT_EQ(summer->Day, 15);
    EXPECT_EQ(summer->Hour, 13);
}

TEST_F(InNewYork, MidnightStampsShowTheirDatesAlone) {
    // 2026-01-15 and 2026-07-15, each at local midnight, and an afternoon.
    const platform::TFileTimes times{FileTimeAt(1768453200), FileTimeAt(1784088000), FileTimeAt(1784134800)};
    EXPECT_EQ(DateAttributesText(times, kLocale), "  Cr: 15/01/2026  LMod: 15/07/2026  LAcc: 15/07/2026 13:00:00");
}

TEST_F(InNewYork, AFilesOwnStampsAreRead) {
    TempFolder folder;
    const std::string file = folder.Write("a.txt", "a").string();
    // Modified at winter midnight, read at a summer noon.
    const timespec stamps[2] = {{1784131200, 0}, {1768453200, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), stamps, 0), 0);
    const std::string text = DateAttributesOfCurrentFile(file, kLocale);
    if (text == kDateAttributesNotComputed)
        GTEST_SKIP() << "this file system keeps no creation time";
    EXPECT_TRUE(text.starts_with("  Cr: ")) << text;
    EXPECT_TRUE(text.ends_with("  LMod: 15/01/2026  LAcc: 15/07/2026 12:00:00")) << text;
}

TEST(DateAttributesTest, AFileThatIsNotThereHasNone) {
    TempFolder folder;
    EXPECT_EQ(DateAttributesOfCurrentFile((folder.Path() / "missing").string(), kLocale), kDateAttributesNotComputed);
}

} // namespace
} // namespace pondmark::test
