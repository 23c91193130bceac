/*
 * Turns one logged message into a line that can be read on screen. The text is split at the
 * network's field separator, each field is made readable on its own, and the fields are joined
 * again with a visible bar. A field first has its unprintable characters counted; the count
 * decides whether it stays as it is, shrinks to a text with its length, or is copied with escapes.
 */
#include "netwindows/ReadableLogLine.h"

#include "base/LanguageTexts.h"
#include "common/TextHelpers.h"
#include "net/ShareProtocol.h"

#include <QStringList>

namespace korva {

namespace {

// A field at least this long is binary when more than a quarter of its characters draw nothing.
constexpr qsizetype binaryLeastLength = 8;
constexpr qsizetype binaryShareDivisor = 4;

const QString fieldBar = QStringLiteral(" | ");

bool drawsNothing(QChar c)
{
    return !c.isPrint() && c != u' ';
}

QString escaped(QChar c)
{
    switch (c.unicode()) {
    case u'\r':
        return QStringLiteral("\\r");
    case u'\n':
        return QStringLiteral("\\n");
    case u'\t':
        return QStringLiteral("\\t");
    case 0:
        return QStringLiteral("\\0");
    default:
        break;
    }
    const bool small = c.unicode() < 0x100;
    return (small ? QStringLiteral("\\x") : QStringLiteral("\\u"))
        + QString::number(c.unicode(), 16).toUpper().rightJustified(small ? 2 : 4, u'0');
}

QString readableField(const QString& field)
{
    qsizetype unreadable = 0;
    for (qsizetype i = 0; i < field.size(); ++i) {
        // A pair of surrogates is one printable character.
        if (field[i].isHighSurrogate() && i + 1 < field.size() && field[i + 1].isLowSurrogate()) {
            // Steps over the low half, so a pair counts as readable; a half without its partner
            // falls through and counts as unprintable.
            ++i;
            continue;
        }
        if (drawsNothing(field[i]))
            ++unreadable;
    }
    if (unreadable == 0)
        return field;
    // Among 8 characters, 2 unreadable ones give 2 * 4 = 8, which is not above 8, so the field is
    // escaped; 3 give 12 and it is summarised.
    if (field.size() >= binaryLeastLength && unreadable * binaryShareDivisor > field.size())
        return glFillPlaceholder(txGetText(6890, 0), field.size());
    QString shown;
    shown.reserve(field.size() + unreadable * 5);
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field[i];
        if (c.isHighSurrogate() && i + 1 < field.size() && field[i + 1].isLowSurrogate()) {
            shown += c;
            shown += field[++i];
        } else {
            shown += drawsNothing(c) ? escaped(c) : QString(c);
        }
    }
    return shown;
}

} // namespace

QString readableLogLine(const QString& text)
{
    QStringList fields = text.split(netFieldSeparator);
    for (QString& field : fields)
        field = readableField(field);
    return fields.join(fieldBar);
}

} // namespace korva
