#include "net/WebPageGet.h"

#include "base/Log.h"
#include "net/HttpGet.h"
#include "net/WebBrowserFetch.h"

#include <QStringDecoder>
#include <QUrl>

namespace korva {

namespace {

// Pages are read whole into memory for the parsers; a bigger answer is not a page.
constexpr qint64 pageByteLimit = 16LL * 1024 * 1024;

// The page's text in the character set its server or its own head names; UTF-8 otherwise.
QString pageText(const QByteArray& body, const QByteArray& contentType)
{
    const qsizetype at = contentType.toLower().indexOf("charset=");
    if (at >= 0) {
        QByteArray name = contentType.mid(at + 8);
        const qsizetype end = name.indexOf(';');
        if (end >= 0)
            name.truncate(end);
        name = name.trimmed();
        if (name.startsWith('"'))
            name = name.mid(1, name.size() - 2);
        QStringDecoder decoder(name.constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    QStringDecoder decoder = QStringDecoder::decoderForHtml(body);
    return decoder.isValid() ? QString(decoder.decode(body)) : QString::fromUtf8(body);
}

} // namespace

QString ieWebPageGet(const QString& address, int16_t browserFlag, const QString& postData, QString* failure)
{
    const auto fail = [failure](const QString& text) {
        txLogEvent(text, QStringLiteral("error"));
        if (failure)
            *failure = text;
        return QString();
    };
    const QUrl url = webAddressUrl(address);
    if (!isWebUrl(url))
        return fail(QStringLiteral("Web page not read, not a web address: ") + address);
    if (browserFlag != 0)
        return browserFetchPage(url, postData);
    const HttpGetResult reply = httpGet(url, pageByteLimit);
    if (!reply.ok)
        return fail(QStringLiteral("Web page not read: ") + url.toDisplayString() + QStringLiteral(" - ") + reply.error);
    return pageText(reply.body, reply.contentType);
}

} // namespace korva
