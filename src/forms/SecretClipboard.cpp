#include "forms/SecretClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

namespace korva {

void copySecretText(const QString& text, int clearAfterMs)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto* data = new QMimeData;
    data->setText(text);
    // Clipboard managers keep no history of data that carries this hint.
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    clipboard->setMimeData(data);
    // The clipboard owns the data from here; once something else is copied it deletes it, and
    // the pointer tells that the secret is gone already.
    QPointer<QMimeData> copied(data);
    QTimer::singleShot(clearAfterMs, clipboard, [clipboard, copied] {
        if (copied)
            clipboard->clear();
    });
}

} // namespace korva
