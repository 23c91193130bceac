/*
 * Finds the program folder and creates the per-user and temporary folders when they are first
 * asked for. The user data folder and the temporary folder are remembered in one shared state, so
 * later calls answer without repeating the work. Seeding the user data folder copies from
 * gProgram.appPath and gProgram.editionFolder, so both must be set before it is first requested.
 */
#include "base/ProgramFolders.h"

#include "base/Product.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/WinServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace korva {

namespace {

// The shell folder number of the user's documents.
constexpr int32_t documentsFolder = 5;

struct FolderState {
    QString userDataHome;  // "" = the XDG data home
    QString userDataFolder;
    // Owns the folder on disk: destroying this object deletes the folder with its contents.
    std::unique_ptr<QTemporaryDir> tempDir;
};

FolderState& state()
{
    static FolderState s;
    return s;
}

QString withSlash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// The "Texts" subfolder is the mark of a program folder; a folder that merely has the right name
// is passed over.
bool isProgramFolder(const QString& path) { return QFileInfo(path + QStringLiteral("/Texts")).isDir(); }

} // namespace

QString findProgramFolder()
{
    // The variable wins without a check for "Texts", so a wrong value is used as it stands.
    const QString home = qEnvironmentVariable("KORVA_HOME");
    if (!home.isEmpty())
        return withSlash(QDir::cleanPath(home));

    QDir dir(QCoreApplication::applicationDirPath());
    const QString installed = QDir::cleanPath(dir.filePath(QStringLiteral("../share/korva")));
    if (isProgramFolder(installed))
        return withSlash(installed);
    // Looks beside the executable and then in up to five parents, so a program started from a
    // nested build folder still finds its data. cdUp fails at the root and ends the search early.
    for (int up = 0; up < 6; ++up) {
        const QString candidate = dir.filePath(QStringLiteral("program"));
        if (isProgramFolder(candidate))
            return withSlash(QDir::cleanPath(candidate));
        if (!dir.cdUp())
            break;
    }
    return withSlash(QCoreApplication::applicationDirPath());
}

QString suGetUserDataFolder()
{
    FolderState& s = state();
    if (!s.userDataFolder.isEmpty())
        return s.userDataFolder;

    QString home = s.userDataHome;
    if (home.isEmpty())
        home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // With the current names this ends in "Quorvane Inventory 05693/", so each build number has
    // its own settings and examples.
    const QString folder = withSlash(home) + productName() + QLatin1Char(' ') + productBuildNumber() + QLatin1Char('/');

    const QString defaults = gProgram.appPath + QStringLiteral("data/options.ini");
    QDir dir(folder);
    // An existing folder gets back only a missing settings file. The examples are copied just when
    // the folder is made, so one the user deleted stays deleted.
    if (dir.exists()) {
        if (!QFile::exists(folder + QStringLiteral("options.ini")))
            QFile::copy(defaults, folder + QStringLiteral("options.ini"));
    } else {
        // Nothing is remembered on failure, so the next call tries again.
        if (!QDir().mkpath(folder))
            return {};
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::copy(defaults, folder + QStringLiteral("options.ini"));
        const QString edition = gProgram.appPath + gProgram.editionFolder;
        // Copies of read-only program files must be writable for the user: a database is
        // opened for writing.
        for (const char* name : {"example.korva", "demo.korva", "templates.dat"}) {
            if (QFile::copy(edition + QLatin1String(name), folder + QLatin1String(name)))
                QFile::setPermissions(folder + QLatin1String(name), QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    const QFileDevice::Permissions own = QFile::ReadOwner | QFile::WriteOwner;
    // QFile::copy carries the source's permissions over, and a read-only default would block
    // saving the settings. This also narrows an existing file to its owner.
    QFile::setPermissions(folder + QStringLiteral("options.ini"), own);
    s.userDataFolder = folder;
    return folder;
}

QString suGetTempFolder()
{
    FolderState& s = state();
    // The folder is stored only when valid, so a failed attempt is repeated by the next call.
    if (!s.tempDir) {
        auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/korva_temp-XXXXXX"));
        if (!dir->isValid())
            return {};
        s.tempDir = std::move(dir);
    }
    return withSlash(s.tempDir->path());
}

QString suUserDocumentsFolder()
{
    const QString documents = winSpecialFolder(documentsFolder);
    return QFileInfo(documents).isDir() ? documents : withSlash(QDir::homePath());
}

QString suGetOptionsPath()
{
    // Without a user folder there is no settings file: a bare name would be one of the current folder.
    const QString folder = suGetUserDataFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("options.ini");
}

void removeTempFolder() { state().tempDir.reset(); }

void setUserDataHome(const QString& path)
{
    state().userDataHome = path;
    // The remembered folder would otherwise hide the new home, as it is answered first.
    state().userDataFolder.clear();
}

void resetProgramFolders()
{
    // The temporary folder is left alone, since dropping its object would delete files still in
    // use.
    state().userDataHome.clear();
    state().userDataFolder.clear();
}

} // namespace korva
