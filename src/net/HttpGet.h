// One HTTP(S) GET on the window thread, with a size limit and a timeout, shown in the progress
// display while it runs.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace korva {

struct HttpGetResult {
    bool ok = false;
    QByteArray body;
    QString error; // why it failed, for the log
    QUrl finalUrl; // where redirects led
};

// Fetches the address; more than byteLimit bytes aborts the transfer. Redirects are followed
// only when they are not less secure than the address asked for.
HttpGetResult httpGet(const QUrl& url, qint64 byteLimit);

} // namespace korva
