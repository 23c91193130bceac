/*
 * Wraps platform calls and Qt file queries in small independent functions that keep no state
 * between calls and tell of a failure through their result.
 */
#include "common/WinServices.h"

#include "platform/winapi/WinApi.h"

#include <QDir>
#include <QFileInfo>

namespace korva {

// The limit counts characters before escaping, so 2,048 pass and may grow longer; 2,049 leave the
// text empty and set the error.
UrlEncodeResult URLEncode(const QString& text, bool plusForSpaces)
{
    UrlEncodeResult result;
    if (text.size() > urlEncodeMaxLength) {
        result.error = {int32_t(0x8004D700u), QStringLiteral("URLUtility.URLEncode"),
            QStringLiteral("URL parameter too long")};
        return result;
    }
    result.text = winapi::urlEscape(text, true);
    if (plusForSpaces) {
        // Literal pluses are escaped first; in the other order the pluses made from blanks would
        // become "%2B" too.
        result.text.replace(QLatin1Char('+'), QStringLiteral("%2B"));
        result.text.replace(QLatin1Char(' '), QLatin1Char('+'));
    }
    return result;
}

QString winShortPath(const QString& path) { return QFileInfo::exists(path) ? path : QString(); }

QString winBoolToText(int32_t flag) { return flag == -1 ? QStringLiteral("True") : QStringLiteral("False"); }

bool winTextToBool(const QString& text) { return text == QLatin1String("True"); }

int32_t winBoolTo01(double value) { return value != 0 ? 1 : 0; }

QString winSpecialFolder(int32_t csidl) { return winapi::specialFolder(csidl); }

bool winDirNoError(const QString& path)
{
    if (path.contains(QChar(0)))
        return false;
    const QFileInfo info(path);
    // A path that is no folder is judged by the folder holding it: "/a/x.txt" asks about "/a".
    const QFileInfo folder(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
    if (!folder.exists())
        return true;
    return folder.isReadable() && folder.isExecutable();
}

QString winAnsiCharsetName()
{
    // Folds spellings such as "cp1251" and "windows-1251" into the two forms compared below.
    const QString codeset = winapi::localeCodeset().toUpper().remove(QLatin1Char('-'));
    if (codeset == QLatin1String("CP1251") || codeset == QLatin1String("WINDOWS1251"))
        return QStringLiteral("WINDOWS-1251");
    return QStringLiteral("ISO-8859-1");
}

QString winLastErrorText()
{
    const int number = winapi::lastErrorNumber();
    const QString text = winapi::errorText(number);
    if (text.isEmpty())
        return {};
    return QStringLiteral("Error Number: %1\r\nError Description: %2").arg(number).arg(text);
}

} // namespace korva
