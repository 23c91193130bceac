// Mail files as a mail source reads them: the input as one ".eml" mail and as an ".mbox" mailbox
// of several; each mail read is also cut free of its attachments.
#include "FuzzTargets.h"

#include "net/MailStoreItems.h"

#include <QFile>
#include <QTemporaryDir>

namespace korva::fuzz {

void readMailFiles(const uint8_t* data, size_t size)
{
    prepareProgram();
    static const QTemporaryDir dir;
    MailSource source;
    for (const QString& name : {QStringLiteral("input.eml"), QStringLiteral("input.mbox")}) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
        source.Files << file.fileName();
    }
    QList<MailItem> items;
    QString error;
    if (!mailSourceItems(source, items, error))
        return;
    for (const MailItem& item : items) {
        QList<qsizetype> all;
        for (qsizetype i = 0; i < item.Message.Attachments.size(); ++i)
            all << i;
        mailWithoutAttachments(item.Raw, item.Message, all);
    }
}

} // namespace korva::fuzz
