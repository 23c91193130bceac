#include "net/FtpTransfer.h"

namespace korva {

// Stand-in: refuses every transfer until the FTP driver is in.
bool ftpUploadFiles(const QString&, const QString&, const QString&, const QStringList&, int32_t& uploaded)
{
    uploaded = 0;
    return false;
}

// Stand-in: deletes nothing until the FTP driver is in.
bool ftpDeleteFile(const QString&, const QString&, const QString&, const QString&) { return false; }

// Stand-in: the whole text is the host until the FTP driver is in.
QString ftpSeparateHostDir(QString&) { return {}; }

} // namespace korva
