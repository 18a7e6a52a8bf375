// One file's copy: the digest of the bytes copied, a copy that the disk holds and the cache has
// let go, and nothing under the copy's name when any step fails.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/statfs.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <linux/magic.h>

#include "runs/copy_and_digest.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "support/test_bytes.h"

namespace pondmark::test {
namespace {

constexpr std::string_view kAbcSha1 = "A9993E364706816ABA3E25717850C26C9CD0D89D";
constexpr std::string_view kAbcSha256 = "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD";
// sha1sum of PatternBytes(3 MiB): python3 -c "import hashlib;print(hashlib.sha1(bytes((i*31+7)%256 for i in
// range(3<<20))).hexdigest())"
constexpr std::string_view kPattern3MiBSha1 = "6F48B7458F152393CD2D11FD2CD877C395B3D2AD";

// The pages of the file that the system holds in its cache.
std::size_t CachedPages(const std::string& file) {
    const int handle = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const off_t length = lseek(handle, 0, SEEK_END);
    void* mapped = mmap(nullptr, static_cast<std::size_t>(length), PROT_READ, MAP_SHARED, handle, 0);
    const long page = sysconf(_SC_PAGESIZE);
    std::vector<unsigned char> resident(static_cast<std::size_t>((length + page - 1) / page));
    mincore(mapped, static_cast<std::size_t>(length), resident.data());
    munmap(mapped, static_cast<std::size_t>(length));
    close(handle);
    std::size_t cached = 0;
    for (unsigned char pageState : resident)
        cached += pageState & 1;
    return cached;
}

bool InMemoryFileSystem(const std::filesystem::path& folder) {
    struct statfs info {};
    return statfs(folder.c_str(), &info) == 0 && info.f_type == TMPFS_MAGIC;
}

// Only the file's own name and nothing else: no file beside it that a copy left.
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(CopyAndDigestTest, CopiesTheBytesAndGivesTheirDigest) {
    TempFolder folder;
    const std::string source = folder.Write("abc.txt", "abc").string();
    const std::string copy = (folder.Path() / "copy.txt").string();
    EXPECT_EQ(CopyAndDigest(source, copy, TExistingCopy::Replace, HashAlgorithm::SHA1), kAbcSha1);
    EXPECT_EQ(FileBytes(copy), "abc");
    EXPECT_EQ(CopyAndDigest(source, copy, TExistingCopy::Replace, HashAlgorithm::SHA256), kAbcSha256);
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"abc.txt", "copy.txt"}));
}

// The copy is written beside its name first: a name as long as a name may be still works.
TEST(CopyAndDigestTest, TheLongestNameIsCopied) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "copies");
    const std::string name(255, 'n');
    const std::string source = folder.Write(name, "abc").string();
    const std::string copy = (folder.Path() / "copies" / name).string();
    EXPECT_EQ(CopyAndDigest(source, copy, TExistingCopy::Keep, HashAlgorithm::SHA1), kAbcSha1);
    EXPECT_EQ(Names(folder.Path() / "copies"), std::vector<std::string>{name});
}

TEST(CopyAndDigestTest, EmptyFileGivesTheZeroByteText) {
    TempFolder folder;
    const std::string source = folder.Write("empty", "").string();
    EXPECT_EQ(CopyAndDigest(source, (folder.Path() / "copy").string(), TExistingCopy::Replace, HashAlgorithm::MD5),
              "NOT COMPUTED, ZERO BYTE FILE");
    EXPECT_EQ(FileBytes(folder.Path() / "copy"), "");
}

// What is read back afterwards comes from the disk: the copy's pages are no longer cached.
TEST(CopyAndDigestTest, TheCopyIsOnTheDiskAndOutOfTheCache) {
    TempFolder folder;
    if (InMemoryFileSystem(folder.Path()))
        GTEST_SKIP() << "the temporary folder is in memory (tmpfs): there is no disk to read back from";
    const std::string source = folder.Write("large", PatternBytes(3 << 20)).string();
    const std::string copy = (folder.Path() / "copy").string();
    EXPECT_EQ(CopyAndDigest(source, copy, TExistingCopy::Replace, HashAlgorithm::SHA1), kPattern3MiBSha1);
    EXPECT_EQ(CachedPages(copy), 0u);
    EXPECT_EQ(FileBytes(copy), PatternBytes(3 << 20));
}

TEST(CopyAndDigestTest, AFileThatIsThereIsKeptWhenAsked) {
    TempFolder folder;
    const std::string source = folder.Write("new", "new").string();
    const std::string there = folder.Write("there", "there before").string();
    EXPECT_THROW(CopyAndDigest(source, there, TExistingCopy::Keep, HashAlgorithm::SHA1), std::exception);
    EXPECT_EQ(FileBytes(there), "there before");
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"new", "there"}));
    CopyAndDigest(source, there, TExistingCopy::Replace, HashAlgorithm::SHA1);
    EXPECT_EQ(FileBytes(there), "new");
}

TEST(CopyAndDigestTest, AMissingSourceLeavesNothing) {
    TempFolder folder;
    EXPECT_THROW(CopyAndDigest((folder.Path() / "missing").string(), (folder.Path() / "copy").string(),
                               TExistingCopy::Replace, HashAlgorithm::SHA1),
                 std::exception);
    EXPECT_TRUE(Names(folder.Path()).empty());
}

TEST(CopyAndDigestTest, AFullDiskLeavesNothingUnderTheCopysName) {
    TempFolder folder;
    const std::filesystem::path small = folder.Path() / "small";
    std::filesystem::create_directory(small);
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    const std::string source = folder.Write("large", PatternBytes(1 << 20)).string();
    try {
        CopyAndDigest(source, (small / "copy").string(), TExistingCopy::Replace, HashAlgorithm::SHA1);
        ADD_FAILURE() << "a copy larger than the disk succeeded";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("No space left on device"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(Names(small).empty());
    umount(small.c_str());
}

TEST(CopyAndDigestTest, AFolderThatCannotBeWrittenLeavesNothing) {
    TempFolder folder;
    const std::string source = folder.Write("a", "a").string();
    const std::filesystem::path locked = folder.Path() / "locked";
    std::filesystem::create_directory(locked);
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    try {
        CopyAndDigest(source, (locked / "copy").string(), TExistingCopy::Replace, HashAlgorithm::SHA1);
        GTEST_SKIP() << "this user writes folders whatever their permissions (root does)";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("Permission denied"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(Names(locked).empty());
}

} // namespace
} // namespace pondmark::test
