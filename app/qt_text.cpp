#include "app/qt_text.h"

#include <QDir>
#include <QFile>

#include "platform/cp1252.h"

namespace aerotally::app {

QString FromCp1252(std::string_view cp1252) {
    const std::string utf8 = Cp1252ToUtf8(cp1252);
    // The size is passed along, so a zero byte inside the text does not end it.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToCp1252(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return Utf8ToCp1252(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// Windows names files in UTF-16, which a narrow string would pass through its code page.
std::filesystem::path ToPath(const QString& fileName) {
#ifdef Q_OS_WIN
    // Qt's file names (dialogs, dropped files) use forward slashes; Windows' own, which
    // the program shows and stores, backslashes.
    return std::filesystem::path(QDir::toNativeSeparators(fileName).toStdWString());
#else
    const QByteArray native = QFile::encodeName(fileName);
    return std::filesystem::path(std::string(native.constData(), static_cast<std::size_t>(native.size())));
#endif
}

QString FromPath(const std::filesystem::path& path) {
#ifdef Q_OS_WIN
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

}  // namespace aerotally::app
