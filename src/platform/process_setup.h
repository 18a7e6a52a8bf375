#pragma once

namespace pondmark::platform {

// Makes standard input, output and error safe to use. One that is closed is taken by a
// descriptor that fails every read or write (with "Bad file descriptor"), so that no file the
// program opens later gets its number and is read or written in its place.
void GuardStandardDescriptors();

// Lets the process hold as many open files as the system allows it: a folder walk holds one for
// each level of the tree it is in.
void RaiseOpenFileLimit();

} // namespace pondmark::platform
