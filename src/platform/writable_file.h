#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/flush_group.h"
#include "platform/native_handle.h"
#include "platform/output_folder.h"
#include "platform/read_only_file.h"

namespace pondmark::platform {

// A file open for writing.
class WritableFile {
public:
    WritableFile(WritableFile&& other) noexcept;
    WritableFile& operator=(WritableFile&&) = delete;
    WritableFile(const WritableFile&) = delete;
    WritableFile& operator=(const WritableFile&) = delete;
    ~WritableFile();

    // Creates the file, replacing any file of that name; on failure the result is not open and
    // `error` holds the system's code.
    static WritableFile Create(const std::filesystem::path& name, std::error_code& error);
    // The process's standard output; it stays open afterwards.
    static WritableFile StandardOutput();

    bool IsOpen() const { return handle_ != kNoHandle; }

    // Writes all of `bytes` or sets `error`.
    void Write(std::string_view bytes, std::error_code& error);
    // Moves on `bytes` without writing them: where the file system can, they stay a hole, which
    // reads as zeros.
    void Skip(std::uint64_t bytes, std::error_code& error);
    // Makes the file end where it stands now: after a skip at its end, the skipped bytes count.
    void EndHere(std::error_code& error);
    // Has the system begin to put `bytes` bytes from `offset` on the disk, without waiting for
    // them: a flush afterwards has less left to do. Where the system cannot, nothing happens;
    // what goes wrong is the flush's to tell.
    void StartPuttingOnDisk(std::uint64_t offset, std::uint64_t bytes);

    // Makes sure what was written is on the disk, not only in the system's memory.
    void Sync(std::error_code& error);
    // The same for the bytes and what it takes to read them back (the length), not the times.
    void SyncData(std::error_code& error);

    // Closes the file; a failure here can still mean lost data, so it is reported.
    void Close(std::error_code& error);

private:
    WritableFile(TNativeHandle handle, bool owned) : handle_(handle), owned_(owned) {}
    friend class TReplacementFile;
    friend class TFlushGroup;

    TNativeHandle handle_ = kNoHandle;
    bool owned_ = true;
};

// What naming a file does to a file that has its name already.
enum class TExisting { Replace, Keep };

// A file written in full or not at all. Until it is committed it is open to its owner alone
// and has no name of its own: where the file system allows it, no name at all, so that even a
// process killed meanwhile leaves nothing; elsewhere a hidden name beside the target, removed on
// any failure. Committing gives it its permissions and then the target's name; until then, and
// after any failure, a file of the target's name stays as it was.
class TReplacementFile {
public:
    TReplacementFile(TReplacementFile&& other) noexcept;
    TReplacementFile& operator=(TReplacementFile&&) = delete;
    TReplacementFile(const TReplacementFile&) = delete;
    TReplacementFile& operator=(const TReplacementFile&) = delete;
    // Removes the new file unless it was committed.
    ~TReplacementFile();

    // A file to take the place of `target`, a path the user named. A target that is a link is
    // replaced where the link leads, and a file replaced keeps its permissions; a new one gets
    // those of any file the user creates. On failure the result is not open and `error` holds the
    // system's code.
    static TReplacementFile Create(const std::filesystem::path& target, std::error_code& error);
    // A file to be named `name` in `folder`, with `permissions` exactly. Whatever has that name
    // is replaced as an entry of the folder: a link there is replaced itself, never followed.
    static TReplacementFile CreateIn(std::shared_ptr<const TOutputFolder> folder, const std::string& name,
                                     TPermissions permissions, std::error_code& error);

    bool IsOpen() const { return file_.IsOpen(); }
    // Until committed the file has no name at all, not even a hidden one beside the target's:
    // a walk of its folder meanwhile does not meet it.
    bool HasNoName() const { return fresh_.empty(); }
    void Write(std::string_view bytes, std::error_code& error);
    // Zeros left as a hole where the file system can (see WritableFile::Skip).
    void Skip(std::uint64_t bytes, std::error_code& error);
    // See WritableFile::StartPuttingOnDisk.
    void StartPuttingOnDisk(std::uint64_t offset, std::uint64_t bytes) { file_.StartPuttingOnDisk(offset, bytes); }
    // Ends the file after its last byte written or skipped: nothing more is written to it. With
    // `flushes`, it is to be put on the disk by the first flush of the group that begins after
    // this.
    void EndWriting(std::error_code& error, TFlushGroup* flushes = nullptr);
    // Makes sure every byte written so far is on the disk, then has the system drop the file's
    // pages from its cache, so that the next read of the file reads what the disk holds, not what
    // was written. A file system that lives in memory (tmpfs) has no disk: its pages stay. With
    // `flushes`, the file is put on the disk together with the others written before it.
    void SyncAndEvict(std::error_code& error, TFlushGroup* flushes = nullptr);
    // The new file as it is now, read from its first byte through the file written: what the
    // system gives back of what was written (after SyncAndEvict, what the disk holds). It reads
    // through this file's own handle, so it serves while this file is open, and not after.
    ReadOnlyFile ReadBack(std::error_code& error);
    // Puts the new file in the target's place, and the name too on the disk (its folder is
    // flushed): once this returns, a power cut leaves the file under its name.
    void Commit(std::error_code& error);
    // Gives the new file the target's name, replacing what has it or, with TExisting::Keep, never:
    // then it fails with file_exists, and the new file stays uncommitted. The name is not put on
    // the disk: the caller flushes the folder (TOutputFolder::Flush, TFlushGroup::FlushNames),
    // once for many names.
    void CommitName(TExisting existing, std::error_code& error);

private:
    TReplacementFile(WritableFile file, std::shared_ptr<const TOutputFolder> folder, std::filesystem::path fresh,
                     std::filesystem::path target, TPermissions permissions)
        : file_(std::move(file)), folder_(std::move(folder)), fresh_(std::move(fresh)), target_(std::move(target)),
          permissions_(permissions) {}
    static TReplacementFile NotOpen(std::shared_ptr<const TOutputFolder> folder);

    // Ends the file and puts every byte on the disk, with `flushes` when given.
    void PutOnDisk(std::error_code& error, TFlushGroup* flushes);
    // Sets the permissions, and syncs unless SyncAndEvict did since the last write.
    void Complete(std::error_code& error);
    void Name(TExisting existing, std::error_code& error);

    WritableFile file_;
    std::shared_ptr<const TOutputFolder> folder_;
    // The hidden name the file is written under, in its folder; empty while it has none at all.
    std::filesystem::path fresh_;
    // The name it takes in its folder.
    std::filesystem::path target_;
    TPermissions permissions_ = 0;
    bool committed_ = false;
    bool synced_ = false;
    // The last bytes were skipped: the file must be made to end after them.
    bool endsInHole_ = false;
    // EndWriting was called since the last write, and the group's note of it.
    bool ended_ = false;
    std::uint64_t written_ = 0;
};

} // namespace pondmark::platform
