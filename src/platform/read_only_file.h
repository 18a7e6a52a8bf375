#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <system_error>

#include "platform/file_facts.h"
#include "platform/file_location.h"
#include "platform/native_handle.h"

namespace pondmark::platform {

// A file opened for reading only, while other processes may go on reading (and writing) it.
// Opening never waits: not for a pipe's writer, not for a device.
class ReadOnlyFile {
public:
    ReadOnlyFile() = default;
    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile();

    // On failure the result is not open and `error` holds the system's code.
    static ReadOnlyFile Open(const TFileLocation& file, std::error_code& error);
    // The process's standard input, read from where it stands; it stays open afterwards.
    static ReadOnlyFile StandardInput(std::error_code& error);

    bool IsOpen() const { return handle_ != kNoHandle; }
    // For the platform's own calls on the open file.
    TNativeHandle Handle() const { return handle_; }

    // What the file was when it was opened.
    const TFileFacts& Facts() const { return facts_; }
    // What it is now; none, with `error` set, when that cannot be found.
    std::optional<TFileFacts> CurrentFacts(std::error_code& error) const;

    // The next read starts at the file's first byte again; `error` set when the file cannot be
    // read so (a pipe).
    void Rewind(std::error_code& error);

    // Tells the system that the file will be read front to back once, so that it reads ahead
    // generously; worth its call for large files only.
    void AdviseSequentialReading();

    // Fills `into` from the current position. Returns fewer bytes than asked only at the end of
    // the file, or when a read fails: then `error` holds the system's code. From a pipe or a
    // device it waits for bytes to arrive; a set `stop` ends the wait, with `error` set to
    // operation_canceled.
    std::size_t Read(std::span<std::uint8_t> into, std::error_code& error, const std::atomic<bool>* stop = nullptr);

private:
    ReadOnlyFile(TNativeHandle handle, const TFileFacts& facts, bool owned)
        : handle_(handle), facts_(facts), owned_(owned) {}
    // The file just opened as `handle`, with what the system says of it; not open, with `error`
    // set, when the open failed (`handle` is kNoHandle: the system's last error says why) or the
    // facts cannot be had (the handle is closed). `folder` is the folder it was opened in, when
    // the walk holds one.
    static ReadOnlyFile OfNewHandle(TNativeHandle handle, const TOpenFolder* folder, std::error_code& error);
    void Close();
    // Open the files of the folders the program writes into, by their own rules, and read back
    // what was written.
    friend class TOutputFolder;
    friend class TReplacementFile;

    TNativeHandle handle_ = kNoHandle;
    TFileFacts facts_;
    bool owned_ = true;
};

} // namespace pondmark::platform
