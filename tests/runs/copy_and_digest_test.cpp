// One file's copy: the digest of the bytes copied, a copy read back from the disk after the cache
// let it go, named only when it matches, and nothing under the copy's name when any step fails.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <linux/magic.h>
#include <thread>

#include "runs/copy/copy_and_digest.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "support/test_bytes.h"

namespace pondmark::test {
namespace {

constexpr std::string_view kAbcSha1 = "A9993E364706816ABA3E25717850C26C9CD0D89D";
// sha1sum of "new"
constexpr std::string_view kNewSha1 = "C2A6B03F190DFB2B4AA91F8AF8D477A9BC3401DC";
constexpr std::string_view kAbcSha256 = "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD";
// sha1sum of PatternBytes(3 MiB): python3 -c "import hashlib;print(hashlib.sha1(bytes((i*31+7)%256 for i in
// range(3<<20))).hexdigest())"
constexpr std::string_view kPattern3MiBSha1 = "6F48B7458F152393CD2D11FD2CD877C395B3D2AD";

// The pages of the open file that the system holds in its cache.
std::size_t CachedPagesOf(int handle) {
    const off_t length = lseek(handle, 0, SEEK_END);
    void* mapped = mmap(nullptr, static_cast<std::size_t>(length), PROT_READ, MAP_SHARED, handle, 0);
    const long page = sysconf(_SC_PAGESIZE);
    std::vector<unsigned char> resident(static_cast<std::size_t>((length + page - 1) / page));
    mincore(mapped, static_cast<std::size_t>(length), resident.data());
    munmap(mapped, static_cast<std::size_t>(length));
    std::size_t cached = 0;
    for (unsigned char pageState : resident)
        cached += pageState & 1;
    return cached;
}

bool InMemoryFileSystem(const std::filesystem::path& folder) {
    struct statfs info {};
    return statfs(folder.c_str(), &info) == 0 && info.f_type == TMPFS_MAGIC;
}

// The pages of the copy in the cache when it is about to be read back.
std::size_t CachedPagesAtReadBack(platform::TReplacementFile& copy) {
    std::error_code error;
    const platform::ReadOnlyFile back = copy.ReadBack(error);
    return CachedPagesOf(back.Handle());
}

// Copies `source` to the path `copy`, through the folder it is in; with `cached`, it is told the
// pages of the copy cached when the copy was read back.
std::string Copy(const std::string& source, const std::filesystem::path& copy, TExistingCopy existing,
                 HashAlgorithm algorithm, platform::TFlushGroup* flushes = nullptr, std::size_t* cached = nullptr) {
    std::error_code error;
    const auto folder = platform::TOutputFolder::Open(copy.parent_path().string(), error);
    if (!folder)
        throw std::system_error(error);
    TFileStream from(source, error);
    if (!from.IsOpen())
        throw std::system_error(error);
    TWrittenCopy written = WriteCopy(from, folder, copy.filename().string(), algorithm, flushes);
    const std::string back = ReadBackDigest(written, flushes, nullptr, [&](platform::TReplacementFile& file) {
        if (cached != nullptr)
            *cached = CachedPagesAtReadBack(file);
    });
    if (back != written.Digest)
        throw std::runtime_error("the copy read back differs: " + back);
    NameCopy(written, existing);
    return written.Digest;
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
    EXPECT_EQ(Copy(source, copy, TExistingCopy::Replace, HashAlgorithm::SHA1), kAbcSha1);
    EXPECT_EQ(FileBytes(copy), "abc");
    EXPECT_EQ(Copy(source, copy, TExistingCopy::Replace, HashAlgorithm::SHA256), kAbcSha256);
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"abc.txt", "copy.txt"}));
}

// The copy is written beside its name first: a name as long as a name may be still works.
TEST(CopyAndDigestTest, TheLongestNameIsCopied) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "copies");
    const std::string name(255, 'n');
    const std::string source = folder.Write(name, "abc").string();
    const std::string copy = (folder.Path() / "copies" / name).string();
    EXPECT_EQ(Copy(source, copy, TExistingCopy::Keep, HashAlgorithm::SHA1), kAbcSha1);
    EXPECT_EQ(Names(folder.Path() / "copies"), std::vector<std::string>{name});
}

TEST(CopyAndDigestTest, EmptyFileGivesTheZeroByteText) {
    TempFolder folder;
    const std::string source = folder.Write("empty", "").string();
    EXPECT_EQ(Copy(source, (folder.Path() / "copy").string(), TExistingCopy::Replace, HashAlgorithm::MD5),
              "NOT COMPUTED, ZERO BYTE FILE");
    EXPECT_EQ(FileBytes(folder.Path() / "copy"), "");
}

