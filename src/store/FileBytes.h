// The bytes of stored files and of files on disk, read whole.
#pragma once

#include <QByteArray>
#include <QString>

namespace korva {

// The contents of the stored file the file value describes; empty when it describes none.
QByteArray neFileValueBytes(const QString& value);

// The whole contents of the file on disk; empty for an empty or unreadable file.
[[nodiscard]] QByteArray neReadFileBytes(const QString& path);

} // namespace korva
