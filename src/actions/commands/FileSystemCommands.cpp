/*
 * Carries out script commands that read, write, rename, delete, copy and list files and folders.
 * Each handler takes its paths from the expanded, trimmed parameters and answers with text: mostly
 * "1" or "0", but the content, attribute or list for reading commands. Work on the files of a
 * whole folder is passed to winFileCommand, which hands listings back through
 * gActionsState.fileListText. Writing and renaming first make sure the path is not the open
 * database.
 */
#include "actions/commands/FileSystemCommands.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/ActionsState.h"
#include "actions/commands/FileCommand.h"
#include "common/PictureFileRead.h"
#include "common/SafeVal.h"
#include "common/WholeFile.h"
#include "store/FileChecks.h"
#include "store/OpenDatabaseFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <filesystem>
#include <system_error>
#include <utility>

namespace korva {

namespace {

const QString crLf = QStringLiteral("\r\n");

// The number and text that the platform gives for reading past the end of a file.
constexpr int inputPastEndNumber = 62;
// The number of a new path that is already taken.
constexpr int fileExistsNumber = 58;

QString flagText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// Only the exact word "yes" turns recursion on; any other value stays in the named folder.
bool withSubFolders(ActionContext& c, int index) { return c.sub(index) == QLatin1String("yes"); }

// Answers width and height parted by a space, such as "640 480", or "0" when the file cannot be
// read as a picture.
QString pictureSize(const QString& path)
{
    const QImage picture = glReadPicFile(path);
    if (picture.isNull())
        return QStringLiteral("0");
    return QString::number(picture.width()) + QLatin1Char(' ') + QString::number(picture.height());
}

// The time of day in the system's long form, without a time zone.
QString systemTimeText(const QTime& time)
{
    // In Qt's time formats "t" stands for the time zone, which a bare QTime lacks: "h:mm:ss AP t"
    // becomes "h:mm:ss AP" once trimmed.
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return QLocale::system().toString(time, format.trimmed());
}

} // namespace

// Splits the input at CR, LF or CR LF, so "a\r\nb\rc" gives a, b and c. It stops at the limit
// without reading the rest, and answers false only when a file device reports an error.
bool readTextLines(QIODevice& file, double limit, QStringList& lines, bool& readAny)
{
    constexpr qint64 chunkSize = 64 * 1024;
    // A limit of zero or less means no limit; a fraction rounds up, as 2.5 stops only at the third
    // line.
    const auto full = [&] { return limit > 0 && double(lines.size()) >= limit; };
    // Bytes are gathered and decoded a whole line at a time, so a multi-byte character split
    // between two chunks stays intact.
    QByteArray line;
    // Kept outside the chunk loop: a CR ending one chunk and the LF opening the next still count
    // as one break.
    bool afterCr = false;
    readAny = false;
    while (!full()) {
        const QByteArray chunk = file.read(chunkSize);
        if (chunk.isEmpty())
            break;
        readAny = true;
        for (const char ch : chunk) {
            // The exchange clears the flag at each byte, so only an LF directly after a CR is
            // swallowed; "\r\n\n" ends two lines.
            if (std::exchange(afterCr, false) && ch == '\n')
                continue;
            if (ch != '\r' && ch != '\n') {
                line += ch;
                continue;
            }
            lines << QString::fromLocal8Bit(line);
            line.clear();
            afterCr = ch == '\r';
            if (full())
                break;
        }
    }
    // Takes a last line that has no break after it. A file ending in a break gets no extra empty
    // line.
    if (!line.isEmpty() && !full())
        lines << QString::fromLocal8Bit(line);
    // An empty chunk can mean the end or a failed read, so the device's error decides. A device
    // that is not a file counts as read.
    auto* real = qobject_cast<QFileDevice*>(&file);
    return !real || real->error() == QFileDevice::NoError;
}

QString actWriteFile(ActionContext& c)
{
    const QString path = c.expandedTrimmed(0);
    // A text in the open database's place would destroy the database.
    if (neIsOpenDatabaseFile(path)) {
        pvLogScriptError(QStringLiteral("Error writing file: '") + path + QStringLiteral("' is the open database"));
        return flagText(false);
    }
    // The text loses its outer white space, gets one closing line break and is written in the
    // local 8-bit encoding.
    return flagText(writeWholeFile(path, (c.expandedTrimmed(1) + crLf).toLocal8Bit()));
}

QString actReadFile(ActionContext& c)
{
    const QString path = c.expandedTrimmed(0);
    const double limit = mathSafeVal(c.expanded(1), true);
    QFile file(path);
    const auto fail = [&path](int number, const QString& description) {
        pvLogScriptError(QStringLiteral("Error reading file: '") + path + QStringLiteral("' ") + QString::number(number)
            + QLatin1Char(' ') + description);
        return QString();
    };
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        return fail(int(file.error()), file.errorString());
    QStringList lines;
    bool readAny = false;
    if (!readTextLines(file, limit, lines, readAny))
        return fail(int(file.error()), file.errorString());
    // An empty file is logged as an error, whereas a file holding only line breaks gives an empty
    // text without one.
    if (!readAny)
        return fail(inputPastEndNumber, QStringLiteral("Input past end of file"));
    // Leading empty lines are dropped: no break is added while the text is still empty.
    QString text;
    // For example, the lines "", "a", "", "b" become "a", an empty line and "b": inner empty lines
    // survive.
    for (const QString& line : lines) {
        if (!text.isEmpty())
            text += crLf;
        text += line;
    }
    return text;
}

QString actReadFileAttribute(ActionContext& c)
{
    const QString path = c.expandedTrimmed(0);
    // A missing file answers an empty text for every attribute, so "exi" gives "1" or nothing,
    // never "0".
    if (!neFileExists(path))
        return {};
    const QString what = c.sub(1);
    const QFileInfo file(path);
    if (what.isEmpty() || what == QLatin1String("siz"))
        return QString::number(file.size());
    if (what == QLatin1String("exi"))
        return QStringLiteral("1");
    if (what == QLatin1String("mdd"))
        return QLocale::system().toString(file.lastModified().date(), QLocale::ShortFormat);
    if (what == QLatin1String("mdt"))
        return systemTimeText(file.lastModified().time());
    if (what == QLatin1String("wri"))
        return flagText(neCheckFile(path, true, true, true));
    if (what == QLatin1String("ims"))
        return pictureSize(path);
    return QStringLiteral("0");
}

// Success answers "0" and failure an empty text, unlike the "1" and "0" of the neighbouring
// commands. The separate link test catches a link whose target is gone, which exists() reports as
// missing.
QString actNameFile(ActionContext& c)
{
    const QString from = c.expandedTrimmed(0);
    const QString to = c.expandedTrimmed(1);
    const auto fail = [](int number, const QString& description) {
        pvLogScriptError(QStringLiteral("Error renaming file : ") + QString::number(number) + QLatin1Char(' ') + description);
        return QString();
    };
    // The open database keeps its name while it is open: its journal files stay beside it.
    if (neIsOpenDatabaseFile(from))
        return fail(-1, QStringLiteral("The file is the open database: ") + from);
    // The platform's rename would replace a file at the new path; a rename never does.
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        return fail(fileExistsNumber, QStringLiteral("File already exists"));
    // With an error code passed in, a failed rename is logged through fail instead of throwing.
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    if (error)
        return fail(error.value(), QString::fromLocal8Bit(error.message().c_str()));
    return QStringLiteral("0");
}

QString actDirCreate(ActionContext& c)
{
    const QString path = c.expandedTrimmed(0);
    // mkdir makes one level only, so the parent must exist; a path already taken answers "0".
    return flagText(!path.isEmpty() && !QFileInfo::exists(path) && QDir().mkdir(path));
}

QString actDirDelete(ActionContext& c)
{
    const QFileInfo folder(c.expandedTrimmed(0));
    // rmdir removes only an empty folder, and a link to a folder is refused.
    return flagText(folder.isDir() && !folder.isSymLink() && QDir().rmdir(folder.filePath()));
}

QString actDeleteFiles(ActionContext& c)
{
    return flagText(winFileCommand(c.expandedTrimmed(0), QString(), c.expandedTrimmed(1), FileCommandKind::Kill,
        withSubFolders(c, 2)));
}

QString actCopyFiles(ActionContext& c)
{
    return flagText(winFileCommand(c.expandedTrimmed(0), c.expandedTrimmed(1), c.expandedTrimmed(2), FileCommandKind::Copy,
        withSubFolders(c, 3)));
}

QString actListFiles(ActionContext& c)
{
    // winFileCommand appends to this shared text, so without the clearing the previous listing
    // would stay in front.
    gActionsState.fileListText.clear();
    if (!winFileCommand(c.expandedTrimmed(0), QString(), c.expandedTrimmed(1), FileCommandKind::ListFiles,
            withSubFolders(c, 2)))
        return {};
    return gActionsState.fileListText;
}

} // namespace korva
