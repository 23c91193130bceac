// Choosing a folder of the mail store, as a reference of two lines: the folder's path, CR LF,
// and its entry id, by which the folder is found again.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace korva {

struct MailFolder;

// The chosen folder's reference; the default when the picker is cancelled; "" on failure or
// when no folder is found. With a mask, only folders whose path holds it (exact case) are
// offered, and a single such folder is taken without asking.
QString netOutlookInputFolder(const QString& defaultFolder, const QString& mask = {});

// Adds the folder when it matches the mask (key "ffff" + entry id, caption its path, icon
// "folder"), then its sub-folders the same way, so each folder comes before its sub-folders.
void outlookAddFolder(QStringList& keys, QStringList& captions, QStringList& icons, int32_t& count,
    const MailFolder& folder, const QString& mask);

} // namespace korva
