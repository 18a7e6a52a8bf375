// The lines of digest lists as md5sum, sha1sum, sha256sum --tag, BSD's md5 -r, OpenSSL, hashdeep
// and the program write them.
#include <gtest/gtest.h>

#include <algorithm>

#include "runs/check/digest_list.h"
#include "runs/check/digest_list_reader.h"
#include "support/byte_stream.h"

namespace pondmark::test {
namespace {

// The digests of "abc" as the standards publish them.
constexpr std::string_view kMd5 = "900150983cd24fb0d6963f7d28e17f72";
constexpr std::string_view kSha1 = "a9993e364706816aba3e25717850c26c9cd0d89d";
constexpr std::string_view kSha256 = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
// The two literals join into one value of 128 digits. The four digests are 32, 40, 64 and 128
// digits long, so an untagged line's algorithm can be told from the length alone; the cases marked
// as guessed rest on that.
constexpr std::string_view kSha512 = "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
                                     "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f";

// Changes the ASCII letters a to z and leaves digits and everything else alone, whatever the
// locale. Expected digests go through it because the reader is held to give them in upper case,
// whichever case the list used: "a9993e" must come back as "A9993E".
std::string Upper(std::string_view text) {
    std::string upper(text);
    // Taken by reference, so that the change lands in the copy that is returned.
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// The defaults serve the shorter rows: an ignored or malformed case ends after its kind, and a
// tagged one leaves Guessed out, as its tag names the algorithm.
struct LineCase {
    const char* Name;
    std::string Lines; // the case is the last line; those before it set the list's form
    // For a kind other than Entry, the fields below are not compared.
    TListLine::TKind Kind;
    // The name as it should come back, with escapes undone: the line's a\\b\nc\rd, written with
    // backslashes, is expected as a real backslash, line feed and carriage return.
    std::string File = {};
    // The value of HashAlgorithm as a number; the rows use 0 for MD5, 1 for SHA1, 2 for SHA256 and
    // 3 for SHA512. A new order in that enum would need new numbers here.
    int Algorithm = -1; // -1: none (the file is said to be empty)
    // In upper case, and empty for the zero byte file, which has a name but no digest.
    std::string Digest = {};
    bool Guessed = false; // the algorithm was told from the digest's length
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// LineCase. The suite is instantiated without a name generator, which leaves the cases numbered;
// this text is what tells in a failure which case it was.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.Name;
}

class DigestListLineTest : public testing::TestWithParam<LineCase> {};

// Reads the case's whole text with no algorithm named, so that tags and lengths have to tell it,
// and judges the last line. Earlier lines matter through the form they set for it.
TEST_P(DigestListLineTest, ReadsWhatTheLineHolds) {
    const LineCase& c = GetParam();
    const std::vector<TListLine> lines = ReadDigestList(c.Lines, std::nullopt);
    // No case ends in a line feed, so the last line is one more than the line feeds counted: a
    // case with one earlier line must give 2. An assertion and not an expectation, because back()
    // below needs a line to be there.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(std::count(c.Lines.begin(), c.Lines.end(), '\n') + 1));
    const TListLine& last = lines.back();
    EXPECT_EQ(last.Kind, c.Kind);
    // An ignored or malformed line promises nothing about what its Listed holds.
    if (c.Kind != TListLine::Entry)
        return;
    EXPECT_EQ(last.Listed.Name, c.File);
    // The algorithm is optional; none becomes -1, which lets one comparison cover the zero byte
    // file as well.
    EXPECT_EQ(last.Listed.Algorithm ? static_cast<int>(*last.Listed.Algorithm) : -1, c.Algorithm);
    EXPECT_EQ(last.Listed.Digest, c.Digest);
    EXPECT_EQ(last.Listed.AlgorithmGuessed, c.Guessed);
    // These forms carry one digest and no size. That holds for the zero byte line too: its size is
    // left unset, not set to 0.
    EXPECT_TRUE(last.Listed.FurtherDigests.empty());
    EXPECT_FALSE(last.Listed.Size);
}

// First lines that tell the form of a list's untagged lines.
const std::string kTwoSpacesFirst = std::string(kSha1) + "  a\n";
// After this line, one space is the whole separator and what follows belongs to the name: a digest
// and "  b" give " b", and " *c" gives "*c". After kTwoSpacesFirst it is the other way round, and
// a line with one space is malformed.
const std::string kOneSpaceFirst = std::string(kMd5) + " a\n";

// A lone line of digest and two blanks is a name of one blank, since reading both as the separator
// would leave no name. Cutting one digit from the SHA1 digest leaves 39, a length that fits no
// algorithm. The NULs are added as characters because a literal turned into a string would end at
// them. In the tagged row the NUL has to be a string of its own: a char added to a bare literal
// moves the pointer, by 0 here, and the case would lose its NUL unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Lines, DigestListLineTest,
    testing::Values(
        LineCase{"two spaces", std::string(kSha1) + "  a.txt", TListLine::Entry, "a.txt", 1, Upper(kSha1), true},
        LineCase{"star", std::string(kMd5) + " *dir/b c.txt", TListLine::Entry, "dir/b c.txt", 0, Upper(kMd5), true},
        LineCase{"upper case", Upper(kSha256) + "  x", TListLine::Entry, "x", 2, Upper(kSha256), true},
        LineCase{"CR LF", std::string(kSha512) + "  x\r", TListLine::Entry, "x", 3, Upper(kSha512), true},
        LineCase{"escaped name", "\\" + std::string(kSha1) + "  a\\\\b\\nc\\rd", TListLine::Entry, "a\\b\nc\rd", 1,
                 Upper(kSha1), true},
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
        // One space between digest and name, as BSD's md5 -r writes it.
        LineCase{"one space", std::string(kMd5) + " a.txt", TListLine::Entry, "a.txt", 0, Upper(kMd5), true},
        LineCase{"one space, a name of a blank", std::string(kSha1) + "  ", TListLine::Entry, " ", 1, Upper(kSha1),
                 true},
        LineCase{"one space, a name of a star", std::string(kSha1) + " *", TListLine::Entry, "*", 1, Upper(kSha1),
                 true},
        LineCase{"a tab", std::string(kSha1) + "\ta.txt", TListLine::Entry, "a.txt", 1, Upper(kSha1), true},
        LineCase{"a tab and a star", std::string(kSha1) + "\t*a.txt", TListLine::Entry, "a.txt", 1, Upper(kSha1), true},
        LineCase{"after one space, a name that begins with a blank", kOneSpaceFirst + std::string(kMd5) + "  b",
                 TListLine::Entry, " b", 0, Upper(kMd5), true},
        LineCase{"after one space, a name that begins with a star", kOneSpaceFirst + std::string(kMd5) + " *c",
                 TListLine::Entry, "*c", 0, Upper(kMd5), true},
        LineCase{"after two spaces, one space", kTwoSpacesFirst + std::string(kSha1) + " b", TListLine::Malformed},
        LineCase{"after a star, one space", std::string(kMd5) + " *a\n" + std::string(kMd5) + " b",
                 TListLine::Malformed},
        LineCase{"a tagged line leaves the form open",
                 "SHA1 (a) = " + std::string(kSha1) + "\n" + std::string(kMd5) + " a", TListLine::Entry, "a", 0,
                 Upper(kMd5), true},
        // The digest was no digest, so the line told nothing; a name that could not be undone did.
        LineCase{"after no digest, two spaces", "g" + std::string(kMd5).substr(1) + " a\n" + std::string(kMd5) + "  b",
                 TListLine::Entry, "b", 0, Upper(kMd5), true},
        LineCase{"after one space and an unknown escape, two spaces",
                 "\\" + std::string(kMd5) + " a\\tb\n" + std::string(kMd5) + "  b", TListLine::Entry, " b", 0,
                 Upper(kMd5), true},
        LineCase{"blanks first", " \t " + std::string(kSha1) + "  a.txt", TListLine::Entry, "a.txt", 1, Upper(kSha1),
                 true},
        LineCase{"a blank and a backslash", " \\" + std::string(kSha1) + "  a\\nb", TListLine::Entry, "a\nb", 1,
                 Upper(kSha1), true},
        LineCase{"a blank before an escaped tag", " \\SHA256 (a\\\\b) = " + std::string(kSha256), TListLine::Entry,
                 "a\\b", 2, Upper(kSha256)},
        // As OpenSSL writes them.
        LineCase{"OpenSSL MD5", "MD5(a)= " + std::string(kMd5), TListLine::Entry, "a", 0, Upper(kMd5)},
        LineCase{"OpenSSL SHA1", "SHA1(a)= " + std::string(kSha1), TListLine::Entry, "a", 1, Upper(kSha1)},
        LineCase{"OpenSSL SHA256", "SHA256(a)= " + std::string(kSha256), TListLine::Entry, "a", 2, Upper(kSha256)},
        LineCase{"OpenSSL SHA512", "SHA512(a)= " + std::string(kSha512), TListLine::Entry, "a", 3, Upper(kSha512)},
        LineCase{"no blanks around the equals sign", "SHA1 (a)=" + std::string(kSha1), TListLine::Entry, "a", 1,
                 Upper(kSha1)},
        LineCase{"tabs around the equals sign", "SHA1 (a)\t=\t" + std::string(kSha1), TListLine::Entry, "a", 1,
                 Upper(kSha1)},
        LineCase{"a bracket in a tagged name", "SHA1 (a) b)= " + std::string(kSha1), TListLine::Entry, "a) b", 1,
                 Upper(kSha1)},
        LineCase{"one space, no name", std::string(kSha1) + " ", TListLine::Malformed},
        LineCase{"no blank after the digest", std::string(kSha1), TListLine::Malformed},
        LineCase{"not hexadecimal", "g" + std::string(kSha1).substr(1) + "  a.txt", TListLine::Malformed},
        LineCase{"no algorithm's length", std::string(kSha1).substr(1) + "  a.txt", TListLine::Malformed},
        LineCase{"a blank behind the backslash", "\\ " + std::string(kSha1) + "  a", TListLine::Malformed},
        LineCase{"a comment behind blanks", "  # made by sha1sum", TListLine::Malformed},
        LineCase{"tag of the wrong length", "SHA256 (a.txt) = " + std::string(kSha1), TListLine::Malformed},
        LineCase{"unknown tag", "BLAKE2b (a.txt) = " + std::string(kSha1), TListLine::Malformed},
        LineCase{"OpenSSL 3's SHA2-256", "SHA2-256(a)= " + std::string(kSha256), TListLine::Malformed},
        LineCase{"lower-case tag", "sha1 (a) = " + std::string(kSha1), TListLine::Malformed},
        LineCase{"two blanks before the bracket", "SHA1  (a) = " + std::string(kSha1), TListLine::Malformed},
        LineCase{"a tab before the bracket", "SHA1\t(a) = " + std::string(kSha1), TListLine::Malformed},
        LineCase{"no equals sign", "SHA1(a) " + std::string(kSha1), TListLine::Malformed},
        LineCase{"two equals signs", "SHA1 (a) == " + std::string(kSha1), TListLine::Malformed},
        LineCase{"a blank after a tagged digest", "SHA1 (a) = " + std::string(kSha1) + " ", TListLine::Malformed},
        LineCase{"no tagged name", "SHA1 () = " + std::string(kSha1), TListLine::Malformed},
        LineCase{"unknown escape", "\\" + std::string(kSha1) + "  a\\tb", TListLine::Malformed},
        // The system would take the name up to the NUL, "a", and check that file.
        LineCase{"NUL in the name", std::string(kSha1) + "  a" + '\0' + "junk", TListLine::Malformed},
        LineCase{"NUL in a tagged name", "SHA1 (a" + std::string(1, '\0') + "junk) = " + std::string(kSha1),
                 TListLine::Malformed},
        LineCase{"NUL in an escaped name", "\\" + std::string(kSha1) + "  a\\n" + '\0', TListLine::Malformed}));

// The digest of b has 32 digits and would pass as MD5 if no algorithm were named. With SHA1 named
// it is malformed, not skipped, so that a list of mixed digests does not look fully read.
TEST(DigestListTest, NamedAlgorithmRefusesDigestsOfOthers) {
    const std::vector<TListLine> lines =
        ReadDigestList(std::string(kSha1) + "  a\n" + std::string(kMd5) + "  b\n", HashAlgorithm::SHA1);
    // The line feed at the end of the text does not begin a third, empty line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Kind, TListLine::Entry);
    // The caller named the algorithm, so the length decided nothing.
    EXPECT_FALSE(lines[0].Listed.AlgorithmGuessed);
    EXPECT_EQ(lines[1].Kind, TListLine::Malformed);
}

// As hashdeep -c md5,sha1,sha256,tiger -l writes it, with the rows that follow it made by hand.
const std::string kHashdeepList = std::string("%%%% HASHDEEP-1.0\n"
                                              "%%%% size,md5,sha1,sha256,tiger,filename\n"
                                              "## Invoked from: /tmp/abc\n"
                                              "## # hashdeep -c md5,sha1,sha256,tiger -l a, b.txt\n"
                                              "## \n"
                                              "3,") +
                                  std::string(kMd5) + "," + std::string(kSha1) + "," + std::string(kSha256) +
                                  ",2aab1484e8c158f2bfb8c5ff41b57a525129131c957b5f93,a, b.txt\n";

// The column line says what each field is. The first five commas part the size and four digests
// from the name; what is left, "a, b.txt", is the name with its own comma.
TEST(DigestListTest, HashdeepRowGivesItsSizeAndEveryDigestItKnows) {
    const std::vector<TListLine> lines = ReadDigestList(kHashdeepList, std::nullopt);
    ASSERT_EQ(lines.size(), 6u);
    // The two lines of percent signs and the three of ## are ignored but still take a place in the
    // result, which puts the row at index 5.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(lines[i].Kind, TListLine::Ignored) << i;
    ASSERT_EQ(lines[5].Kind, TListLine::Entry);
    const TListedDigest& row = lines[5].Listed;
    EXPECT_EQ(row.Name, "a, b.txt");
    EXPECT_EQ(row.Size, 3u);
    // The first digest the program knows, in column order, is the entry's own; the later ones go
    // to FurtherDigests in the same order.
    EXPECT_EQ(row.Algorithm, HashAlgorithm::MD5);
    EXPECT_EQ(row.Digest, Upper(kMd5));
    // Two and not three: the tiger column is passed over, as the program has no such algorithm,
    // and does not spoil the row.
    ASSERT_EQ(row.FurtherDigests.size(), 2u);
    EXPECT_EQ(row.FurtherDigests[0].Algorithm, HashAlgorithm::SHA1);
    EXPECT_EQ(row.FurtherDigests[0].Digest, Upper(kSha1));
    EXPECT_EQ(row.FurtherDigests[1].Algorithm, HashAlgorithm::SHA256);
    EXPECT_EQ(row.FurtherDigests[1].Digest, Upper(kSha256));
    // The column line named the algorithms, so no length had to.
    EXPECT_FALSE(row.AlgorithmGuessed);
}

// Naming an algorithm picks its column wherever it stands and drops the other digests, while the
// size is kept.
TEST(DigestListTest, HashdeepRowGivesTheNamedAlgorithmsDigestAlone) {
    const std::vector<TListLine> sha256 = ReadDigestList(kHashdeepList, HashAlgorithm::SHA256);
    ASSERT_EQ(sha256[5].Kind, TListLine::Entry);
    EXPECT_EQ(sha256[5].Listed.Algorithm, HashAlgorithm::SHA256);
    EXPECT_EQ(sha256[5].Listed.Digest, Upper(kSha256));
    EXPECT_TRUE(sha256[5].Listed.FurtherDigests.empty());
    EXPECT_EQ(sha256[5].Listed.Size, 3u);
    // The list has no SHA512 column, so the row has nothing to check the file by and counts as
    // malformed.
    EXPECT_EQ(ReadDigestList(kHashdeepList, HashAlgorithm::SHA512)[5].Kind, TListLine::Malformed);
}

// File is compared for entries alone, so the malformed rows leave it out.
struct HashdeepCase {
    const char* Name;
    std::string Columns; // the column line, without "%%%% "
    // Without its line ending, which the test adds.
    std::string Row;
    TListLine::TKind Kind;
    std::string File = {};
};

// Needed beside HashdeepCase for the same reason as the one for LineCase.
void PrintTo(const HashdeepCase& c, std::ostream* out) {
    *out << c.Name;
}

class HashdeepRowTest : public testing::TestWithParam<HashdeepCase> {};

// Puts the case's column line and row below the hashdeep header. The lines end in CR LF, so a
// carriage return left on would show: the last column would be "filename\r", and the name would
// end in one.
TEST_P(HashdeepRowTest, ReadsWhatTheRowHolds) {
    const HashdeepCase& c = GetParam();
    const std::vector<TListLine> lines =
        ReadDigestList("%%%% HASHDEEP-1.0\r\n%%%% " + c.Columns + "\r\n" + c.Row + "\r\n", std::nullopt);
    // Header, columns and row; the assertion keeps index 2 within the list.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].Kind, c.Kind);
    if (c.Kind == TListLine::Entry) {
        EXPECT_EQ(lines[2].Listed.Name, c.File);
    }
}

// The name has to be the last column because it may hold commas: under md5,filename, what follows
// the first comma is "a,b" whole, and a blank at its start is kept. A row needs a name and at
// least one digest the program knows, so a size beside tiger alone is malformed. With too few
// fields, three stand under four columns, and "a" falls where the SHA1 digest should be.
INSTANTIATE_TEST_SUITE_P(
    Rows, HashdeepRowTest,
    testing::Values(
        HashdeepCase{"columns in another order", "sha256,size,filename", std::string(kSha256) + ",3,a",
                     TListLine::Entry, "a"},
        HashdeepCase{"no size", "md5,filename", std::string(kMd5) + ",a,b", TListLine::Entry, "a,b"},
        HashdeepCase{"columns of no algorithm of the program's", "size,whirlpool,md5,filename",
                     "3,x," + std::string(kMd5) + ",a", TListLine::Entry, "a"},
        HashdeepCase{"a name that begins with a blank", "md5,filename", std::string(kMd5) + ", a", TListLine::Entry,
                     " a"},
        HashdeepCase{"a size that is no number", "size,md5,filename", "3x," + std::string(kMd5) + ",a",
                     TListLine::Malformed},
        HashdeepCase{"a negative size", "size,md5,filename", "-3," + std::string(kMd5) + ",a", TListLine::Malformed},
        HashdeepCase{"a digest of the wrong length", "size,sha1,filename", "3," + std::string(kMd5) + ",a",
                     TListLine::Malformed},
        HashdeepCase{"too few fields", "size,md5,sha1,filename", "3," + std::string(kMd5) + ",a", TListLine::Malformed},
        HashdeepCase{"no name", "size,md5,filename", "3," + std::string(kMd5) + ",", TListLine::Malformed},
        HashdeepCase{"a size alone", "size,tiger,filename", "3,x,a", TListLine::Malformed},
        HashdeepCase{"no file name column last", "size,filename,md5", "3,a," + std::string(kMd5), TListLine::Malformed},
        HashdeepCase{"a column named twice", "md5,md5,filename", std::string(kMd5) + "," + std::string(kMd5) + ",a",
                     TListLine::Malformed},
        HashdeepCase{"a NUL in the name", "md5,filename", std::string(kMd5) + ",a" + '\0' + "junk",
                     TListLine::Malformed}));

// The header alone does not say which field is which, so a row under it is malformed even though
// its fields would fit size, MD5 and name.
TEST(DigestListTest, HashdeepRowBeforeItsColumnsIsMalformed) {
    const std::vector<TListLine> lines =
        ReadDigestList("%%%% HASHDEEP-1.0\n3," + std::string(kMd5) + ",a\n", std::nullopt);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].Kind, TListLine::Malformed);
}

