// The disk list line and its cuts. The input is the disk's facts, split at NULs: the device
// after the system's prefix, the model, the maker, the media and the interface. Cuts of any text
// are empty or a part of it that starts at their marker; cuts of a disk's line whose facts hold
// no bracket give the facts back.
#include <array>

#include "format/disk_list_line.h"
#include "fuzz_require.h"

using namespace pondmark;
using namespace pondmark::fuzz;

namespace {

void RequireCutOf(std::string_view text, const std::string& cut, std::string_view marker) {
    Require(cut.empty() || (cut.starts_with(marker) && text.find(cut) != std::string_view::npos),
            "a cut is a part of its line from its marker");
}

std::array<std::string, 5> FactsOf(std::string_view text) {
    std::array<std::string, 5> facts;
    for (std::string& fact : facts) {
        const std::size_t end = std::min(text.find('\0'), text.size());
        fact = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return facts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = TextOf(data, size);
    RequireCutOf(text, getDiskID(text), platform::kDevicePathPrefix);
    RequireCutOf(text, getModelNo(text), "[Model:");
    RequireCutOf(text, getManufacturer(text), "[Manufacturer:");
    RequireCutOf(text, getMediaType(text), "[Type of Media:");
    RequireCutOf(text, getInterfaceType(text), "[Interface:");

    const std::array<std::string, 5> facts = FactsOf(text);
    platform::TDiskDrive disk;
    disk.DeviceID = std::string(platform::kDevicePathPrefix) + facts[0];
    disk.Model = facts[1];
    disk.Manufacturer = facts[2];
    disk.MediaType = facts[3];
    disk.InterfaceType = facts[4];
    disk.Size = size * 0x9E3779B97F4A7C15ULL;
    disk.Partitions = static_cast<int>(size % 129);
    const std::string line = DiskListLine(disk, size % 2 == 0 ? "." : ",");
    if (std::any_of(facts.begin(), facts.end(),
                    [](const std::string& fact) { return fact.find_first_of("[]") != std::string::npos; }))
        return 0;
    Require(getDiskID(line) == disk.DeviceID + " ", "the device is cut back out");
    Require(getModelNo(line) == "[Model: " + disk.Model + "]", "the model is cut back out");
    Require(getManufacturer(line) == "[Manufacturer: " + disk.Manufacturer + "]", "the maker is cut back out");
    Require(getMediaType(line) == "[Type of Media: " + disk.MediaType + "]", "the media is cut back out");
    Require(getInterfaceType(line) == "[Interface: " + disk.InterfaceType + "]", "the interface is cut back out");
    return 0;
}
