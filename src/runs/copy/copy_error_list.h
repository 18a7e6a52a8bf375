#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "runs/work/spill_file.h"

namespace pondmark {

// A copy run's error list, in the order its lines arose. The first lines are held; past
// kHeldLines the rest go to a file in the folder that is to hold the error log, so that a run
// in which a million files fail holds a few thousand lines. Where no such file can be made, the
// lines are held all the same: none is lost.
class TCopyErrorList {
public:
    static constexpr std::size_t kHeldLines = 4096;

    // The lines read back, in order; one reading at a time, once the list is complete. Raises
    // std::system_error when the lines set aside cannot be read back.
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string*;
        using reference = const std::string&;

        const_iterator() = default;
        const std::string& operator*() const { return line_; }
        const_iterator& operator++();
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

    private:
        friend class TCopyErrorList;
        const_iterator(const TCopyErrorList* list, std::size_t at);
        void Take();

        const TCopyErrorList* list_ = nullptr;
        std::size_t at_ = 0;
        std::string line_;
    };

    // Where lines past kHeldLines go: the folder that is to hold the error log.
    void SpillInto(std::string folder) { spillFolder_ = std::move(folder); }

    void push_back(std::string line);
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, count_); }

private:
    // The lines set aside, each behind its length, and where their reading stands.
    struct TSpilled {
        explicit TSpilled(const std::shared_ptr<const platform::TOutputFolder>& folder, std::error_code& error)
            : File(folder, error) {}
        TSpillFile File;
        std::vector<std::uint8_t> Buffer;
        std::size_t At = 0;
        std::size_t End = 0;
    };
    // Raises when the spilled lines cannot be read.
    static void Fill(TSpilled& spilled, std::uint8_t* into, std::size_t bytes);

    std::vector<std::string> held_;
    std::string spillFolder_;
    std::shared_ptr<TSpilled> spilled_;
    bool spillTried_ = false;
    std::size_t count_ = 0;
};

} // namespace pondmark