// What is read back comes from the disk: the copy's pages are no longer cached when it is.
TEST(CopyAndDigestTest, TheCopyIsReadBackFromTheDisk) {
    TempFolder folder;
    if (InMemoryFileSystem(folder.Path()))
        GTEST_SKIP() << "the temporary folder is in memory (tmpfs): there is no disk to read back from";
    const std::string source = folder.Write("large", PatternBytes(3 << 20)).string();
    const std::string copy = (folder.Path() / "copy").string();
    std::size_t cached = 1;
    EXPECT_EQ(Copy(source, copy, TExistingCopy::Replace, HashAlgorithm::SHA1, nullptr, &cached), kPattern3MiBSha1);
    EXPECT_EQ(cached, 0u);
    EXPECT_EQ(FileBytes(copy), PatternBytes(3 << 20));
}

// What is read back is what the copy holds, not what was written into it: bytes that storage
// changed or added show in the digest. Without a name, nothing is left of the copy once it goes.
TEST(CopyAndDigestTest, TheDigestReadBackIsOfWhatTheCopyHolds) {
    TempFolder folder;
    const std::string source = folder.Write("abc", "abc").string();
    std::error_code error;
    const auto copies = platform::TOutputFolder::Open(folder.Path().string(), error);
    {
        TFileStream from(source, error);
        TWrittenCopy written = WriteCopy(from, copies, "copy", HashAlgorithm::SHA1);
        const std::string back = ReadBackDigest(written, nullptr, nullptr, [](platform::TReplacementFile& file) {
            std::error_code ignored;
            file.Write("d", ignored);
        });
        // sha1sum of "abcd"
        EXPECT_EQ(back, "81FE8BFE87576C3ECB22426F8E57847382917ACF");
        EXPECT_EQ(written.Digest, kAbcSha1);
    }
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"abc"});
}

// Copies written side by side are put on the disk by flushes they share: each is on the disk when
// its copy returns, which is what lets the system drop its pages from the cache.
TEST(CopyAndDigestTest, CopiesFlushedTogetherAreEachOnTheDiskAndOutOfTheCache) {
    TempFolder folder;
    if (InMemoryFileSystem(folder.Path()))
        GTEST_SKIP() << "the temporary folder is in memory (tmpfs): there is no disk to read back from";
    const std::string source = folder.Write("large", PatternBytes(3 << 20)).string();
    platform::TFlushGroup flushes;
    constexpr int kCopies = 8;
    std::vector<std::string> digests(kCopies);
    std::vector<std::thread> threads;
    std::vector<std::size_t> cached(kCopies, 1);
    for (int i = 0; i < kCopies; ++i)
        threads.emplace_back([&, i] {
            digests[i] = Copy(source, folder.Path() / ("copy" + std::to_string(i)), TExistingCopy::Keep,
                              HashAlgorithm::SHA1, &flushes, &cached[i]);
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int i = 0; i < kCopies; ++i) {
        const std::string copy = (folder.Path() / ("copy" + std::to_string(i))).string();
        EXPECT_EQ(digests[i], kPattern3MiBSha1);
        EXPECT_EQ(cached[i], 0u) << copy;
        EXPECT_EQ(FileBytes(copy), PatternBytes(3 << 20));
    }
}

// Copies written one after the other and then put on the disk, as a batch, share the flush of
// the first: each is on the disk when it is read back, which is what lets the system drop its
// pages, and none has its name before it was read back.
TEST(CopyAndDigestTest, CopiesWrittenAsABatchAreEachOnTheDiskAndOutOfTheCache) {
    TempFolder folder;
    if (InMemoryFileSystem(folder.Path()))
        GTEST_SKIP() << "the temporary folder is in memory (tmpfs): there is no disk to read back from";
    const std::string source = folder.Write("large", PatternBytes(3 << 20)).string();
    std::error_code error;
    const auto copies = platform::TOutputFolder::Open(folder.Path().string(), error);
    ASSERT_TRUE(copies) << error.message();
    platform::TFlushGroup flushes;
    constexpr int kCopies = 8;
    std::vector<TWrittenCopy> batch;
    for (int i = 0; i < kCopies; ++i) {
        TFileStream from(source, error);
        batch.push_back(WriteCopy(from, copies, "copy" + std::to_string(i), HashAlgorithm::SHA1, &flushes));
    }
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"large"});
    for (TWrittenCopy& copy : batch) {
        std::size_t cached = 1;
        EXPECT_EQ(ReadBackDigest(copy, &flushes, nullptr,
                                 [&](platform::TReplacementFile& file) { cached = CachedPagesAtReadBack(file); }),
                  kPattern3MiBSha1);
        EXPECT_EQ(cached, 0u);
        EXPECT_EQ(Names(folder.Path()).size(), 1u + static_cast<std::size_t>(&copy - batch.data()));
        NameCopy(copy, TExistingCopy::Keep);
    }
    for (int i = 0; i < kCopies; ++i)
        EXPECT_EQ(FileBytes(folder.Path() / ("copy" + std::to_string(i))), PatternBytes(3 << 20));
}

