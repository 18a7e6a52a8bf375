#include "runs/check/listed_place.h"

#include "format/line_escape.h"
#include "platform/path_separator.h"
#include "platform/path_text.h"

namespace pondmark {
namespace {

using platform::TFolderUse;

// As many links as the system follows for one name.
constexpr int kMostLinks = 40;

bool IsSeparator(char c) {
    return c == '/' || c == platform::kPathSeparator;
}

// The parts of `name` pushed on `left` last first, so that the first is taken first; "." and
// the empty parts between two separators are no step anywhere.
void PushParts(std::vector<std::string>& left, const std::string& name) {
    std::size_t end = name.size();
    while (end > 0) {
        std::size_t start = end;
        while (start > 0 && !IsSeparator(name[start - 1]))
            --start;
        if (end > start && name.compare(start, end - start, ".") != 0)
            left.push_back(name.substr(start, end - start));
        end = start > 0 ? start - 1 : 0;
    }
}

bool IsRooted(const std::string& name) {
    const std::filesystem::path path = platform::PathOfText(name);
    return path.has_root_name() || path.has_root_directory();
}

} // namespace

platform::TFileLocation TListedPlace::Location() const {
    return platform::TFileLocation(Folder, Name, Shown, std::nullopt, FollowsLink, platform::TFileOrigin::Listed);
}

bool TListedPlace::Gone() const {
    if (!Folder)
        return !OutsideRoot && (Barred == std::errc::no_such_file_or_directory || Barred == std::errc::not_a_directory);
    std::error_code error;
    return !platform::FileFactsOf(platform::TFileLocation(Folder, Name, Shown, std::nullopt, false), error) &&
           error == std::errc::no_such_file_or_directory;
}

TListedPlaces::TListedPlaces(std::optional<std::string> folder) : folder_(std::move(folder)) {}

TListedPlaces::TListedPlaces(std::shared_ptr<const platform::TOpenFolder> root, std::string rootPath)
    : root_(std::move(root)), rootPath_(std::move(rootPath)) {
    while (!rootPath_.empty() && IsSeparator(rootPath_.back()))
        rootPath_.pop_back();
}

TListedPlace TListedPlaces::Find(const std::string& name) {
    return root_ ? FindBelowRoot(name) : FindFromFolder(name);
}

TListedPlace TListedPlaces::FindFromFolder(const std::string& name) {
    const std::filesystem::path named = platform::PathOfText(name);
    const std::filesystem::path path = named.is_absolute() || !folder_ ? named : platform::PathOfText(*folder_) / named;
    const std::string folderPath = platform::TextOfPath(path.parent_path());
    if (!hasLastFolder_ || folderPath != lastFolderPath_) {
        lastFolder_ =
            platform::TOpenFolder::Open(folderPath.empty() ? "." : folderPath, lastFolderError_, TFolderUse::Reach);
        lastFolderPath_ = folderPath;
        hasLastFolder_ = true;
    }
    TListedPlace place;
    place.Folder = lastFolder_;
    place.Barred = lastFolderError_;
    place.Name = platform::TextOfPath(path.filename());
    place.Shown = ShortenedForMessage(platform::TextOfPath(path));
    std::error_code unknown;
    if (place.Folder)
        place.Facts = platform::FileFactsOf(place.Location(), unknown);
    return place;
}

// Each part is a step from the folder reached so far: ".." back up (never above the root), a
// folder down (held for the names that follow), a link replaced by what it holds.
TListedPlace TListedPlaces::FindBelowRoot(const std::string& name) {
    TListedPlace place;
    place.FollowsLink = false;
    place.Shown = ShortenedForMessage(rootPath_ + platform::kPathSeparator + name);
    const auto outside = [&] {
        place.OutsideRoot = true;
        return place;
    };
    const auto barred = [&](std::error_code why) {
        place.Barred = why;
        return place;
    };
    if (IsRooted(name))
        return outside();
    std::vector<std::string> left;
    PushParts(left, name);
    std::size_t depth = 0;
    int links = 0;
    while (!left.empty()) {
        const std::string part = std::move(left.back());
        left.pop_back();
        if (part == "..") {
            if (depth == 0)
                return outside();
            --depth;
            continue;
        }
        const std::shared_ptr<const platform::TOpenFolder>& here = depth == 0 ? root_ : held_[depth - 1].Folder;
        std::error_code error;
        std::optional<std::string> target;
        if (left.empty()) {
            // The file itself: anything but a link is where the name leads.
            const platform::TFileLocation file(here, part, place.Shown, std::nullopt, false);
            const std::optional<platform::TFileFacts> facts = platform::FileFactsOf(file, error);
            if (!facts || facts->Kind != platform::TFileKind::Other || !(target = here->LinkTarget(part, error))) {
                place.Folder = here;
                place.Name = part;
                place.Facts = facts;
                return place;
            }
        } else if (depth < held_.size() && held_[depth].Name == part) {
            ++depth;
            continue;
        } else if (std::shared_ptr<const platform::TOpenFolder> folder =
                       here->OpenSubfolder(part, error, false, TFolderUse::Reach)) {
            held_.resize(depth);
            held_.push_back({part, std::move(folder)});
            ++depth;
            continue;
        } else if (error != std::errc::too_many_symbolic_link_levels || !(target = here->LinkTarget(part, error))) {
            return barred(error ? error : std::make_error_code(std::errc::too_many_symbolic_link_levels));
        }
        // A link: what it holds is read from the link's own folder, where the walk stands.
        if (++links > kMostLinks)
            return barred(std::make_error_code(std::errc::too_many_symbolic_link_levels));
        if (IsRooted(*target))
            return outside();
        PushParts(left, *target);
    }
    // The name ends in a folder: "sub/..", ".".
    return barred(std::make_error_code(std::errc::is_a_directory));
}

} // namespace pondmark