// An entry's name is Path and File Name put together, "/d/" and "a, b.txt". Rows 3 and 4 hold a
// message in place of a digest and row 5 is blank; they must give neither an entry nor a malformed
// line. Row 6 has a line feed inside quotes, which must not end the row.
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
    // Entries and malformed lines are picked out by kind, so the test does not depend on whether
    // the rows without a digest are returned as ignored.
    const std::vector<TListLine> lines = ReadDigestList(log, std::nullopt);
    std::vector<std::string> names;
    for (const TListLine& line : lines)
        if (line.Kind == TListLine::Entry)
            names.push_back(line.Listed.Name + " " + line.Listed.Digest);
    // "/d/empty " ends in the blank put between name and digest, as a zero byte file's digest is
    // empty.
    EXPECT_EQ(names,
              (std::vector<std::string>{"/d/a, b.txt " + Upper(kSha1), "/d/empty ", "/d/new\nline " + Upper(kMd5)}));
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(), [](const TListLine& l) { return l.Kind == TListLine::Malformed; }),
        0);
}

// The NUL is added as a string of its own, since a literal would end there and the name would be a
// plain "a".
TEST(DigestListTest, FilesCsvLogRowWithANulInItsNameIsMalformed) {
    const std::string row =
        "1,\"a" + std::string(1, '\0') + "junk\",/d/," + Upper(kSha1) + ",\"3 bytes (3 bytes)\",\r\n";
    const std::string log =
        "Pondmark v9.9.9 - hashes data on Linux, Apple Mac and Windows. Log generated: 20/12/26 09:05:07\r\n"
        ",\"File Name\",Path,\"Hash Value\",\"File Size (on Disk)\",Duplicate?\r\n" +
        row;
    const std::vector<TListLine> lines = ReadDigestList(log, std::nullopt);
    // The banner and the column row give no line of their own, so the one line is the row under
    // test.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Kind, TListLine::Malformed);
}

