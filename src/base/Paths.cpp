/*
 * Splits paths into folder, name and extension by searching their text, shortens them for display
 * and tests whether a file can be read. Folder and name come from one shared search for the last
 * separator. Both extension functions first take the bare file name, so a dot in a folder name
 * does not mislead them.
 */
#include "base/Paths.h"

#include "base/LanguageTexts.h"
#include "common/WinServices.h"

#include <QFile>

namespace korva {

namespace {

// Answers -1 without a separator, so callers that add 1 get 0: the whole text as the name and an
// empty folder.
qsizetype lastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
}

bool isSeparator(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

} // namespace

QString glFileName(const QString& path)
{
    if (path == txGetText(12, 0))
        return path;
    return path.mid(lastSeparator(path) + 1);
}

QString glFileDir(const QString& path) { return path.left(lastSeparator(path) + 1); }

QString glFileNameNoExt(const QString& path)
{
    const QString name = glFileName(path);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString glFileExt(const QString& path)
{
    const QString name = glFileName(path);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.mid(dot + 1);
}

QString glInsertBeforeExt(const QString& name, const QString& suffix)
{
    // Unlike the two functions above, this takes the last dot: "a.tar.gz" with "_1" becomes
    // "a.tar_1.gz".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return name + suffix;
    return name.left(dot) + suffix + name.mid(dot);
}

QString glPathForDisplay(const QString& path, int maxLength)
{
    if (path.isEmpty())
        return {};
    QString text = path;
    const QString documents = winSpecialFolder(5);
    if (!documents.isEmpty() && text.startsWith(documents, Qt::CaseInsensitive))
        text = txGetText(3200, 0) + QLatin1Char('/') + text.mid(documents.size());
    if (text.size() > maxLength) {
        const QString name = glFileName(text);
        if (name.size() + 7 > maxLength) {
            text = name.left(std::max(0, maxLength - 3)) + QStringLiteral("...");
        } else {
            // The first separator at or after (1-based) position length - m + 7.
            qsizetype from = std::max<qsizetype>(0, text.size() - maxLength + 6);
            while (from < text.size() && !isSeparator(text.at(from)))
                ++from;
            // Three leading characters, three dots and a tail of at most maxLength - 6 fit the
            // limit. With 20, the 26 characters of "C:/aaaa/bbbb/cccc/file.txt" start the search
            // at 12 and give "C:/.../cccc/file.txt".
            text = from < text.size() ? text.left(3) + QStringLiteral("...") + text.mid(from)
                                      : text.left(3) + QStringLiteral(".../") + name;
        }
    }
    // This can change the path's spelling, so the result is for showing, not for opening files.
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

bool glCanReadFile(const QString& path)
{
    QFile file(path);
    return !path.isEmpty() && file.open(QIODevice::ReadOnly);
}

} // namespace korva
