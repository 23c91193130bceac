#include "shell/ConnectionFile.h"

#include "shell/WizardLaunch.h"

#include <QFile>

namespace korva {

namespace {

// The task wizard's page that connects to a database another copy of the program serves.
constexpr int16_t wizardConnectPage = 6;

} // namespace

bool suOpenConnectionFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readLine();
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
