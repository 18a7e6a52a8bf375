/*
 * Checks the reading of a list of file names that are separated by NUL bytes, from standard input
 * when the list is "-" and otherwise from the file of that name. Told gathers what ReadListedNames
 * hands to its callback, names and refusals alike, in list order. A refused name does not end the
 * reading, while a list that cannot be opened raises an exception.
 */
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "runs/work/listed_names.h"
#include "support/byte_stream.h"
#include "support/temp_folder.h"

namespace pondmark::test {
namespace {

// Each name as it was told, a refusal behind "refused: ".
std::vector<std::string> Told(const std::string& list, const std::string& input) {
    TByteStream in(input);
    std::vector<std::string> told;
    ReadListedNames(list, in, [&](const TListedName& listed) {
        told.push_back(listed.Refusal.empty() ? listed.Name : "refused: " + listed.Refusal);
    });
    return told;
}

struct ListCase {
    const char* Name;
    std::string Input; // read from standard input
    std::vector<std::string> Told;
};

// The suite gives no test names of its own, so its tests are only numbered, and this text is what
// ties a failure to its case.
void PrintTo(const ListCase& c, std::ostream* out) {
    *out << c.Name;
}

class ListedNamesTest : public testing::TestWithParam<ListCase> {};

TEST_P(ListedNamesTest, TellsEachNameOrWhyItIsRefused) {
    EXPECT_EQ(Told("-", GetParam().Input), GetParam().Told);
}

const std::string kLongest(kLongestListedName, 'x');

// Inputs with NUL bytes are built with an explicit length, because a std::string made from a plain
// literal stops at the first NUL. Refused names are counted too: in "\0a\0\0" the second empty
// name is number 3. A name of 1048576 bytes is taken, and one byte more is refused, with y still
// read after it.
INSTANTIATE_TEST_SUITE_P(
    Lists, ListedNamesTest,
    testing::Values(
        ListCase{"names of any bytes, unescaped",
                 std::string("a b\0n\nl\0back\\slash\0caf\xe9\0", 24),
                 {"a b", "n\nl", "back\\slash", "caf\xe9"}},
        ListCase{"the last name without its NUL", std::string("one\0two", 7), {"one", "two"}},
        ListCase{"no names", "", {}},
        ListCase{"empty names",
                 std::string("\0a\0\0", 4),
                 {"refused: -:1: invalid zero-length file name", "a", "refused: -:3: invalid zero-length file name"}},
        ListCase{"standard input named in standard input",
                 std::string("-\0-a\0", 5),
                 {"refused: -:1: when reading file names from standard input, no file name of \"-\" allowed", "-a"}},
        // A name read across the pieces the list is read in.
        ListCase{"the longest name", kLongest + std::string("\0y", 2), {kLongest, "y"}},
        ListCase{"a name too long",
                 kLongest + std::string("x\0y", 3),
                 {"refused: -:1: file name longer than 1048576 bytes", "y"}},
        ListCase{"a name too long at the end",
                 std::string("y\0", 2) + kLongest + "x",
                 {"y", "refused: -:2: file name longer than 1048576 bytes"}}));

TEST(ListedNamesFileTest, IsReadByItsNameAndDashInItIsAName) {
    TempFolder folder;
    const std::string list = folder.Write("list", std::string("-\0a\0", 4)).string();
    EXPECT_EQ(Told(list, "unread"), (std::vector<std::string>{"-", "a"}));
}

// The exception is caught by hand because its text is checked too; ADD_FAILURE covers the case
// that nothing is thrown.
TEST(ListedNamesFileTest, ThatCannotBeOpenedRaises) {
    TempFolder folder;
    const std::string list = (folder.Path() / "missing").string();
    try {
        Told(list, "");
        ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to open file \"" + list + "\": No such file or directory");
    }
}

} // namespace
} // namespace pondmark::test
