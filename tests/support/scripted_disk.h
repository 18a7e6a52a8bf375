#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/disk_device.h"

namespace pondmark::test {

// A disk made of the bytes it is given, with reads that can be made short or failing at will;
// it keeps every call made to it.
class TScriptedDisk final : public platform::TDiskDevice {
public:
    explicit TScriptedDisk(std::string bytes = {}) : Bytes(std::move(bytes)), Length(std::int64_t(Bytes.size())) {}

    std::string Bytes;
    // What the length query answers; none makes it fail.
    std::optional<std::int64_t> Length;
    // Set, the open fails with it.
    platform::TDiskOpenError OpenError;
    // How many times the open waits, as on the disk service, before it answers; whether a wait
    // was given up.
    int WaitsInOpen = 0;
    bool GaveUpOpening = false;
    // Set, the open ends its waits and opens even when told to give up: the answer came at once.
    bool OpensWhenGivenUp = false;
    // By the number of a read, from 0: the most it delivers; -1 makes it fail.
    std::map<int, std::int64_t> ReadLimits;
    // Called before each read with its number, as the event loop would call a handler.
    std::function<void(int read)> BeforeRead = [](int) {};

    std::vector<std::string> Calls; // "open PATH", "length", "seek", "read COUNT", "close"
    std::vector<std::size_t> ReadsAsked;
    bool IsOpen = false;

    bool Open(const std::filesystem::path& device, platform::TDiskOpenError& error,
              const platform::TWhileOpening& whileWaiting) override {
        Calls.push_back("open " + device.string());
        for (int wait = 0; wait < WaitsInOpen; ++wait)
            if (!whileWaiting() && !OpensWhenGivenUp) {
                error = {std::make_error_code(std::errc::permission_denied), {}};
                GaveUpOpening = true;
                return false;
            }
        error = OpenError;
        IsOpen = !error.Code;
        return IsOpen;
    }
    std::optional<std::int64_t> LengthInBytes() override {
        Calls.push_back("length");
        return Length;
    }
    void SeekToStart() override {
        Calls.push_back("seek");
        at_ = 0;
    }
    std::int64_t ReadBlock(std::span<std::uint8_t> into) override {
        const int number = static_cast<int>(ReadsAsked.size());
        ReadsAsked.push_back(into.size());
        BeforeRead(number);
        if (!IsOpen)
            return -1;
        std::int64_t count = std::min<std::int64_t>(std::int64_t(into.size()), std::int64_t(Bytes.size() - at_));
        if (const auto limit = ReadLimits.find(number); limit != ReadLimits.end()) {
            if (limit->second < 0)
                return -1;
            count = std::min(count, limit->second);
        }
        std::memcpy(into.data(), Bytes.data() + at_, static_cast<std::size_t>(count));
        at_ += static_cast<std::size_t>(count);
        return count;
    }
    void Close() override {
        if (IsOpen)
            Calls.push_back("close");
        IsOpen = false;
    }

private:
    std::size_t at_ = 0;
};

} // namespace pondmark::test
