#pragma once

#include <string>
#include <string_view>

#include "format/string_grid.h"

namespace pondmark {

// An HTML log of the program, built line by line, each line ended by CR LF. It opens with the
// frame every log shares, down to the line with the caption and the moment it was made.
class THtmlLog {
public:
    THtmlLog(std::string_view caption, std::string_view createdAt);

    void Line(std::string_view text);
    // Every row of the grid from its title row on, as HtmlTableRows writes them.
    void GridRows(const TStringGrid& grid);
    // The page with its closing lines.
    std::string Finish();
    // The page so far, without them: the head of a page whose rows are written as they come.
    std::string Opened() { return std::move(page_); }
    // The closing lines that Finish adds.
    static std::string_view Closing() { return "</body>\r\n</html>\r\n"; }

private:
    std::string page_;
};

} // namespace pondmark
