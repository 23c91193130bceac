/*
 * Expands a label format in one pass from left to right and turns numbers into text. The scan
 * copies plain text, splits each field in braces into a name and an optional argument, and looks
 * up its text, where numbers go through the same number formatting that other code can call
 * directly.
 */
#include "platform/chart/LabelFormat.h"

#include <optional>

namespace korva::chart {

QString formatNumber(double value, int decimals)
{
    // With -1 the number is written with 10 places first and trimmed below: 2.5 becomes
    // 2.5000000000, then 2.5, while 3 loses its zeros and then its point.
    const int places = decimals < 0 ? 10 : qMin(decimals, 20);
    QString text = QString::number(value, 'f', places);
    if (decimals < 0 && text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A value rounded to zero shows no sign.
    if (text.startsWith(QLatin1Char('-')) && text.mid(1).toDouble() == 0)
        text.remove(0, 1);
    return text;
}

namespace {

// The text of one field; none for a field this format does not know.
std::optional<QString> fieldText(const QString& name, const QString& argument, const LabelFields& fields)
{
    bool readable = false;
    const int decimals = argument.trimmed().toInt(&readable);
    // A missing or unreadable argument means as many decimals as needed for a value, but 2 for a
    // percentage.
    const int places = readable ? decimals : -1;
    if (name.compare(QLatin1String("value"), Qt::CaseInsensitive) == 0)
        return fields.hasValue ? formatNumber(fields.value, places) : fields.label;
    if (name.compare(QLatin1String("label"), Qt::CaseInsensitive) == 0)
        return fields.label;
    if (name.compare(QLatin1String("percent"), Qt::CaseInsensitive) == 0)
        return formatNumber(fields.percent, readable ? decimals : 2);
    if (name.compare(QLatin1String("dataSetName"), Qt::CaseInsensitive) == 0)
        return fields.dataSetName;
    return std::nullopt;
}

} // namespace

QString expandLabel(const QString& format, const LabelFields& fields)
{
    QString out;
    out.reserve(format.size() + 16);
    qsizetype at = 0;
    while (at < format.size()) {
        const qsizetype open = format.indexOf(QLatin1Char('{'), at);
        const qsizetype close = open < 0 ? -1 : format.indexOf(QLatin1Char('}'), open);
        // Without a field that closes, the rest of the format is copied as it stands.
        if (close < 0) {
            out += format.mid(at);
            break;
        }
        out += format.mid(at, open - at);
        const QString field = format.mid(open + 1, close - open - 1);
        const qsizetype bar = field.indexOf(QLatin1Char('|'));
        // "{value|2}" gives the name "value" and the argument "2".
        const std::optional<QString> text = fieldText(field.left(bar < 0 ? field.size() : bar).trimmed(),
            bar < 0 ? QString() : field.mid(bar + 1), fields);
        // An unknown field stays in the text with its braces. Inserted text is not scanned again,
        // so braces within a label are kept as they are.
        out += text ? *text : format.mid(open, close - open + 1);
        at = close + 1;
    }
    return out;
}

} // namespace korva::chart
