#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "platform/disk_drives.h"

namespace pondmark {

// The disk list's line for a disk: "ID " and the device path, two blanks, then the size, the
// model, the partitions, the maker, the media and the interface, each in brackets, and a blank.
// Every later step takes what it knows of the disk back out of this line. The size's decimals
// follow the locale's separator.
std::string DiskListLine(const platform::TDiskDrive& disk, std::string_view decimalSeparator);

// The cuts of a list line. Each starts at its marker and ends before the next " [" that follows
// it; the interface ends with the "]" of the next "] ". Empty when a marker is missing.
// The device path, with the blank that follows it in the line.
std::string getDiskID(std::string_view line);
std::string getModelNo(std::string_view line);       // "[Model: " + model + "]"
std::string getManufacturer(std::string_view line);  // "[Manufacturer: " + maker + "]"
std::string getMediaType(std::string_view line);     // "[Type of Media: " + media + "]"
std::string getInterfaceType(std::string_view line); // "[Interface: " + interface + "]"

// The one line that tells why the listing failed: the kind of error, ":", and its message.
std::string DiskListingErrorLine(const std::exception& error);

} // namespace pondmark
