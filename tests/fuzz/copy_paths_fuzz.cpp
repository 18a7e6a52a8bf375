// The copy run's path rules, in the Windows and the POSIX style, for any text: a tidy path is
// tidy again as it is, ends in no separator past its root and holds no "." or ".." names; its
// folder part and name make it up; its drive is where it begins; and the copy's folder of a file
// below it lies in the run folder.
#include <algorithm>

#include "format/copy_paths.h"
#include "fuzz_require.h"

using namespace pondmark;
using namespace pondmark::fuzz;

namespace {

void RequireRules(std::string_view text, TPathStyle style) {
    const std::string tidy = TidyPath(text, style);
    Require(TidyPath(tidy, style) == tidy, "a tidy path stays as it is");
    const std::vector<std::string> names = NamesOf(tidy, style);
    Require(
        std::none_of(names.begin(), names.end(), [](const std::string& name) { return name == "." || name == ".."; }),
        "a tidy path holds no . or ..");
    for (const std::string& name : names)
        Require(!name.empty() && std::none_of(name.begin(), name.end(), [&](char c) { return IsSeparator(c, style); }),
                "a name holds no separator");
    Require(FolderPartOf(tidy, style) + NameOf(tidy, style) == tidy, "folder part and name make up the path");
    Require(tidy.starts_with(ParentPathOf(tidy, style)), "a parent path begins the path");
    if (style.Windows)
        Require(tidy.starts_with(DrivePartOf(tidy)), "the drive begins the path");
    const std::string folder = WithSeparator(tidy, style);
    for (const std::string& passed : FolderPathsOf(folder, style))
        Require(folder.starts_with(passed) && !passed.empty(), "a folder passed through begins the folder");

    const std::string runFolder = RunFolderOf(style.Windows ? "D:\\copies" : "/copies", "20261220_184130", style);
    for (const bool unc : {false, true}) {
        const std::string destination = DestinationFolderOf(runFolder, tidy + style.Separator + "f", false, unc, style);
        Require(destination.starts_with(runFolder), "a copy's folder lies in the run folder");
        Require(DestinationFolderOf(runFolder, tidy, true, unc, style) == runFolder,
                "a flat copy is in the run folder");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = TextOf(data, size);
    RequireRules(text, kWindowsPathStyle);
    RequireRules(text, kPosixPathStyle);
    return 0;
}
