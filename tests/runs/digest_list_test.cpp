// The lines of digest lists as sha1sum, sha256sum --tag and the program write them.
#include <gtest/gtest.h>

#include "runs/check/digest_list.h"

namespace pondmark::test {
namespace {

// The digests of "abc" as the standards publish them.
constexpr std::string_view kMd5 = "900150983cd24fb0d6963f7d28e17f72";
// The 40 digits matter: without the first one, 39 are left, which fit no algorithm, and the
// malformed cases are built that way.
constexpr std::string_view kSha1 = "a9993e364706816aba3e25717850c26c9cd0d89d";
constexpr std::string_view kSha256 = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
// Two adjacent literals that the compiler joins into one text of 128 digits.
constexpr std::string_view kSha512 = "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
                                     "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f";

// Changes only a to z and leaves digits alone, without regard to the locale. Expected digests go
// through it because the reader gives them in upper case whichever case the line used.
std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// A line and what the reader should make of it. The defaults serve the ignored and malformed
// cases, which give only a kind.
struct LineCase {
    const char* Name;
    std::string Line;
    TListLine::TKind Kind;
    std::string File = {};
    int Algorithm = -1; // -1: none (the file is said to be empty)
    std::string Digest = {};
};

// Shows the case by name in failure output; the line itself may hold NUL or control characters.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.Name;
}

class DigestListLineTest : public testing::TestWithParam<LineCase> {};

// Reads one line with no algorithm named, so that the tag or the number of digits has to decide
// it.
TEST_P(DigestListLineTest, ReadsWhatTheLineHolds) {
    const std::vector<TListLine> lines = ReadDigestList(GetParam().Line, std::nullopt);
    // An assertion that ends the test, because the checks below index the first element.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Kind, GetParam().Kind);
    // Name, algorithm and digest are compared for entries alone.
    if (GetParam().Kind != TListLine::Entry)
        return;
    EXPECT_EQ(lines[0].Listed.Name, GetParam().File);
    // The enum's number is compared: 0 for MD5, 1 for SHA1, 2 for SHA256 and 3 for SHA512. An
    // entry without an algorithm becomes -1, as for the zero byte file.
    EXPECT_EQ(lines[0].Listed.Algorithm ? static_cast<int>(*lines[0].Listed.Algorithm) : -1, GetParam().Algorithm);
    EXPECT_EQ(lines[0].Listed.Digest, GetParam().Digest);
}

// In C++ source each backslash of a line is doubled: the escaped name is a\\b\nc\rd in the list
// and is read as a, backslash, b, newline, c, carriage return, d. The NULs are appended as
// characters or one-character strings, since a plain literal turned into a string would end at the
// first NUL.
INSTANTIATE_TEST_SUITE_P(
    Lines, DigestListLineTest,
    testing::Values(
        LineCase{"two spaces", std::string(kSha1) + "  a.txt", TListLine::Entry, "a.txt", 1, Upper(kSha1)},
        LineCase{"star", std::string(kMd5) + " *dir/b c.txt", TListLine::Entry, "dir/b c.txt", 0, Upper(kMd5)},
        LineCase{"upper case", Upper(kSha256) + "  x", TListLine::Entry, "x", 2, Upper(kSha256)},
        LineCase{"CR LF", std::string(kSha512) + "  x\r", TListLine::Entry, "x", 3, Upper(kSha512)},
        LineCase{"escaped name", "\\" + std::string(kSha1) + "  a\\\\b\\nc\\rd", TListLine::Entry, "a\\b\nc\rd", 1,
                 Upper(kSha1)},
        LineCase{"tag MD5", "MD5 (a.txt) = " + std::string(kMd5), TListLine::Entry, "a.txt", 0, Upper(kMd5)},
        LineCase{"tag SHA1", "SHA1 (a (1).txt) = " + std::string(kSha1), TListLine::Entry, "a (1).txt", 1,
                 Upper(kSha1)},
        LineCase{"tag SHA256", "SHA256 (a.txt) = " + Upper(kSha256), TListLine::Entry, "a.txt", 2, Upper(kSha256)},
        LineCase{"tag SHA512", "SHA512 (a.txt) = " + std::string(kSha512), TListLine::Entry, "a.txt", 3,
                 Upper(kSha512)},
        LineCase{"escaped tag", "\\SHA1 (n\\nl) = " + std::string(kSha1), TListLine::Entry, "n\nl", 1, Upper(kSha1)},
        LineCase{"empty file", "NOT COMPUTED, ZERO BYTE FILE  empty", TListLine::Entry, "empty", -1, ""},
        LineCase{"blank", "  \r", TListLine::Ignored}, LineCase{"comment", "# made by sha1sum", TListLine::Ignored},
        LineCase{"the files summary", "2 files digested, 6 bytes, time taken 00:00:00", TListLine::Ignored},
        LineCase{"one space", std::string(kSha1) + " a.txt", TListLine::Malformed},
        LineCase{"no name", std::string(kSha1) + "  ", TListLine::Malformed},
        LineCase{"not hexadecimal", "g" + std::string(kSha1).substr(1) + "  a.txt", TListLine::Malformed},
        LineCase{"no algorithm's length", std::string(kSha1).substr(1) + "  a.txt", TListLine::Malformed},
        LineCase{"tag of the wrong length", "SHA256 (a.txt) = " + std::string(kSha1), TListLine::Malformed},
        LineCase{"unknown tag", "BLAKE2b (a.txt) = " + std::string(kSha1), TListLine::Malformed},
        LineCase{"unknown escape", "\\" + std::string(kSha1) + "  a\\tb", TListLine::Malformed},
        // The system would take the name up to the NUL, "a", and check that file.
        LineCase{"NUL in the name", std::string(kSha1) + "  a" + '\0' + "junk", TListLine::Malformed},
        LineCase{"NUL in a tagged name", "SHA1 (a" + std::string(1, '\0') + "junk) = " + std::string(kSha1),
                 TListLine::Malformed},
        LineCase{"NUL in an escaped name", "\\" + std::string(kSha1) + "  a\\n" + '\0', TListLine::Malformed}));

// Both lines are well formed, but with SHA1 asked for, the 32 digits of the MD5 line are malformed
// instead of being taken as another algorithm.
TEST(DigestListTest, NamedAlgorithmRefusesDigestsOfOthers) {
    const std::vector<TListLine> lines =
        ReadDigestList(std::string(kSha1) + "  a\n" + std::string(kMd5) + "  b\n", HashAlgorithm::SHA1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Kind, TListLine::Entry);
    EXPECT_EQ(lines[1].Kind, TListLine::Malformed);
}

// Rows 1, 2 and 6 become entries, named by joining the Path and File Name columns: /d/ and "a,
// b.txt" give "/d/a, b.txt". Rows 3 and 4 hold an error text where the digest would be, and row 5
// is empty. Row 6 has a line break inside quotes, so rows cannot be found by splitting at line
// ends.
TEST(DigestListTest, FilesCsvLogGivesItsRowsWithADigest) {
    const std::string log =
        "Pondmark v9.9.9 - hashes data on Linux, Apple Mac and Windows. Log generated: 20/12/26 09:05:07\r\n"
        ",\"File Name\",Path,\"Hash Value\",\"File Size (on Disk)\",Duplicate?\r\n"
        "1,\"a, b.txt\",/d/," +
        Upper(kSha1) +
        ",\"3 bytes (3 bytes)\",\r\n"
        "2,empty,/d/,\"NOT COMPUTED, ZERO BYTE FILE\",\"0 bytes ( bytes)\",\r\n"
        "3,gone,/d/,\"Unable to open file \"\"/d/gone\"\"\",\"3 bytes (3 bytes)\",\r\n"
        "4,pipe,/d/,\"not a regular file (FIFO)\",\"0 bytes ( bytes)\",\r\n"
        "5,,,,,\r\n"
        "6,\"new\nline\",/d/," +
        Upper(kMd5) + ",\"3 bytes (3 bytes)\",\"Yes, of file a, b.txt\"\r\n";
    // With no algorithm named, one log may mix them: row 1 carries a SHA1 digest and row 6 an MD5
    // one.
    const std::vector<TListLine> lines = ReadDigestList(log, std::nullopt);
    std::vector<std::string> names;
    for (const TListLine& line : lines)
        if (line.Kind == TListLine::Entry)
            names.push_back(line.Listed.Name + " " + line.Listed.Digest);
    // The space after /d/empty is the joiner from the loop above, followed by the empty digest of
    // a zero byte file.
    EXPECT_EQ(names,
              (std::vector<std::string>{"/d/a, b.txt " + Upper(kSha1), "/d/empty ", "/d/new\nline " + Upper(kMd5)}));
    // The rows without a digest must not be called malformed either, or a log with one unreadable
    // file would seem damaged.
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(), [](const TListLine& l) { return l.Kind == TListLine::Malformed; }),
        0);
}

// The same rule as for plain and tagged lines: the row is refused, not read with a name cut short
// at the NUL.
TEST(DigestListTest, FilesCsvLogRowWithANulInItsNameIsMalformed) {
    const std::string row =
        "1,\"a" + std::string(1, '\0') + "junk\",/d/," + Upper(kSha1) + ",\"3 bytes (3 bytes)\",\r\n";
    const std::string log =
        "Pondmark v9.9.9 - hashes data on Linux, Apple Mac and Windows. Log generated: 20/12/26 09:05:07\r\n"
        ",\"File Name\",Path,\"Hash Value\",\"File Size (on Disk)\",Duplicate?\r\n" +
        row;
    const std::vector<TListLine> lines = ReadDigestList(log, std::nullopt);
    // Exactly one line comes back, so the title and the column headings leave nothing in the
    // result, not even an ignored line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Kind, TListLine::Malformed);
}

} // namespace
} // namespace pondmark::test
