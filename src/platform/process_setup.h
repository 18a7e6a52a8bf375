#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pondmark::platform {

// Makes standard input, output and error safe to use. One that is closed is taken by a
// descriptor that fails every read or write (with "Bad file descriptor"), so that no file the
// program opens later gets its number and is read or written in its place.
void GuardStandardDescriptors();

// Lets the process hold as many open files as the system allows it: a folder walk holds one for
// each level of the tree it is in.
void RaiseOpenFileLimit();
// How many files the process may hold open at once.
std::size_t OpenFilesAllowed();

// The arguments the program was started with, after its own name, as the program's text: the
// bytes as given on POSIX, UTF-8 on Windows (whose `argv` holds only what the code page spells).
std::vector<std::string> CommandLineArguments(int argc, char** argv);

} // namespace pondmark::platform