// A sparse source: 64 MiB of which only "abc" at 32 MiB was written. The copy keeps its holes, its
// length and its bytes, and the digest is of all of them.
TEST(CopyAndDigestTest, HolesStayHoles) {
    TempFolder folder;
    const std::filesystem::path source = folder.Path() / "sparse";
    {
        std::ofstream out(source, std::ios::binary);
        out.seekp(32 << 20);
        out << "abc";
    }
    std::filesystem::resize_file(source, 64 << 20);
    struct stat sourceInfo {};
    stat(source.c_str(), &sourceInfo);
    if (sourceInfo.st_blocks * 512 >= (1 << 20))
        GTEST_SKIP() << "this file system keeps no holes";
    // python3: hashlib.sha1 of 32 MiB of zeros, "abc", and zeros to 64 MiB.
    EXPECT_EQ(Copy(source.string(), folder.Path() / "copy", TExistingCopy::Keep, HashAlgorithm::SHA1),
              "422A46B2A5BA4ACD4067A50748C12E607109DC4D");
    struct stat copyInfo {};
    stat((folder.Path() / "copy").c_str(), &copyInfo);
    EXPECT_EQ(copyInfo.st_size, 64 << 20);
    EXPECT_LT(copyInfo.st_blocks * 512, 1 << 20);
}

TEST(CopyAndDigestTest, AFileThatIsThereIsKeptWhenAsked) {
    TempFolder folder;
    const std::string source = folder.Write("new", "new").string();
    const std::string there = folder.Write("there", "there before").string();
    EXPECT_THROW(Copy(source, there, TExistingCopy::Keep, HashAlgorithm::SHA1), std::exception);
    EXPECT_EQ(FileBytes(there), "there before");
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"new", "there"}));
    Copy(source, there, TExistingCopy::Replace, HashAlgorithm::SHA1);
    EXPECT_EQ(FileBytes(there), "new");
}

TEST(CopyAndDigestTest, AMissingSourceLeavesNothing) {
    TempFolder folder;
    EXPECT_THROW(Copy((folder.Path() / "missing").string(), (folder.Path() / "copy").string(), TExistingCopy::Replace,
                      HashAlgorithm::SHA1),
                 std::exception);
    EXPECT_TRUE(Names(folder.Path()).empty());
}

// Appends to a file, on a thread of its own, from the first time anyone reads the file until it
// is destroyed.
class TFileGrowingOnceRead {
public:
    explicit TFileGrowingOnceRead(const std::filesystem::path& file)
        : watch_(inotify_init1(IN_CLOEXEC)), appender_(open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC)) {
        if (watch_ < 0 || appender_ < 0 || inotify_add_watch(watch_, file.c_str(), IN_ACCESS) < 0)
            throw std::runtime_error("cannot watch " + file.string() + " to make it grow");
        thread_ = std::thread([this] { Grow(); });
    }
    ~TFileGrowingOnceRead() {
        done_ = true;
        thread_.join();
        close(appender_);
        close(watch_);
    }
    TFileGrowingOnceRead(const TFileGrowingOnceRead&) = delete;
    TFileGrowingOnceRead& operator=(const TFileGrowingOnceRead&) = delete;

private:
    void Grow() {
        pollfd watched{watch_, POLLIN, 0};
        while (!done_ && poll(&watched, 1, 10) == 0) {
        }
        while (!done_)
            if (write(appender_, "+", 1) != 1)
                return;
    }

    const int watch_;
    const int appender_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// The source is read once, by the length it had when it was opened: when it grows meanwhile,
// the bytes read are not the file, and no copy of them is left.
TEST(CopyAndDigestTest, ASourceThatGrowsWhileCopiedLeavesNothing) {
    TempFolder folder;
    const std::string source = folder.Write("growing", PatternBytes(32 << 20)).string();
    const std::filesystem::path copies = folder.Path() / "copies";
    std::filesystem::create_directory(copies);
    {
        const TFileGrowingOnceRead growing(source);
        try {
            Copy(source, copies / "copy", TExistingCopy::Replace, HashAlgorithm::SHA1);
            ADD_FAILURE() << "a source that grew while it was read was copied";
        } catch (const std::exception& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Read error on \"" + source + "\": the file changed while being read; no digest was computed");
        }
    }
    EXPECT_GT(std::filesystem::file_size(source), std::uintmax_t(32 << 20));
    EXPECT_TRUE(Names(copies).empty());
}

