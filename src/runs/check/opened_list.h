#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "hash/stream.h"
#include "platform/file_identity.h"

namespace pondmark {

// The name a list read from standard input goes by.
inline constexpr std::string_view kStandardInputName = "-";

// A digest list opened to be read as a stream.
struct TOpenedList {
    std::unique_ptr<TStream> Own; // the list's stream; none for standard input
    TStream* Stream = nullptr;
    // The folder that holds the list, which its relative names are found from: the folder part of
    // its name, as the user gave it. None for standard input, a pipe, and a file reached through
    // the system's own descriptors (/dev/stdin, /dev/fd/N): their names are found from the
    // working folder.
    std::optional<std::string> Folder;
    // When the list was last written, of a list that is a file.
    std::optional<std::int64_t> ModifiedNanoseconds;
    platform::FileIdentity File; // of a list that is a file
};

// Opens `list`, or takes `standardInput` for "-". A list that cannot be opened raises; so does one
// that is neither a file nor a pipe (a device of characters, which has no end, a folder, a
// socket), with its kind named, before anything of it is read.
TOpenedList OpenDigestList(const std::string& list, TStream& standardInput);

} // namespace pondmark
