#pragma once

#include <string>
#include <string_view>

namespace pondmark::cli {

// The usage lines of every command: what wrong arguments are answered with.
std::string Usage();

// The whole help: the usage lines, what each command does, every option and the exit statuses.
std::string Help();

// A command's own help, from the same texts: its usage lines, what it does and the options it
// takes; the whole help for a name that is no command.
std::string CommandHelp(std::string_view command);

} // namespace pondmark::cli
