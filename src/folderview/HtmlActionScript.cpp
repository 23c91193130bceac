/*
 * Turns action markers in a page into links whose scripts write an action name and three
 * parameters into hidden images. The page is scanned once from left to right: text between markers
 * is expanded and copied, each marker is split into a click and an optional double-click action,
 * and each action becomes a script that linkTag puts into the link. The images those scripts write
 * to are appended at the end, on every way out.
 */
#include "folderview/HtmlActionScript.h"

#include <QHash>
#include <QStringList>

namespace korva {

namespace {

// Returning false keeps the browser from following the link's empty address, which would load the
// page again.
const QString noAction = QStringLiteral("return false;");

// Between the script's single quotes the alt attribute receives the text unchanged.
QString quoted(QString text)
{
    // Backslashes go first: done second, this would double the backslash that protects a quote,
    // and the quote would end the string early.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// The parameters after the first "{": one blank after each "}" and one before each "{" go, the
// text is split at "},{" and the last piece loses its closing "}".
QStringList actionParameters(QString text)
{
    // For "a}, {b}" the blank before the brace goes, the split gives "a" and "b}", and the chop
    // leaves "b". An empty text still splits into one piece, so last() is valid.
    text.replace(QLatin1String("} "), QLatin1String("}"));
    text.replace(QLatin1String(" {"), QLatin1String("{"));
    QStringList parameters = text.split(QLatin1String("},{"));
    parameters.last().chop(1);
    return parameters;
}

QString linkTag(const QString& clickScript, const QString& doubleClickScript)
{
    // A double quote in the script would end the attribute; the browser turns the entity back into
    // a quote before the script runs. Only the opening tag is built, so the page text after the
    // marker becomes the link's content.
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

QString frMakeHtmlActionScript(const QString& actionText) { return frMakeHtmlActionScript(actionText, {}); }

QString frMakeHtmlActionScript(const QString& actionText, const HtmlPartExpander& expand)
{
    const auto expanded = [&expand](const QString& part) { return expand ? expand(part) : part; };
    const qsizetype brace = actionText.indexOf(QLatin1Char('{'));
    // Trimmed again after expansion, since the expanded value can bring blanks of its own.
    const QString name = expanded((brace < 0 ? actionText : actionText.left(brace)).trimmed()).trimmed();
    const QStringList parameters = brace < 0 ? QStringList() : actionParameters(actionText.mid(brace + 1));
    QString script = QLatin1String("korvaact.alt=") + quoted(name) + QLatin1String("; ");
    // All three slots are written even when parameters are absent, so nothing stays from an
    // earlier click; further parameters are dropped. "open {5},{x}" writes 'open', '5', 'x' and
    // ''.
    for (int slot = 0; slot < 3; ++slot) {
        script += QLatin1String("korvapar") + QString::number(slot + 1) + QLatin1String(".alt=")
            + quoted(expanded(parameters.value(slot))) + QLatin1String("; ");
    }
    return script + noAction;
}

HtmlActionPage htmlActionPage(const QString& pageText) { return htmlActionPage(pageText, {}); }

HtmlActionPage htmlActionPage(const QString& pageText, const HtmlPartExpander& expand)
{
    static const QString open = QStringLiteral("<!");
    static const QString close = QStringLiteral("!>");
    const auto expanded = [&expand](const QString& part) { return expand ? expand(part) : part; };
    // Markers are read from the page's own text before anything is expanded, so no value can
    // make or change one; the same marker again, in any case, gets the same link.
    QString page;
    QHash<QString, QString> links;
    qsizetype unclosed = -1;
    // Everything before copied is already in page; from is where the search goes on. They differ
    // only after a stray "!>" was skipped, whose text is still to be copied.
    qsizetype copied = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = pageText.indexOf(open, from);
        if (start < 0)
            break;
        const qsizetype end = pageText.indexOf(close, from);
        if (end < 0) {
            page += expanded(pageText.mid(copied, start - copied));
            // Counts in the page built so far, with links and expanded values included, not in
            // pageText.
            unclosed = page.size();
            page += expanded(pageText.mid(start));
            return {page + requestImages, unclosed};
        }
        const qsizetype inside = start + open.size();
        // A "!>" that ends before the "<!" has begun ends no marker.
        if (end < inside) {
            // In "<!>" the close is found at 1, before inside = 2; the search goes on at 3 and the
            // three characters stay ordinary text.
            from = end + close.size();
            continue;
        }
        page += expanded(pageText.mid(copied, start - copied));
        const QString marker = pageText.mid(start, end + close.size() - start);
        QString& link = links[marker.toLower()];
        // Empty means not made yet, as linkTag's result never is. The first spelling of a marker
        // supplies the link for later ones that differ only in case.
        if (link.isEmpty()) {
            const qsizetype slash = pageText.indexOf(QLatin1Char('/'), start);
            // A slash beyond the marker's end belongs to the page text, so the marker has a click
            // action only and a double click does nothing.
            if (slash < 0 || slash > end) {
                link = linkTag(frMakeHtmlActionScript(pageText.mid(inside, end - inside).trimmed(), expand), noAction);
            } else {
                link = linkTag(frMakeHtmlActionScript(pageText.mid(inside, slash - inside).trimmed(), expand),
                    frMakeHtmlActionScript(pageText.mid(slash + 1, end - slash - 1).trimmed(), expand));
            }
        }
        page += link;
        copied = end + close.size();
        from = copied;
    }
    page += expanded(pageText.mid(copied));
    return {page + requestImages, unclosed};
}

} // namespace korva
