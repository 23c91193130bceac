// Uploading files to an FTP location and deleting files there by a name mask, for the action
// language's FTP commands. Every step goes to the log under the kind "FTP"; passwords never do.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace korva {

// Uploads the local files one after the other into the location's folder under their own file
// names ("ftp://" is optional: "host/folder/sub"; "\" is read as "/"). Stops at the first file
// that fails; `uploaded` is the number of files uploaded before it. True when every file went.
bool ftpUploadFiles(const QString& location, const QString& login, const QString& password,
    const QStringList& files, int32_t& uploaded);

// Deletes every file of the location's folder whose name matches the mask ("*", "?", "|" between
// alternatives). False when the folder's listing could not be read.
bool ftpDeleteFile(const QString& location, const QString& login, const QString& password,
    const QString& name);

// The location split into host and folder: "\" becomes "/", every "ftp://" goes, and the part
// after the first "/" is the folder, ending in "/" ("" when the location names no folder).
QString ftpSeparateHostDir(QString& host);

} // namespace korva
