#include "widgets/qt_path.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QUrl>

#include <type_traits>

#include "platform/path_text.h"

namespace pondmark {
namespace {

// Each conversion has an overload for either native form, and both compile on every system: the
// one of this system's form is chosen by its type.
using TNative = std::filesystem::path::string_type;

QString QStringOfNative(const std::string& native) {
    return QFile::decodeName(QByteArray::fromStdString(native));
}
QString QStringOfNative(const std::wstring& native) {
    return QString::fromStdWString(native);
}

std::string NativeOf(const QString& text, std::type_identity<std::string>) {
    return QFile::encodeName(text).toStdString();
}
std::wstring NativeOf(const QString& text, std::type_identity<std::wstring>) {
    return text.toStdWString();
}

// A POSIX name may hold bytes that are not UTF-8, which no QString holds: the URL keeps them
// percent-encoded, and they are decoded from there. A Windows name is UTF-16 and the URL's file
// part (file:///C:/data, file://server/share) is what Qt makes the path of.
std::string NativeOfLocalUrl(const QUrl& url, std::type_identity<std::string>) {
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}
std::wstring NativeOfLocalUrl(const QUrl& url, std::type_identity<std::wstring>) {
    return QDir::toNativeSeparators(url.toLocalFile()).toStdWString();
}

} // namespace

QString QStringOfPath(const std::filesystem::path& path) {
    return QStringOfNative(path.native());
}

std::filesystem::path PathOfQString(const QString& text) {
    return NativeOf(QDir::toNativeSeparators(text), std::type_identity<TNative>());
}

QString QStringOfPathText(const std::string& text) {
    return QStringOfPath(platform::PathOfText(text));
}

std::string PathTextOfQString(const QString& text) {
    return platform::TextOfPath(PathOfQString(text));
}

std::optional<std::filesystem::path> PathOfLocalUrl(const QUrl& url) {
    if (!url.isLocalFile())
        return std::nullopt;
    return NativeOfLocalUrl(url, std::type_identity<TNative>());
}

} // namespace pondmark