TEST(CopyAndDigestTest, AFullDiskLeavesNothingUnderTheCopysName) {
    TempFolder folder;
    const std::filesystem::path small = folder.Path() / "small";
    std::filesystem::create_directory(small);
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    const std::string source = folder.Write("large", PatternBytes(1 << 20)).string();
    try {
        Copy(source, (small / "copy").string(), TExistingCopy::Replace, HashAlgorithm::SHA1);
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
        Copy(source, (locked / "copy").string(), TExistingCopy::Replace, HashAlgorithm::SHA1);
        GTEST_SKIP() << "this user writes folders whatever their permissions (root does)";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("Permission denied"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(Names(locked).empty());
}

// A link planted at the copy's name: replaced itself when the copy replaces, left when it keeps;
// what it leads to is never written.
TEST(CopyAndDigestTest, ALinkAtTheCopysNameIsNeverFollowed) {
    TempFolder folder;
    const std::string source = folder.Write("new", "new").string();
    const std::string elsewhere = folder.Write("elsewhere", "not to be written").string();
    const std::filesystem::path copy = folder.Path() / "copy";
    std::filesystem::create_symlink(elsewhere, copy);
    EXPECT_THROW(Copy(source, copy, TExistingCopy::Keep, HashAlgorithm::SHA1), std::exception);
    EXPECT_TRUE(std::filesystem::is_symlink(copy));
    EXPECT_EQ(Copy(source, copy, TExistingCopy::Replace, HashAlgorithm::SHA1), kNewSha1);
    EXPECT_FALSE(std::filesystem::is_symlink(copy));
    EXPECT_EQ(FileBytes(copy), "new");
    EXPECT_EQ(FileBytes(elsewhere), "not to be written");
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"copy", "elsewhere", "new"}));
}

mode_t Permissions(const std::filesystem::path& file) {
    struct stat info {};
    stat(file.c_str(), &info);
    return info.st_mode & 07777;
}

// A copy is open to nobody its source is closed to: the source's bits less the umask, without
// the set-ID bits.
TEST(CopyAndDigestTest, TheCopyHasTheSourcesPermissionsLessTheUmask) {
    const mode_t mask = umask(022);
    umask(mask);
    TempFolder folder;
    for (const mode_t bits : {0600, 0640, 0644, 0755, 04755}) {
        const std::filesystem::path source = folder.Write("source", "abc");
        chmod(source.c_str(), bits);
        const std::filesystem::path copy = folder.Path() / ("copy" + std::to_string(bits));
        Copy(source.string(), copy, TExistingCopy::Keep, HashAlgorithm::SHA1);
        EXPECT_EQ(Permissions(copy), bits & 0777 & ~mask) << std::oct << bits;
        std::filesystem::remove(source);
    }
}

// On a file system that cannot hold a file without a name (ramfs), the copy is written under a
// hidden name beside its own, open to its owner alone, and nothing of it is left on failure.
TEST(CopyAndDigestTest, WhereFilesCannotBeUnnamedTheHiddenNameGoesToo) {
    TempFolder folder;
    const std::filesystem::path ram = folder.Path() / "ram";
    std::filesystem::create_directory(ram);
    if (mount("ramfs", ram.c_str(), "ramfs", 0, nullptr) != 0)
        GTEST_SKIP() << "mounting a file system needs root";
    const mode_t mask = umask(022);
    umask(mask);
    const std::string source = folder.Write("abc", "abc").string();
    chmod(source.c_str(), 0640);
    EXPECT_EQ(Copy(source, ram / "copy", TExistingCopy::Keep, HashAlgorithm::SHA1), kAbcSha1);
    EXPECT_EQ(Permissions(ram / "copy"), 0640 & ~mask);
    EXPECT_THROW(Copy(source, ram / "copy", TExistingCopy::Keep, HashAlgorithm::SHA1), std::exception);
    EXPECT_THROW(Copy((folder.Path() / "missing").string(), ram / "other", TExistingCopy::Keep, HashAlgorithm::SHA1),
                 std::exception);
    EXPECT_EQ(Names(ram), std::vector<std::string>{"copy"});
    umount(ram.c_str());
}

} // namespace
} // namespace pondmark::test
