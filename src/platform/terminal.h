#pragma once

namespace pondmark::platform {

// Whether standard output, or standard error, goes to a terminal (on Windows, a console), where
// a line can be written over in place; not when it goes to a file, a pipe or nowhere, which
// would keep every line written over.
bool StandardOutputIsTerminal();
bool StandardErrorIsTerminal();

} // namespace pondmark::platform
