/*
 * Hands the addresses and files that value buttons hold to the desktop, after judging them by
 * scheme, name and content. Mail and web addresses become URLs and leave through
 * openWebOrMailAddress, while local and stored files leave through qeOpenAttachment once
 * isProgramFile has answered false. A stored file is judged twice, by its cleaned name before it
 * is written out and by the written copy afterwards. No state is kept between calls.
 */
#include "forms/ValueButtonOpen.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Paths.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "mainwindow/HelpMenuCommands.h"
#include "store/Attachments.h"
#include "store/FileElements.h"
#include "store/TypedValues.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

#include <array>

namespace korva {

namespace {

// Types the desktop may run rather than show.
constexpr std::array programTypes {
    "application/x-executable",
    "application/x-pie-executable",
    "application/x-sharedlib",
    "application/x-shellscript",
    "application/x-desktop",
    "application/x-ms-dos-executable",
    "application/x-msdownload",
    "application/x-msi",
    "application/vnd.microsoft.portable-executable",
    "application/x-java-archive",
    "application/x-appimage",
    "application/x-perl",
    "text/x-python",
    "text/x-python3",
    "application/x-ruby",
};

// A type inherits itself as well as its parents, so types derived from a listed one are matched
// too.
bool isProgramType(const QMimeType& type)
{
    for (const char* name : programTypes)
        if (type.inherits(QString::fromLatin1(name)))
            return true;
    return false;
}

void refuseProgram(const QString& path)
{
    suMsgBox(glFillPlaceholder(txGetText(590, 3), glFileName(path)), MsgBoxExclamation);
}

} // namespace

// The name is judged first and needs no file on disk, which lets openStoredFileValue ask about a
// bare name. A path that is not an existing file is judged by its name alone.
bool isProgramFile(const QString& path)
{
    const QMimeDatabase types;
    if (isProgramType(types.mimeTypeForFile(path, QMimeDatabase::MatchExtension)))
        return true;
    const QFileInfo file(path);
    if (!file.isFile())
        return false;
    // Content catches what the name hides, such as a shell script called notes.txt.
    return file.isExecutable() || isProgramType(types.mimeTypeForFile(path, QMimeDatabase::MatchContent));
}

QString safeFileName(const QString& path)
{
    QString name;
    for (const QChar c : glFileName(path))
        if (c.category() != QChar::Other_Control && c != QLatin1Char(':'))
            name += c;
    // Leading characters are cut after the filter above, so a dash or dot that followed a removed
    // character is caught as well. The base name "-.re:port.txt" first becomes "-.report.txt" and
    // then "report.txt"; "..." ends as "file".
    qsizetype start = 0;
    while (start < name.size() && (name[start] == QLatin1Char('-') || name[start] == QLatin1Char('.')
                                      || name[start].isSpace()))
        ++start;
    name = name.mid(start).trimmed();
    return name.isEmpty() ? QStringLiteral("file") : name;
}

void openMailAddress(const QString& address)
{
    QString to = address.trimmed();
    // The 7 is the length of "mailto:". Text that consists of the prefix alone becomes empty and
    // opens nothing.
    if (to.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        to = to.mid(7);
    if (to.isEmpty())
        return;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(to, QUrl::DecodedMode); // "?" and "&" stay part of the address
    openWebOrMailAddress(url);
}

void openWebAddress(const QString& address)
{
    const QString text = address.trimmed();
    if (text.isEmpty())
        return;
    // Completes what a user typed: a bare host name gets the http scheme and an absolute path
    // becomes a file URL, so the tests below see a full URL.
    const QUrl url = QUrl::fromUserInput(text);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
        openWebOrMailAddress(url);
        return;
    }
    // A local path that does not exist falls through to the message at the end, whereas answering
    // no to the question ends without one.
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).exists()) {
        const QString path = url.toLocalFile();
        if (isProgramFile(path)) {
            refuseProgram(path);
            return;
        }
        if (suMsgBox(glFillPlaceholder(txGetText(590, 2), path), MsgBoxYesNo | MsgBoxQuestion) == AnswerYes)
            qeOpenAttachment(0, path, 0);
        return;
    }
    suMsgBox(glFillPlaceholder(txGetText(590, 1), text), MsgBoxExclamation);
}

void openStoredFileValue(const QString& value, int32_t recordId)
{
    if (!neIsFileValue(value))
        return;
    // The name comes from the record: only its base name is used for the copy.
    QString safeValue = value;
    const QString name = safeFileName(ParGet(value, QStringLiteral("file_addedfrom")));
    ParSet(safeValue, QStringLiteral("file_addedfrom"), name);
    // Refusing by name here means that no copy is written at all.
    if (isProgramFile(name)) {
        refuseProgram(name);
        return;
    }
    const QString path = neExtractFileValue(safeValue, -1, QString(), QStringLiteral("try_save_old_name"));
    // The content can be judged only once the copy exists; a refused copy is deleted again.
    if (QFileInfo(path).isFile() && isProgramFile(path)) {
        QFile::remove(path);
        refuseProgram(name);
        return;
    }
    qeOpenAttachment(ParGetNum(value, QStringLiteral("file_id")), path, recordId);
}

} // namespace korva