// What a reader gives for each line: its kind, its number, and for an entry its name.
std::vector<std::string> ReadLines(const std::string& list) {
    // Declared before the reader, so that it is destroyed after it.
    TByteStream stream(list);
    TDigestListReader reader(stream, std::nullopt);
    std::vector<std::string> read;
    // Next gives nothing at the end of the list, which ends the loop. The number is asked for
    // after the line is read, so it belongs to the line just returned.
    while (const std::optional<TListLine> line = reader.Next())
        read.push_back(std::to_string(reader.LineNumber()) + " " +
                       (line->Kind == TListLine::Entry       ? "entry " + line->Listed.Name
                        : line->Kind == TListLine::TooLong   ? std::string("too long")
                        : line->Kind == TListLine::Malformed ? std::string("malformed")
                                                             : std::string("ignored")));
    return read;
}

TEST(DigestListReaderTest, ALineLongerThanAMebibyteIsToldAndPassedOver) {
    const std::string entry = std::string(kSha1) + "  a\n";
    const std::string longest = std::string(kSha1) + "  " + std::string(kLongestListLine - kSha1.size() - 2, 'n');
    EXPECT_EQ(ReadLines(entry + longest + "\n" + longest + "n\n" + entry + longest + "n"),
              (std::vector<std::string>{"1 entry a", "2 entry " + longest.substr(kSha1.size() + 2), "3 too long",
                                        "4 entry a", "5 too long"}));
}

