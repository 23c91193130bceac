#include "actions/commands/FileCommand.h"

#include "actions/ActionsState.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/Progress.h"
#include "common/SameFile.h"
#include "common/WildcardMask.h"
#include "store/FileChecks.h"
#include "store/OpenDatabaseFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace korva {

namespace {

namespace fs = std::filesystem;

// A failure of the file system: its number and description, as the log names them.
struct FileError {
    int number;
    QString description;
};

// The outermost command's start, for the progress display; nested calls share it.
struct CommandClock {
    QElapsedTimer started;
    bool progressShown = false;
};

CommandClock& commandClock()
{
    static CommandClock c;
    return c;
}

fs::path fsPath(const QString& path) { return fs::path(QFile::encodeName(path).toStdString()); }

void throwOnError(const std::error_code& error)
{
    if (error)
        throw FileError{error.value(), QString::fromLocal8Bit(error.message().c_str())};
}

QString withoutTrailingSlash(QString path)
{
    if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    return path;
}

// The root and the folders right below it ("/", "/home", "/usr") hold whole systems of files.
bool isRootOrTopLevel(const QString& folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath()).count(QLatin1Char('/')) <= 1;
}

void showMovingProgress(FileCommandKind command)
{
    const qint64 ms = commandClock().started.elapsed();
    if (ms <= 1000)
        return;
    static constexpr int progressItem[] = {2, 0, 1}; // by FileCommandKind: kill, copy, list
    QString value = QStringLiteral("?") + QString::number((ms / 100) % 90 + 5);
    suShowProgress(value, txGetText(2710, progressItem[int(command)]));
    commandClock().progressShown = true;
}

// No copy takes the open database's place, and no deletion removes it.
void refuseOpenDatabase(const QString& path)
{
    if (neIsOpenDatabaseFile(path))
        throw FileError{-1, QStringLiteral("The file is the open database: ") + path};
}

void copyFile(const QString& from, const QString& to)
{
    refuseOpenDatabase(to);
    std::error_code error;
    fs::copy_file(fsPath(from), fsPath(to), fs::copy_options::overwrite_existing, error);
    throwOnError(error);
}

void removeEntry(const QString& path)
{
    refuseOpenDatabase(path);
    std::error_code error;
    fs::remove(fsPath(path), error);
    throwOnError(error);
}

void runCommand(const QString& source, const QString& target, const QString& mask, FileCommandKind command,
    bool recursive)
{
    if (command == FileCommandKind::Copy && neCheckFile(source, true, true, false)) {
        copyFile(source, target);
        return;
    }
    if (command == FileCommandKind::Copy && !QFileInfo(target).isDir()) {
        std::error_code error;
        fs::create_directory(fsPath(target), error);
        throwOnError(error);
    }
    if (!QFileInfo(source).isDir())
        throw FileError{-1, QStringLiteral("Directory doesn't exists: ") + source};
    const QDir folder(source);
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        showMovingProgress(command);
        if (!glMatchMask(name, mask, true))
            continue;
        const QString path = source + QLatin1Char('/') + name;
        switch (command) {
        case FileCommandKind::Copy:
            copyFile(path, target + QLatin1Char('/') + name);
            break;
        case FileCommandKind::ListFiles:
            if (!gActionsState.fileListText.isEmpty())
                gActionsState.fileListText += QStringLiteral("\r\n");
            gActionsState.fileListText += path;
            break;
        case FileCommandKind::Kill:
            removeEntry(path);
            break;
        }
    }
    if (!recursive)
        return;
    // Linked folders are not entered: they may lead out of the tree, or back into it. Nor is a
    // folder whose name holds a dot ("v1.2", "photos.2024"): those stay as they are.
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
        if (name.contains(QLatin1Char('.')))
            continue;
        const QString sub = source + QLatin1Char('/') + name;
        // A copy into a folder of its own source does not copy itself again.
        if (command == FileCommandKind::Copy && sameFile(sub, target))
            continue;
        if (!QDir(sub).isReadable())
            continue;
        winFileCommand(sub, target + QLatin1Char('/') + name, mask, command, recursive, true);
        if (command == FileCommandKind::Kill)
            removeEntry(sub);
    }
}

} // namespace

bool winFileCommand(QString source, QString target, const QString& mask, FileCommandKind command, bool recursive,
    bool nested)
{
    if (!nested) {
        commandClock().started.start();
        commandClock().progressShown = false;
    }
    source = withoutTrailingSlash(source);
    target = withoutTrailingSlash(target);
    if (command == FileCommandKind::Kill && (source.isEmpty() || isRootOrTopLevel(source))) {
        txLogEvent(QStringLiteral("Can not delete files in root directory"), QStringLiteral("error"));
        return false;
    }
    bool done = true;
    try {
        runCommand(source, target, mask, command, recursive);
    } catch (const FileError& failure) {
        txLogEvent(QStringLiteral("Error during working with files: ") + QString::number(failure.number)
                + QLatin1Char(' ') + failure.description,
            QStringLiteral("error"));
        done = false;
    }
    if (!nested && commandClock().progressShown)
        suShowProgress(200);
    return done;
}

} // namespace korva
