/*
 * Plain string tests and replacements on names and paths. Nothing here creates, opens or changes a
 * file, and the functions share no state.
 */
#include "textout/OutputPaths.h"

#include "store/FileNames.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace korva {

QString safeFileNamePart(const QString& text)
{
    QString safe;
    safe.reserve(text.size());
    for (const QChar c : text) {
        const bool unsafe
            = c.unicode() < 0x20 || c.unicode() == 0x7f || QStringView(u"/\\:*?\"<>|").contains(c);
        safe += unsafe ? u'_' : c;
    }
    // Runs after the separators are replaced: "../x" becomes ".._x" and then "__x". A single dot
    // stays, so extensions survive.
    safe.replace(QStringLiteral(".."), QStringLiteral("_"));
    return safe;
}

bool pathInFolder(const QString& path, const QString& folder)
{
    const QString base = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString target = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The closing slash keeps /out2/a from counting as inside /out; the root already ends in one.
    // The folder itself does not count as inside.
    return target.startsWith(base == QLatin1String("/") ? base : base + u'/');
}

bool openableOutput(const QString& path)
{
    static const std::array<QLatin1String, 14> types { QLatin1String("txt"), QLatin1String("text"),
        QLatin1String("htm"), QLatin1String("html"), QLatin1String("xhtml"), QLatin1String("xml"),
        QLatin1String("csv"), QLatin1String("tsv"), QLatin1String("json"), QLatin1String("rtf"),
        QLatin1String("docx"), QLatin1String("odt"), QLatin1String("md"), QLatin1String("log") };
    // Lower case first, so "TXT" matches the list.
    const QString type = qeFileExt(path).toLower();
    for (const QLatin1String& known : types)
        if (type == known)
            return true;
    return false;
}

} // namespace korva