TEST(DigestListReaderTest, AFilesCsvLogIsReadARecordAtATimeAndSaysWhenItWasMade) {
    const std::string log =
        "Pondmark v9.9.9 - hashes data on Linux, Apple Mac and Windows. Log generated: 20/12/26 09:05:07\r\n"
        ",\"File Name\",Path,\"Hash Value\",\"File Size (on Disk)\",Duplicate?\r\n"
        "1,\"new\nline\",/d/," +
        Upper(kSha1) +
        ",\"3 bytes (3 bytes)\",\r\n"
        "2,\"" +
        std::string(kLongestListLine, 'n') + "\nmore\",/d/," + Upper(kSha1) +
        ",\"3 bytes (3 bytes)\",\r\n"
        "3,b,/d/," +
        Upper(kSha1) + ",\"3 bytes (3 bytes)\",\r\n";
    // ReadLines makes a stream and a reader of its own; this pair is here so that Made() can be
    // asked.
    TByteStream stream(log);
    TDigestListReader reader(stream, std::nullopt);
    EXPECT_EQ(ReadLines(log), (std::vector<std::string>{"3 entry /d/new\nline", "5 too long", "7 entry /d/b"}));
    // One record is read first, which brings the reader past the banner line that holds the time.
    reader.Next();
    // The time comes back as the text written in the banner, without the line ending.
    EXPECT_EQ(reader.Made(), "20/12/26 09:05:07");
}

} // namespace
} // namespace pondmark::test
