#include "runs/check/listed_alike.h"

#include <algorithm>

namespace pondmark {

void TListedAlike::Add(std::string_view key, std::string_view name, bool gone) {
    files_.push_back({keys_.Append(key), names_.Append(name) | (gone ? kGone : 0)});
}

void TListedAlike::Seal() {
    std::sort(files_.begin(), files_.end(), [this](const TFile& a, const TFile& b) {
        const int order = KeyAt(a.Key).compare(KeyAt(b.Key));
        return order != 0 ? order < 0 : a.Name < b.Name;
    });
}

std::string_view TListedAlike::KeyAt(std::uint64_t at) const {
    return keys_.At(at);
}

std::string TListedAlike::NameAt(std::uint64_t at) const {
    return std::string(names_.At(at & kOffset));
}

std::optional<TListedAlike::TGroup> TListedAlike::Find(std::string_view key) const {
    const auto first = std::lower_bound(files_.begin(), files_.end(), key,
                                        [this](const TFile& file, std::string_view k) { return KeyAt(file.Key) < k; });
    if (first == files_.end() || KeyAt(first->Key) != key)
        return std::nullopt;
    const auto end = std::upper_bound(first, files_.end(), key,
                                      [this](std::string_view k, const TFile& file) { return k < KeyAt(file.Key); });
    return TGroup{static_cast<std::size_t>(first - files_.begin()), static_cast<std::size_t>(end - files_.begin())};
}

std::optional<std::string> TListedAlike::InPlace(const TGroup& group) const {
    const TFile& first = files_[group.First];
    return (first.Name & kGone) == 0 ? std::optional(NameAt(first.Name)) : std::nullopt;
}

std::optional<std::string> TListedAlike::PairGone(const TGroup& group) {
    std::size_t& at = nextGone_.try_emplace(group.First, group.First).first->second;
    while (at < group.End && (files_[at].Name & kGone) == 0)
        ++at;
    if (at == group.End)
        return std::nullopt;
    files_[at].Name |= kPaired;
    return NameAt(files_[at++].Name);
}

void TListedAlike::ForEachUnpaired(const std::function<void(const std::string& name)>& told) const {
    std::vector<std::uint64_t> unpaired;
    for (const TFile& file : files_)
        if ((file.Name & (kGone | kPaired)) == kGone)
            unpaired.push_back(file.Name & kOffset);
    std::sort(unpaired.begin(), unpaired.end());
    for (const std::uint64_t name : unpaired)
        told(NameAt(name));
}

} // namespace pondmark
