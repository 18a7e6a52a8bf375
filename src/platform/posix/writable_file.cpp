#include "platform/writable_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace pondmark::platform {
namespace {

std::error_code LastError() { return {errno, std::system_category()}; }

} // namespace

WritableFile::WritableFile(WritableFile&& other) noexcept : handle_(other.handle_) { other.handle_ = -1; }

WritableFile::~WritableFile() {
    if (handle_ >= 0)
        close(handle_);
}

WritableFile WritableFile::Create(const std::filesystem::path& name, std::error_code& error) {
    int handle;
    do
        handle = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    while (handle < 0 && errno == EINTR);
    if (handle < 0) {
        error = LastError();
        return WritableFile(-1);
    }
    error.clear();
    return WritableFile(handle);
}

void WritableFile::Write(std::string_view bytes, std::error_code& error) {
    error.clear();
    while (!bytes.empty()) {
        const ssize_t written = write(handle_, bytes.data(), bytes.size());
        if (written >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (errno != EINTR) {
            error = LastError();
            return;
        }
    }
}

void WritableFile::Close(std::error_code& error) {
    error.clear();
    if (handle_ >= 0 && close(handle_) != 0)
        error = LastError();
    handle_ = -1;
}

} // namespace pondmark::platform
