// The disk list's lines and the fields cut back out of them.
#include <gtest/gtest.h>

#include <stdexcept>

#include "format/disk_list_line.h"
#include "platform/file_errors.h"

namespace pondmark::test {
namespace {

using platform::TDiskDrive;

// A disk as this system names it: /dev/NAME, \\.\NAME.
std::string Device(const char* name) {
    // Tests that cut fields out of a line build their disk names here, because the device prefix
    // differs between systems and the cut for the ID depends on it.
    return std::string(platform::kDevicePathPrefix) + name;
}

TEST(DiskListLineTest, ALineHoldsEveryFactInBracketsAndEndsWithABlank) {
    // 2000398934016 / 2^40 is about 1.819, hence 1.82 TiB.
    const TDiskDrive disk{"/dev/sdb", 2000398934016, "Sample Disk 2000", 3, "Sample Maker", "Fixed hard disk media",
                          "SCSI"};
    // The blank after the last bracket matters: the cut for the interface finds its end by a
    // bracket followed by a blank.
    EXPECT_EQ(DiskListLine(disk, "."),
              "ID /dev/sdb  [1.82 TiB] [Model: Sample Disk 2000] [# Partitions: 3] [Manufacturer: "
              "Sample Maker] [Type of Media: Fixed hard disk media] [Interface: SCSI] ");
}

TEST(DiskListLineTest, TheSizeTakesTheLocalesDecimalSeparatorAndTheCutsStillFindTheirFields) {
    const TDiskDrive disk{Device("sdb"),           2000398934016, "Sample Disk 2000", 3, "Sample Maker",
                          "Fixed hard disk media", "SCSI"};
    const std::string line = DiskListLine(disk, ",");
    EXPECT_TRUE(line.starts_with("ID " + Device("sdb") + "  [1,82 TiB]")) << line;
    // Two blanks follow the name in the line and the cut keeps the first, so the ID comes back
    // with a trailing blank that a caller has to allow for.
    EXPECT_EQ(getDiskID(line), Device("sdb") + " ");
    EXPECT_EQ(getModelNo(line), "[Model: Sample Disk 2000]");
}

TEST(DiskListLineTest, SizesKeepToTheStrictThresholds) {
    // Exactly 2^40 bytes is still told in GiB, as a size must exceed a unit's threshold to use
    // that unit. Taking 23 characters limits the comparison to the ID and the size.
    EXPECT_EQ(DiskListLine({"/dev/sdc", std::uint64_t(1) << 40, "", 0, "", "", ""}, ".").substr(0, 23),
              "ID /dev/sdc  [1024 GiB]");
    // A size of zero leaves the number out, so only the blank and the unit stand in the brackets.
    EXPECT_EQ(DiskListLine({"/dev/sdc", 0, "", 0, "", "", ""}, ".").substr(0, 21), "ID /dev/sdc  [ bytes]");
}

// One disk and the text each cut should give from its line. The expected cuts keep their label and
// brackets, except for the ID, which has neither.
struct CutCase {
    const char* Name;
    TDiskDrive Disk;
    std::string DiskID, Model, Manufacturer, MediaType, Interface;
};

class DiskListCutTest : public testing::TestWithParam<CutCase> {};

// The line is written by DiskListLine and then cut up again, so a change to the line's layout that
// the cuts do not follow fails here.
TEST_P(DiskListCutTest, EachCutEndsAtTheNextBracket) {
    const std::string line = DiskListLine(GetParam().Disk, ".");
    EXPECT_EQ(getDiskID(line), GetParam().DiskID);
    EXPECT_EQ(getModelNo(line), GetParam().Model);
    EXPECT_EQ(getManufacturer(line), GetParam().Manufacturer);
    EXPECT_EQ(getMediaType(line), GetParam().MediaType);
    EXPECT_EQ(getInterfaceType(line), GetParam().Interface);
}

// With brackets inside, "WD [Blue] SN570" ends before " [" and gives "[Model: WD" without a
// closing bracket, while "Odd] Bus" ends at "] " and gives "[Interface: Odd]". The harm stays
// within the field: the manufacturer and media type of that same line still come out whole.
INSTANTIATE_TEST_SUITE_P(
    Lines, DiskListCutTest,
    testing::Values(CutCase{"plain",
                            {Device("sda"), 512, "Samsung SSD 860", 2, "ATA", "Fixed hard disk media", "IDE"},
                            Device("sda") + " ",
                            "[Model: Samsung SSD 860]",
                            "[Manufacturer: ATA]",
                            "[Type of Media: Fixed hard disk media]",
                            "[Interface: IDE]"},
                    CutCase{"empty model",
                            {Device("sdb"), 512, "", 1, "", "Removable Media", "USB"},
                            Device("sdb") + " ",
                            "[Model: ]",
                            "[Manufacturer: ]",
                            "[Type of Media: Removable Media]",
                            "[Interface: USB]"},
                    // A model holding " [" is cut short there; an interface holding "] " likewise.
                    CutCase{"brackets inside",
                            {Device("nvme0n1"), 512, "WD [Blue] SN570", 0, "WD", "Fixed hard disk media", "Odd] Bus"},
                            Device("nvme0n1") + " ",
                            "[Model: WD",
                            "[Manufacturer: WD]",
                            "[Type of Media: Fixed hard disk media]",
                            "[Interface: Odd]"}),
    [](const testing::TestParamInfo<CutCase>& info) {
        // GoogleTest does not accept blanks in the name of a parameterised test, so "empty model"
        // becomes "empty_model". Names must also stay unique within the suite.
        std::string name = info.param.Name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(DiskListLineTest, CutsOfALineWithoutTheirMarkersAreEmpty) {
    // The name has no device prefix, so no ID is found.
    EXPECT_EQ(getDiskID("ID sda  [1 KiB]"), "");
    EXPECT_EQ(getModelNo("[Model: unfinished"), "");
    // The closing bracket is there, but not the blank that should follow it.
    EXPECT_EQ(getInterfaceType("[Interface: SCSI]"), "");
}

TEST(DiskListLineTest, AListingErrorIsToldByItsKindAndMessage) {
    // The error code 2 is not part of the text; only the kind and the message are.
    EXPECT_EQ(DiskListingErrorLine(EOSError(2, "no /sys")), "EOSError:no /sys");
    // An exception of another kind goes under the general word Exception, not under its own type
    // name.
    EXPECT_EQ(DiskListingErrorLine(std::runtime_error("odd")), "Exception:odd");
}

} // namespace
} // namespace pondmark::test
