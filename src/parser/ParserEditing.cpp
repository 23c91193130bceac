/*
 * Turns the numbered entries of a parser string into the texts the editor shows, and a selection
 * or a box's text into a form that the parser string can hold. The functions keep no state: each
 * works from its arguments, and only the row text also looks up language texts and field names.
 * Lines are separated by CR LF throughout, and a boundary taken from the sample has that pair
 * written as [BR].
 */
#include "parser/ParserEditing.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "store/FormLookups.h"
#include "store/Parsers.h"

#include <QStringList>

#include <algorithm>

namespace korva {

namespace {

const QString editorCrLf = QStringLiteral("\r\n");

// The quotes make blanks at either end of a boundary visible in the row.
QString quotedBoundary(const QString& boundary) { return QLatin1Char('\'') + boundary + QLatin1Char('\''); }

// Where definition i's value goes: the record type's field, a variable, or " to ???".
QString rowDestination(const QString& parser, int32_t index, int32_t formId)
{
    QString destination;
    const int32_t fieldId = ParGetNum(parser, parserFieldKey("field_id", index));
    // A field is named only while new_rec is below 2 and the record type has that field, so an id
    // belonging to another record type is not shown as a destination.
    if (ParGetNum(parser, QStringLiteral("new_rec")) < 2 && neFormHasElement(formId, fieldId))
        destination = txGetText(2075, 2) + QStringLiteral(" [") + frElementName(fieldId, formId) + QLatin1Char(']');
    const QString variable = ParGet(parser, parserFieldKey("field_var", index));
    if (!trimBlanks(variable).isEmpty()) {
        if (!destination.isEmpty())
            destination += txGetText(2075, 3);
        destination += txGetText(2075, 4) + QStringLiteral(" [$") + variable + QLatin1Char(']');
    }
    return destination.isEmpty() ? QStringLiteral(" to ???") : destination;
}

QString crLfAsBr(QString text) { return text.replace(editorCrLf, QStringLiteral("[BR]")); }

} // namespace

QString parserFieldKey(const char* name, int32_t index) { return QLatin1String(name) + QString::number(index); }

QString parserFieldRowText(const QString& parser, int32_t index, int32_t formId, bool independent,
    const QString& testResults)
{
    const QString left = ParGet(parser, parserFieldKey("field_bl", index));
    const QString right = ParGet(parser, parserFieldKey("field_br", index));
    QString leftText;
    // Without a left boundary, definition 0 and every independent definition get the text for the
    // start of the text; a later dependent one gets a different text.
    if (!left.isEmpty())
        leftText = quotedBoundary(left);
    else
        leftText = independent || index == 0 ? txGetText(3797, 0) : txGetText(2077, 1);
    const QString rightText = right.isEmpty() ? txGetText(3797, 1) : quotedBoundary(right);
    return txGetText(2075, 0) + QLatin1Char(' ') + leftText + QLatin1Char(' ') + txGetText(2075, 1) + QLatin1Char(' ')
        + rightText + QLatin1Char(' ') + rowDestination(parser, index, formId) + editorCrLf + txGetText(2064, 2)
        + QLatin1Char(' ') + ParGet(testResults, QString::number(index));
}

SelectionBoundaries parserSelectionBoundaries(const QString& sample, int32_t start, int32_t length)
{
    start = std::clamp(start, 0, int32_t(sample.size()));
    // The end is held between start and the sample's size, so a negative length gives an empty
    // selection. In a sample of 5 characters, start 8 becomes 5 and the right boundary is empty.
    const int32_t end = std::clamp(start + std::max(0, length), start, int32_t(sample.size()));
    // Near the beginning fewer than 10 characters are left: start 4 gives the 4 characters from 0
    // on.
    const int32_t beforeStart = std::max(0, start - 10);
    QString before = sample.mid(beforeStart, start - beforeStart);
    QString after = sample.mid(end, 10);
    // The 2 steps over the CR LF, which is then put back in front. From "x", a line break and
    // "Total: " the boundary becomes "[BR]Total:".
    if (const qsizetype at = before.indexOf(editorCrLf); at >= 0)
        before = editorCrLf + trimBlanks(before.mid(at + 2));
    if (const qsizetype at = after.indexOf(editorCrLf); at >= 0)
        after = trimBlanks(after.left(at)) + editorCrLf;
    // The breaks are rewritten last, because the searches above need the real CR LF.
    return { crLfAsBr(before), crLfAsBr(after) };
}

QString RemoveEmptyLines(const QString& text)
{
    const QStringList lines = QString(text + QLatin1Char(' ')).split(editorCrLf);
    QStringList kept;
    for (const QString& line : lines)
        if (!trimBlanks(line).isEmpty())
            kept.append(line);
    // Joining puts breaks only between the kept lines, so a break at the end of the text is lost.
    return kept.join(editorCrLf);
}

bool parserKeywordListed(const QString& boxText, const QString& keyword)
{
    // Line breaks around both texts make the search match whole lines only: "order" is not found
    // in a box that holds just "orders". The comparison is case-sensitive.
    return QString(editorCrLf + trimBlanks(boxText) + editorCrLf).contains(QString(editorCrLf + keyword + editorCrLf));
}

QString parserFieldVariables(const QString& parser)
{
    QStringList names;
    const int32_t count = parserFieldCount(parser);
    for (int32_t i = 0; i < count; ++i) {
        const QString name = ParGet(parser, parserFieldKey("field_var", i));
        if (!name.isEmpty())
            names.append(name);
    }
    return names.join(QLatin1Char(' '));
}

} // namespace korva
