/*
 * Translates shell folder numbers into the user's XDG directories through a fixed table, and finds
 * the temporary folder. Paths come back with a closing slash, so a file name can be appended
 * directly.
 */
#include "platform/winapi/WinApi.h"

#include "platform/winapi/WinApiLog.h"

#include <QDir>
#include <QStandardPaths>

// The one definition of the logging category that WinApiLog.h declares.
Q_LOGGING_CATEGORY(lcWinApi, "korva.winapi")

namespace korva::winapi {

namespace {

// Several numbers may share a location: 26 and 28 both lead to the generic data folder, usually
// ~/.local/share/.
struct FolderMapping {
    int csidl;
    QStandardPaths::StandardLocation location;
};

// Each shell folder number and the XDG location that plays its part here.
constexpr FolderMapping folderMappings[] = {
    {folder::desktop, QStandardPaths::DesktopLocation},
    {folder::documents, QStandardPaths::DocumentsLocation},
    {folder::music, QStandardPaths::MusicLocation},
    {folder::videos, QStandardPaths::MoviesLocation},
    {folder::desktopDirectory, QStandardPaths::DesktopLocation},
    {folder::appData, QStandardPaths::GenericDataLocation},
    {folder::localAppData, QStandardPaths::GenericDataLocation},
    {folder::internetCache, QStandardPaths::GenericCacheLocation},
    {folder::pictures, QStandardPaths::PicturesLocation},
    {folder::profile, QStandardPaths::HomeLocation},
};

QString withTrailingSlash(const QString& path)
{
    // An empty path stays empty; with a slash added, an unavailable folder would turn into the
    // root directory.
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

} // namespace

// Only looks the path up; the folder need not exist.
QString specialFolder(int csidl)
{
    for (const auto& mapping : folderMappings) {
        if (mapping.csidl == csidl)
            return withTrailingSlash(QStandardPaths::writableLocation(mapping.location));
    }
    return {};
}

QString tempPath() { return withTrailingSlash(QDir::tempPath()); }

} // namespace korva::winapi
