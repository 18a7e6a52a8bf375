/*
 * Walks down from the chosen destination one folder name at a time. The folders opened on the last
 * way stay held, so the next way reuses the part both share. A failure leaves the levels reached
 * before it held, and the next call starts from those.
 */
#include "runs/copy/destination_folders.h"

namespace pondmark {

const platform::TOutputFolder& TDestinationFolders::ParentOf(std::size_t level) const {
    return level == 0 ? *destination_ : *held_[level - 1].second;
}

std::shared_ptr<const platform::TOutputFolder>
TDestinationFolders::Reach(const std::vector<TFolderStep>& steps, std::string& why,
                           std::vector<std::shared_ptr<const platform::TOutputFolder>>& madeIn) {
    if (!destination_) {
        why = whyNone_.message();
        return nullptr;
    }
    // With a, b, c held and steps a, b, d, two levels are kept; if a no longer holds the same b,
    // that drops to one and b is reached again. Names alone are compared, not permissions.
    std::size_t kept = 0;
    while (kept < held_.size() && kept < steps.size() && held_[kept].first == steps[kept].Name)
        ++kept;
    // The deepest folder kept takes what comes next: it is reached again when it is no longer
    // where it was reached.
    if (kept > 0 && !ParentOf(kept - 1).StillHolds(held_[kept - 1].first, *held_[kept - 1].second))
        --kept;
    held_.resize(kept);
    for (std::size_t level = kept; level < steps.size(); ++level) {
        const platform::TOutputFolder& parent = ParentOf(level);
        std::error_code error;
        bool made = false;
        std::shared_ptr<const platform::TOutputFolder> below =
            parent.Subfolder(steps[level].Name, steps[level].Permissions, error, &made);
        if (!below) {
            why = error == std::errc::too_many_symbolic_link_levels
                      ? parent.PathOf(steps[level].Name) + " is a link, which a copy never follows"
                      : error.message();
            return nullptr;
        }
        if (made)
            madeIn.push_back(level == 0 ? destination_ : held_[level - 1].second);
        held_.emplace_back(steps[level].Name, std::move(below));
    }
    why.clear();
    // No steps at all give the destination itself.
    return held_.empty() ? destination_ : held_.back().second;
}

} // namespace pondmark
