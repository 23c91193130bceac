/*
 * Recognises a connection file by its first line alone and passes that line to the wizard.
 */
#include "dialogs/ConnectionFile.h"

#include "dialogs/WizardLaunch.h"

#include <QFile>

namespace korva {

bool suOpenConnectionFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readLine();
    // Both "\r\n" and "\n" endings go, so the wizard gets the bare line.
    while (bytes.endsWith('\n') || bytes.endsWith('\r'))
        bytes.chop(1);
    QString line = QString::fromUtf8(bytes);
    if (!line.contains(QLatin1String("network")))
        return false;
    QString tag;
    suOpenWizardPage(wizardConnectPage, line, tag);
    return true;
}

} // namespace korva
