// Texts kept in an arena come back as they went in, whatever their length: lengths that take one
// byte to write and two, an empty one, one longer than a block, and enough to fill several.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runs/work/text_arena.h"

namespace pondmark::test {
namespace {

TEST(TextArenaTest, EachTextComesBackFromItsPlaceInTheOrderAdded) {
    std::vector<std::string> texts = {
        "", "a", std::string(127, 'b'), std::string(128, 'c'), std::string(5u << 20, 'd'), "after the long one"};
    for (int i = 0; i < 300000; ++i)
        texts.push_back("name-" + std::to_string(i));
    TTextArena arena;
    std::vector<std::uint64_t> places;
    for (const std::string& text : texts)
        places.push_back(arena.Append(text));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_EQ(arena.At(places[i]), texts[i]) << "text " << i;
        if (i > 0)
            ASSERT_LT(places[i - 1], places[i]) << "text " << i;
    }
}

} // namespace
} // namespace pondmark::test
