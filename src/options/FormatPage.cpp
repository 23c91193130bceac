/*
 * Maps field kinds and stored formats to the tabs of the format page and supplies what each tab
 * starts with. One numbering runs through the code: a position in formatKinds is also the number
 * in the tab key, the item of the example texts and the case of the test value. The formatType
 * given to formatTabKeys is a different numbering.
 */
#include "options/FormatPage.h"

#include "base/LanguageTexts.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <array>

namespace korva {

namespace {

// The first four letters of the formats of each tab, by the number in its key.
constexpr std::array<const char16_t*, 6> formatKinds { u"math", u"date", u"time", u"bool", u"text", u"rset" };

QString tabKey(int kind)
{
    return QStringLiteral("form") + QString::number(kind);
}

} // namespace

QStringList formatTabKeys(int16_t formatType)
{
    switch (formatType) {
    case 1:
    case 2:
        return { tabKey(0), tabKey(1), tabKey(2), tabKey(3), tabKey(4), tabKey(5) };
    case 3:
        return { tabKey(1) };
    case 4:
        return { tabKey(2) };
    case 5:
        return { tabKey(3) };
    default:
        return {};
    }
}

QString formatTabForFormat(const QString& format)
{
    // The comparison is case-sensitive and covers four letters: "date x" gives form1, "Date x"
    // falls through to form0.
    const QString kind = format.left(4);
    for (int i = 0; i < int(formatKinds.size()); ++i)
        if (kind == QStringView(formatKinds[size_t(i)]))
            return tabKey(i);
    return tabKey(0);
}

QStringList formatExampleEntries(int16_t kind, const QString& currentFormat)
{
    // Entry 1 has a caption in front of the format, so formatOfExample returns currentFormat for
    // it and not the entry text.
    QStringList entries { txGetText(1595, 1), txGetText(1595, 2) + QLatin1Char(' ') + currentFormat };
    const QString examples = txGetText(1592, kind);
    // Splitting an empty text would give one empty string and add a blank entry.
    if (!examples.isEmpty())
        entries += examples.split(QStringLiteral("\r\n"));
    return entries;
}

QString formatOfExample(int entry, const QString& entryText, const QString& currentFormat)
{
    if (entry == 0)
        return {};
    if (entry == formatExampleSelected)
        return currentFormat;
    return entryText;
}

QString formatTestValue(int16_t kind)
{
    switch (kind) {
    case 0:
        return QStringLiteral("12345.6789");
    case 1:
        return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    case 2:
        return QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat);
    case 3:
        return QStringLiteral("1");
    case 4:
        return QStringLiteral("Hello World!");
    default:
        return QStringLiteral("0");
    }
}

QString recordSetFormatStart(const QString& currentFormat, const QString& firstField)
{
    if (currentFormat.startsWith(u"rset"))
        return currentFormat;
    // A firstField of "7" gives "rset |7|, ".
    return QStringLiteral("rset |") + firstField + QStringLiteral("|, ");
}

} // namespace korva
