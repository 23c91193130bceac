/*
 * Recognises and builds stored values that carry more than plain text: formulas, file references
 * and action scripts. Markers inside the text tell the kinds apart. neFormulaText also accepts a
 * value without a formula and then answers the number it begins with.
 */
#include "store/TypedValues.h"

#include "common/NumberText.h"
#include "common/ParamString.h"

#include <QFileInfo>

namespace korva {

namespace {

const QString formulaMark = QStringLiteral("\x08*math:");
const QString compiledMark = QStringLiteral("*opt:");
constexpr qsizetype formulaTextStart = 7; // after Chr(8) "*math:"

// The number at the start of a text: sign, digits, one ".", an exponent; "" when none.
QString leadingNumber(const QString& text)
{
    qsizetype at = 0;
    const auto digits = [&] {
        // isDigit also accepts digits of other scripts; the limit of 128 leaves only 0 to 9.
        while (at < text.size() && text[at].isDigit() && text[at].unicode() < 128)
            ++at;
    };
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        ++at;
    digits();
    if (at < text.size() && text[at] == u'.') {
        ++at;
        digits();
    }
    if (at < text.size() && (text[at] == u'E' || text[at] == u'e')) {
        // at moves past the "e" only once a digit is found behind it: "1.5e3kg" gives "1.5e3", but
        // "2em" gives "2".
        qsizetype exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == u'-' || text[exponent] == u'+'))
            ++exponent;
        if (exponent < text.size() && text[exponent].isDigit()) {
            at = exponent;
            digits();
        }
    }
    return text.left(at);
}

} // namespace

bool neIsFormulaValue(const QString& value) { return value.contains(formulaMark) && value.contains(compiledMark); }

QString neFormulaText(const QString& value)
{
    if (neIsFormulaValue(value)) {
        const qsizetype end = value.indexOf(compiledMark);
        // Counts on the formula mark standing at the very start: with "a+b" after it, "*opt:" is
        // at 10, and 3 characters are taken from 7.
        return end > formulaTextStart ? value.mid(formulaTextStart, end - formulaTextStart) : QString();
    }
    return cstr(val(leadingNumber(value)));
}

bool neIsFileValue(const QString& value)
{
    return value.contains(QLatin1String("file_addedfrom")) && ParGetNum(value, QStringLiteral("file_id")) > 0;
}

QString neFileTimeText(const FileTimeParts& time)
{
    const auto two = [](int16_t part) { return QStringLiteral("%1").arg(part, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(time.Year, 4, 10, QLatin1Char('0'))
        .arg(two(time.Month), two(time.Day), two(time.Hour), two(time.Minute), two(time.Second));
}

QString neMakeFileValue(const QString& path, int32_t elementId)
{
    QString value;
    ParSet(value, QStringLiteral("file_id"), QString::number(elementId));
    ParSet(value, QStringLiteral("file_addedfrom"), path);
    // A path that is no existing file still gives a value, only without file_modified.
    if (QFileInfo(path).isFile()) {
        FileTimeParts written;
        winGetFileTimeParts(path, written);
        ParSet(value, QStringLiteral("file_modified"), neFileTimeText(written));
    }
    return value;
}

// The literal is in two parts because A and C are hex digits and would otherwise be read into the
// \x08 escape.
bool neIsActionScript(const QString& text) { return text.size() > 5 && text.startsWith(QLatin1String("\x08" "ACT")); }

} // namespace korva
