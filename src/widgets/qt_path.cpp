#include "widgets/qt_path.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QUrl>

#include "platform/path_text.h"

namespace pondmark {
namespace {

// The conversions of each native form, the system's bytes and UTF-16. Both compile on every
// system; the one of this system's form is chosen by its type.
template <typename Native> struct TNativeForm;

template <> struct TNativeForm<std::string> {
    static QString Text(const std::string& native) { return QFile::decodeName(QByteArray::fromStdString(native)); }
    static std::string Of(const QString& text) { return QFile::encodeName(text).toStdString(); }
    // A POSIX name may hold bytes that are not UTF-8, which no QString holds: the URL keeps them
    // percent-encoded, and they are decoded from there.
    static std::string OfLocalUrl(const QUrl& url) {
        return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
    }
};

template <> struct TNativeForm<std::wstring> {
    static QString Text(const std::wstring& native) { return QString::fromStdWString(native); }
    static std::wstring Of(const QString& text) { return text.toStdWString(); }
    // The URL's file part (file:///C:/data, file://server/share) is what Qt makes the path of.
    static std::wstring OfLocalUrl(const QUrl& url) { return Of(QDir::toNativeSeparators(url.toLocalFile())); }
};

using TNative = TNativeForm<std::filesystem::path::string_type>;

} // namespace

QString QStringOfPath(const std::filesystem::path& path) {
    return TNative::Text(path.native());
}

std::filesystem::path PathOfQString(const QString& text) {
    return TNative::Of(QDir::toNativeSeparators(text));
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
    return TNative::OfLocalUrl(url);
}

} // namespace pondmark
