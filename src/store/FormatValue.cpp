/*
 * Turns a value into its output text by running it through a format string, a chain of steps
 * separated by "^". The steps run left to right, each taking the text the one before it returned,
 * so their order matters. A step starts with a four-letter kind that picks a formatter here or a
 * call elsewhere, and the rest is its argument. No state is kept here between calls. A separate
 * pair of replacements hides the characters that have a meaning in formats and restores them.
 */
#include "store/FormatValue.h"

#include "base/EditionHooks.h"
#include "common/DateRead.h"
#include "common/TextHelpers.h"
#include "common/VarFormat.h"
#include "store/DateTimeText.h"
#include "store/FormFields.h"
#include "store/IdList.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/ScriptLink.h"
#include "store/TextFormatOps.h"
#include "store/TextTruth.h"
#include "store/ValueType.h"

#include <QDate>
#include <QLocale>
#include <QRandomGenerator>

#include <cmath>
#include <vector>

namespace korva {

namespace {

// Plain texts and their escapes, in the order the replacements run.
constexpr struct {
    const char16_t* plain;
    const char16_t* escaped;
} escapes[] = {{u";", u":':"}, {u"[", u":{:"}, {u"]", u":}:"}, {u"->", u":>:"}, {u"^", u":/\\:"}};

// Splits at single blanks, so two blanks in a row give an empty element that can be picked too.
// The random number is below 1: with three elements, 0.7 gives 2.1 and so index 2.
QString pickAtRandom(const QString& value)
{
    if (value.isEmpty())
        return {};
    const QStringList elements = value.split(u' ');
    const auto index = qsizetype(QRandomGenerator::global()->generateDouble() * double(elements.size()));
    return elements.at(std::min(index, elements.size() - 1));
}

QString formatDate(const QString& value, const QString& argument)
{
    const QString choice = trimBlanks(argument);
    if (choice.isEmpty()) {
        QString canonical;
        (void)ieNormalizeDate(value, canonical); // canonical is empty for a text that reads as no date: no valid date below
        const QDate date = QDate::fromString(canonical, QStringLiteral("yyyy-MM-dd"));
        // Days are counted from 1899-12-30, so 1900-01-01 becomes 2.
        return date.isValid() ? varFormatDate(double(QDate(1899, 12, 30).daysTo(date)), QStringLiteral("Short Date"))
                              : QString();
    }
    if (choice == u"numb") {
        const auto serial = readDateTime(value);
        // The floor drops the time of day and also rounds down before day zero: -1.25 gives -2.
        return serial ? QString::number(int64_t(std::floor(*serial))) : QStringLiteral("0");
    }
    return glNullsToCommas(varFormat(value, argument));
}

QString formatTime(const QString& value, const QString& argument)
{
    QString canonical;
    if (!ieNormalizeTime(value, canonical))
        canonical.clear();
    return glNullsToCommas(varFormat(canonical, argument));
}

// With "yes/no" a true value gives "yes" and a false one "no". Only the first slash separates, and
// without one a false value gives an empty text.
QString formatBool(const QString& value, const QString& argument)
{
    const qsizetype slash = argument.indexOf(u'/');
    const bool truth = neIsTrueText(value);
    if (slash < 0)
        return truth ? argument : QString();
    return truth ? argument.left(slash) : argument.mid(slash + 1);
}

// The pattern alternates literal text and field names: even pieces are literals, odd ones names.
// "|Name|, " splits into "", "Name" and ", ", so two records A and B give "A, B, " and, after the
// final cut, "A, B".
QString formatRecordList(const QString& value, QString pattern)
{
    // Must go before the split, or NO_LAST would be taken for a field name.
    glReplaceNoCase(pattern, QStringLiteral("|NO_LAST|"), QString(), false);
    if (!pattern.contains(u'|'))
        return {};
    const QStringList pieces = pattern.split(u'|');
    const qsizetype m = pieces.size() - 1;
    // Names need a bar on both sides, so an odd number of bars cannot be paired; the message
    // becomes the result.
    if (m % 2 != 0)
        return QStringLiteral("Error in format string. Incorrect number of |");
    const qsizetype n = m / 2;

    std::vector<int32_t> ids;
    int32_t count = 0;
    pvParseIdList(value, ids, count, QStringLiteral(" "));

    QString result;
    std::vector<int32_t> fieldIds;
    bool resolved = false;
    for (const int32_t id : ids) {
        if (!neRecordVisible(id))
            continue;
        RecordData record;
        if (!neLoadQeRec(id, record, false, false))
            continue;
        // Field names are looked up once, in the form of the first record that loads, and the ids
        // then serve all later records.
        if (!resolved) {
            const int16_t formIndex = frFormIndex(record.FormId);
            for (qsizetype k = 1; k <= n; ++k) {
                const QString& name = pieces.at(2 * k - 1);
                fieldIds.push_back(name == u"_id" ? -7 : suFieldIdByName(formIndex, name));
            }
            resolved = true;
        }
        result += pieces.at(0);
        for (qsizetype k = 1; k <= n; ++k)
            result += qeFieldText(record, fieldIds[size_t(k - 1)], false, false, QString()) + pieces.at(2 * k);
    }
    // Skipped records add nothing, so the text always ends with the last piece unless it is empty,
    // and chopping an empty text is harmless.
    result.chop(pieces.at(2 * n).size());
    return result;
}

QString formatStep(const QString& value, const QString& stepText)
{
    QString step = stepText;
    while (step.startsWith(u' '))
        step.remove(0, 1);
    if (step.isEmpty())
        return value;
    step.replace(QStringLiteral("[BR]"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
    const QString kind = step.left(4);
    // The character after the kind is skipped whatever it is: "bool yes/no" leaves "yes/no".
    const QString argument = step.mid(5);
    if (kind == u"rrec")
        return pickAtRandom(value);
    if (kind == u"spfr")
        return akGetEditionValue(step + value);
    if (kind == u"main")
        return glNullsToCommas(varFormat(value, argument));
    if (kind == u"time")
        return formatTime(value, argument);
    if (kind == u"date")
        return formatDate(value, argument);
    if (kind == u"text")
        return formatTextOps(value, argument);
    if (kind == u"rset")
        return formatRecordList(value, argument);
    if (kind == u"bool")
        return formatBool(value, argument);
    if (kind == u"math")
        return scriptLink().numberMaskText(value, argument);
    // An unknown kind leaves the value unchanged, and kinds are matched case-sensitively.
    return value;
}

} // namespace

QString pvFormatValue(const QString& value, const QString& format)
{
    if (format.isEmpty())
        return value; // the usual element without a format: nothing to split or apply
    QString result = value;
    for (const QString& step : format.split(u'^'))
        result = formatStep(result, step);
    return result;
}

void pvEscapeFormat(QString& text, bool escape)
{
    // No escaped form contains one of the plain texts, so a later replacement cannot damage an
    // earlier one's output.
    for (const auto& e : escapes) {
        if (escape)
            glReplaceNoCase(text, QString::fromUtf16(e.plain), QString::fromUtf16(e.escaped), false);
        else
            glReplaceNoCase(text, QString::fromUtf16(e.escaped), QString::fromUtf16(e.plain), false);
    }
    // This works in one direction only: escaping leaves tabs as they are.
    if (!escape)
        glReplaceNoCase(text, QStringLiteral(":>>:"), QStringLiteral("\t"), false);
}

} // namespace korva
