#pragma once

#include <QString>

#include <filesystem>
#include <optional>
#include <string>

class QUrl;

namespace pondmark {

// A path and the text a window shows of it, both ways, made from the path's native form: the
// system's bytes on POSIX, UTF-16 on Windows. Neither goes through the ANSI code page, which holds
// only some of the names a Windows folder can. A path made of text typed or chosen in a window
// has the system's own separators.
QString QStringOfPath(const std::filesystem::path& path);
std::filesystem::path PathOfQString(const QString& text);

// The same for a path given as the program's text of it (platform/path_text.h), as the dialogs
// and the runs hand names on.
QString QStringOfPathText(const std::string& text);
std::string PathTextOfQString(const QString& text);

// The file a URL of the local file system names; none for any other URL.
std::optional<std::filesystem::path> PathOfLocalUrl(const QUrl& url);

} // namespace pondmark
