/*
 * Writes a disk's properties into one line of bracketed parts and cuts single parts back out of
 * such a line. The line is the only link between the two sides: the captions in DiskListLine have
 * to match the markers, and the blanks between parts are what the cuts stop at. Changing either
 * side alone makes the cuts come out empty or wrong.
 */
#include "format/disk_list_line.h"

#include "format/byte_size.h"
#include "platform/file_errors.h"

namespace pondmark {
namespace {

// The text from the start marker to the first end marker at least `distance` characters after
// the marker's start; with `keepEndCharacter`, the end marker's first character too.
std::string Cut(std::string_view line, std::string_view startMarker, std::size_t distance, std::string_view endMarker,
                bool keepEndCharacter = false) {
    const std::size_t start = line.find(startMarker);
    if (start == std::string_view::npos)
        return {};
    // `distance` starts the search behind the marker. If that lies past the end of the line, find
    // reports nothing and the cut is empty.
    const std::size_t end = line.find(endMarker, start + distance);
    if (end == std::string_view::npos)
        return {};
    return std::string(line.substr(start, end - start + (keepEndCharacter ? 1 : 0)));
}

constexpr std::string_view kModel = "[Model:";
constexpr std::string_view kManufacturer = "[Manufacturer:";
constexpr std::string_view kMediaType = "[Type of Media:";
constexpr std::string_view kInterface = "[Interface:";

} // namespace

std::string DiskListLine(const platform::TDiskDrive& disk, std::string_view decimalSeparator) {
    // Two blanks follow the device path. The end marker " [" matches from the second one, which is
    // why getDiskID keeps the first.
    return "ID " + disk.DeviceID + "  [" + FormatByteSize(disk.Size, decimalSeparator) + "] [Model: " + disk.Model +
           "] [# Partitions: " + std::to_string(disk.Partitions) + "] [Manufacturer: " + disk.Manufacturer +
           "] [Type of Media: " + disk.MediaType + "] [Interface: " + disk.InterfaceType + "] ";
}

std::string getDiskID(std::string_view line) {
    // The device path begins with the system's prefix of device paths.
    return Cut(line, platform::kDevicePathPrefix, platform::kDevicePathPrefix.size(), " [");
}

std::string getModelNo(std::string_view line) {
    return Cut(line, kModel, kModel.size(), " [");
}

std::string getManufacturer(std::string_view line) {
    return Cut(line, kManufacturer, kManufacturer.size(), " [");
}

std::string getMediaType(std::string_view line) {
    return Cut(line, kMediaType, kMediaType.size(), " [");
}

std::string getInterfaceType(std::string_view line) {
    // The interface is the last part, with no " [" after it, so the cut looks for "] " and keeps
    // the bracket. The extra 1 steps over the blank after the colon; an empty interface still
    // gives "[Interface: ]".
    return Cut(line, kInterface, kInterface.size() + 1, "] ", true);
}

std::string DiskListingErrorLine(const std::exception& error) {
    // The pointer form of dynamic_cast gives null for another type instead of throwing; classes
    // derived from EOSError count as EOSError.
    const char* kind = dynamic_cast<const EOSError*>(&error) != nullptr ? "EOSError" : "Exception";
    return std::string(kind) + ":" + error.what();
}

} // namespace pondmark
