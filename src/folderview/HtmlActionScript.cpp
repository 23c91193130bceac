#include "folderview/HtmlActionScript.h"

#include "common/TextHelpers.h"

#include <QStringList>

namespace korva {

namespace {

const QString noAction = QStringLiteral("return false;");

// Between the script's single quotes the alt attribute receives the text unchanged.
QString quoted(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// The parameters after the first "{": one blank after each "}" and one before each "{" go, the
// text is split at "},{" and the last piece loses its closing "}".
QStringList actionParameters(QString text)
{
    text.replace(QLatin1String("} "), QLatin1String("}"));
    text.replace(QLatin1String(" {"), QLatin1String("{"));
    QStringList parameters = text.split(QLatin1String("},{"));
    parameters.last().chop(1);
    return parameters;
}

QString linkTag(const QString& clickScript, const QString& doubleClickScript)
{
    auto attribute = [](QString script) { return script.replace(QLatin1Char('"'), QLatin1String("&quot;")); };
    return QLatin1String("<a href=\"\"  onclick=\"") + attribute(clickScript)
        + QLatin1String("\" ondblclick=\"") + attribute(doubleClickScript) + QLatin1String("\">");
}

const QString requestImages
    = QStringLiteral("<img name='korvaact'  id='korvaact'  src='' width='1' height='1' alt='' border=0>"
                     "<img name='korvapar1' id='korvapar1' src='' width='1' height='1' alt='' border=0>"
                     "<img name='korvapar2' id='korvapar2' src='' width='1' height='1' alt='' border=0>"
                     "<img name='korvapar3' id='korvapar3' src='' width='1' height='1' alt='' border=0>");

} // namespace

QString frMakeHtmlActionScript(const QString& actionText)
{
    const qsizetype brace = actionText.indexOf(QLatin1Char('{'));
    const QString name = (brace < 0 ? actionText : actionText.left(brace)).trimmed();
    const QStringList parameters = brace < 0 ? QStringList() : actionParameters(actionText.mid(brace + 1));
    QString script = QLatin1String("korvaact.alt=") + quoted(name) + QLatin1String("; ");
    for (int slot = 0; slot < 3; ++slot) {
        script += QLatin1String("korvapar") + QString::number(slot + 1) + QLatin1String(".alt=")
            + quoted(parameters.value(slot)) + QLatin1String("; ");
    }
    return script + noAction;
}

HtmlActionPage htmlActionPage(const QString& pageText)
{
    static const QString open = QStringLiteral("<!");
    static const QString close = QStringLiteral("!>");
    QString page = pageText;
    qsizetype unclosed = -1;
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = page.indexOf(open, from);
        if (start < 0)
            break;
        const qsizetype end = page.indexOf(close, from);
        if (end < 0) {
            unclosed = start;
            break;
        }
        const qsizetype inside = start + open.size();
        // A "!>" that ends before the "<!" has begun ends no marker.
        if (end < inside) {
            from = end + close.size();
            continue;
        }
        const qsizetype slash = page.indexOf(QLatin1Char('/'), start);
        QString clickScript;
        QString doubleClickScript = noAction;
        if (slash < 0 || slash > end) {
            clickScript = frMakeHtmlActionScript(page.mid(inside, end - inside).trimmed());
        } else {
            clickScript = frMakeHtmlActionScript(page.mid(inside, slash - inside).trimmed());
            doubleClickScript = frMakeHtmlActionScript(page.mid(slash + 1, end - slash - 1).trimmed());
        }
        const QString marker = page.mid(start, end + close.size() - start);
        glReplaceNoCase(page, marker, linkTag(clickScript, doubleClickScript), false);
        from = start;
    }
    return { page + requestImages, unclosed };
}

} // namespace korva
