#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace pondmark::platform {

// A file created for writing, replacing any file of that name.
class WritableFile {
public:
    WritableFile(WritableFile&& other) noexcept;
    WritableFile& operator=(WritableFile&&) = delete;
    WritableFile(const WritableFile&) = delete;
    WritableFile& operator=(const WritableFile&) = delete;
    ~WritableFile();

    // On failure the result is not open and `error` holds the system's code.
    static WritableFile Create(const std::filesystem::path& name, std::error_code& error);

    bool IsOpen() const { return handle_ >= 0; }

    // Writes all of `bytes` or sets `error`.
    void Write(std::string_view bytes, std::error_code& error);

    // Closes the file; a failure here can still mean lost data, so it is reported.
    void Close(std::error_code& error);

private:
    explicit WritableFile(int handle) : handle_(handle) {}
    int handle_ = -1;
};

} // namespace pondmark::platform
