// Creating files that only this user can read, without replacing or following another file.
#pragma once

#include <QFile>
#include <QString>

#include <memory>

namespace korva {

struct PrivateFile {
    std::unique_ptr<QFile> file;  // open for writing; nullptr when none could be created
    QString path;
};

// Creates a new file (mode 0600) at the path, or, when a file or link of that name exists,
// at the path with "_1", "_2", ... before its extension. Never opens an existing file and never
// follows a link.
PrivateFile createPrivateFile(const QString& path);

// Replaces the file at the path by one holding exactly the bytes, readable only by this user:
// they are written to a new private file beside it, which then takes the path's place in one
// step (a link at the path is replaced, not followed). False, with the old file left as it was,
// when the bytes could not be written.
bool replacePrivateFile(const QString& path, const QByteArray& bytes);

} // namespace korva
