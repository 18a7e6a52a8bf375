#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runs/work/text_arena.h"

namespace pondmark {

// The files that lists name and that matched or are gone, grouped by digest. Each costs its key's
// bytes, its name's and two places in arenas of them, with no allocation of its own: a map of strings to lists
// would cost hundreds of bytes a file more, gigabytes for the lists of a large archive. Filled
// first, then sealed, then looked up while a tree is walked.
class TListedAlike {
public:
    // The files listed with one key, from First up to End.
    struct TGroup {
        std::size_t First = 0;
        std::size_t End = 0;
    };

    // A file listed under `name` with `key`, in place (matched) or gone; in the order of the
    // lists. Not after Seal.
    void Add(std::string_view key, std::string_view name, bool gone);
    // Groups the files by key, each group's files in place first, then those gone, each in list
    // order. Once, after the last Add.
    void Seal();

    // The group of `key`; none when no file has it. After Seal; safe on several threads at once
    // while PairGone runs on another.
    std::optional<TGroup> Find(std::string_view key) const;
    // The first file of the group listed in place, by its name; none when all of them are gone.
    std::optional<std::string> InPlace(const TGroup& group) const;
    // The first file of the group gone and not yet paired with a file found, by its name, now
    // paired; none when none is left.
    std::optional<std::string> PairGone(const TGroup& group);
    // Each file gone and never paired, by its name, in list order.
    void ForEachUnpaired(const std::function<void(const std::string& name)>& told) const;

private:
    // The key at `at` in keys_ and the name at `at` in names_.
    std::string_view KeyAt(std::uint64_t at) const;
    std::string NameAt(std::uint64_t at) const;

    struct TFile {
        std::uint64_t Key = 0;
        // Where its name begins in names_, in the low bits: names are added in list order, so
        // this orders the files as their lists do. Gone sorts a group's files gone after those
        // in place.
        std::uint64_t Name = 0;
    };
    static constexpr std::uint64_t kGone = std::uint64_t{1} << 63;
    static constexpr std::uint64_t kPaired = std::uint64_t{1} << 62;
    static constexpr std::uint64_t kOffset = kPaired - 1;

    TTextArena keys_;
    TTextArena names_;
    std::vector<TFile> files_;
    // Of the groups a file found was paired in: the next of their files gone to pair.
    std::unordered_map<std::size_t, std::size_t> nextGone_;
};

} // namespace pondmark
