/*
 * Finds the call around a text position, splits it into arguments and works out what each argument
 * refers to, so that it can be described or checked. analyseFormulaCall builds the FormulaCall
 * from the text and the function catalogue; the other functions take that result with an argument
 * index and resolve names against the database. formulaArgValue and formulaFieldFormOfArg call
 * each other, because a field name needs its form and another argument may give that form. This
 * ends because form and record arguments resolve without a field's form, and the first argument of
 * a link call uses the formula's own form directly.
 */
#include "formula/FormulaCallAnalysis.h"

#include "common/NumberChecks.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "formula/FormulaChars.h"
#include "formula/FormulaState.h"
#include "formula/MathCatalogue.h"
#include "formula/SavedQueryLookups.h"
#include "formula/TextKeys.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderRecordList.h"
#include "store/FormFields.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/RecordViewLink.h"
#include "store/ValueType.h"

namespace korva {

namespace {

// Compares without regard to case and returns the first match in code order; unused catalogue
// entries have empty names and are passed over.
int16_t catalogueCode(const QString& name)
{
    const QString lower = name.toLower();
    for (int code = funcCodeFirst; code <= funcCodeLast; ++code) {
        const QString& entry = gFormulaState.mathFuncs[size_t(code - funcCodeFirst)].Name;
        if (!entry.isEmpty() && entry.toLower() == lower)
            return int16_t(code);
    }
    return -1;
}

// Takes off the outer two characters without looking at them, then the blanks inside: "| Net price
// |" gives "Net price".
QString barName(const QString& argument)
{
    const QString t = argument.trimmed();
    return t.mid(1, t.size() - 2).trimmed();
}

// The name written before the "(" at open: blanks between them are allowed and digits right
// before the bracket are no part of it. False when no name stands there.
bool callNameBefore(const QString& text, int32_t open, int32_t& nameStart, int32_t& nameEnd)
{
    // For "sum12 (" the blank is passed first, then the digits 2 and 1, which leaves "sum". For
    // "12(" nothing remains and the bracket counts as a mere grouping.
    nameEnd = open;
    while (nameEnd > 0 && mathIsBlankChar(text.mid(nameEnd - 1, 1)))
        --nameEnd;
    while (nameEnd > 0 && isFormulaDigit(text[nameEnd - 1]))
        --nameEnd;
    nameStart = nameEnd;
    while (nameStart > 0 && text[nameStart - 1].isLetterOrNumber())
        --nameStart;
    return nameStart < nameEnd;
}

// The clamp has to come before the cast, because casting a double outside the integer's range is
// undefined.
int32_t idOf(const QString& value) { return static_cast<int32_t>(mathClampLong(mathSafeVal(value, false))); }

} // namespace

// Scans left from the position to find the opening bracket, then right from that bracket to split
// the arguments. With "sum(a,(b" and position 8, the bracket before b has no name, so the call is
// "sum" with the arguments "a" and "(b", and ArgINow is 1. Without an enclosing call the default
// FormulaCall comes back.
FormulaCall analyseFormulaCall(const QString& text, int32_t position)
{
    FormulaCall call;
    position = std::clamp<int32_t>(position, 0, int32_t(text.size()));
    int depth = 0;
    // A position between two bars starts the scan inside a name.
    bool inBars = text.left(position).count(u'|') % 2 == 1;
    int32_t open = -1;
    int32_t nameStart = 0;
    int32_t nameEnd = 0;
    // Leftwards to the named "(" that is still open at the position: a bracket without a name
    // before it only groups, and the call is the one around it.
    for (int32_t i = position - 1; i >= 0 && open < 0; --i) {
        const QChar c = text[i];
        if (c == u'|')
            inBars = !inBars;
        else if (inBars)
            continue;
        else if (c == u')' || c == u']')
            ++depth;
        else if (c == u'(' || c == u'[') {
            // Going left, a closing bracket raises the depth and its opening partner lowers it
            // again, so calls already finished before the position are passed over.
            if (depth > 0)
                --depth;
            else if (c == u'(' && callNameBefore(text, i, nameStart, nameEnd))
                open = i;
        }
    }
    if (open < 0)
        return call;
    call.OpenPos = open;
    call.CallName = text.mid(nameStart, nameEnd - nameStart);
    call.CallCode = catalogueCode(call.CallName);
    // Rightwards, splitting at the commas of this call.
    depth = 0;
    inBars = false;
    // Also moved on after each comma, so addArg must run before it changes.
    int32_t argStart = open + 1;
    // Only the first arguments are kept and counted: a count that ran on would wrap on a long
    // text and index past the slots.
    const auto addArg = [&](int32_t end) {
        if (call.ArgCount >= callAnalysisArgs)
            return;
        // Start and length refer to the text as written, line breaks included, so ArgLen can
        // exceed the length of ArgText.
        call.ArgStart[size_t(call.ArgCount)] = argStart;
        call.ArgLen[size_t(call.ArgCount)] = end - argStart;
        call.ArgText[size_t(call.ArgCount)] = text.mid(argStart, end - argStart).remove(u'\r').remove(u'\n');
        // Both ends count as inside: a position directly before the comma belongs to the argument
        // on its left, the one directly after it to the next. Beyond the last kept argument
        // ArgINow stays -1.
        if (position >= argStart && position <= end)
            call.ArgINow = call.ArgCount;
        ++call.ArgCount;
    };
    int32_t i = open + 1;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'|')
            inBars = !inBars;
        else if (inBars)
            continue;
        else if (c == u'(' || c == u'[')
            ++depth;
        else if ((c == u')' || c == u']') && depth > 0)
            --depth;
        else if (c == u')')
            break;
        else if (c == u',' && depth == 0) {
            addArg(i);
            argStart = i + 1;
        }
    }
    // Empty brackets hold one empty argument.
    addArg(i);
    return call;
}

int formulaArgKind(const FormulaCall& call, int k)
{
    // Kinds are looked up for the first six arguments only, although ten are kept; later ones and
    // those of unknown functions count as plain expressions.
    if (k < 0 || k >= 6 || !mathIsFuncCode(call.CallCode))
        return 0;
    return formulaFunctionDef(call.CallCode).ArgKinds[size_t(k)];
}

QString formulaArgValue(const FormulaCall& call, int k, int16_t formIndex)
{
    if (k < 0 || k >= call.ArgCount)
        return {};
    const QString& text = call.ArgText[size_t(k)];
    // Without bars the text is never looked up as a name, whatever the argument's kind.
    if (!mathIsBarQuoted(text))
        return text.trimmed();
    const QString name = barName(text);
    switch (formulaArgKind(call, k)) {
    case ArgForm:
        return QString::number(formIdByName(name));
    case ArgField: {
        const int32_t id = suFieldIdByName(formulaFieldFormOfArg(call, k, formIndex), name);
        return QString::number(id);
    }
    case ArgChoice: {
        const QStringList choices = formulaFunctionDef(call.CallCode).Choices.split(u';');
        // The result is the 0-based position in the semicolon list: with the choices "a;b;c", |B|
        // gives "1".
        for (qsizetype i = 0; i < choices.size(); ++i)
            if (choices[i].compare(name, Qt::CaseInsensitive) == 0)
                return QString::number(i);
        return QStringLiteral("-1");
    }
    case ArgQuery:
        return QString::number(savedQueryIdByName(name));
    case ArgVariable:
        return mathTextDigest13(name);
    default:
        return text;
    }
}

int16_t formulaFieldFormOfArg(const FormulaCall& call, int k, int16_t formIndex)
{
    if (call.CallCode == mathLinkAggFuncCode || call.CallCode == mathLinkCountFuncCode) {
        if (k == 0)
            return formIndex;
        if (k != 1 || formIndex < 0)
            return -1;
        const int32_t linkField = idOf(formulaArgValue(call, 0, formIndex));
        int16_t kind = 0;
        QString params;
        if (!elementKindAndParams(formIdAt(formIndex), linkField, kind, params))
            return formIndex;
        return frFormIndex(ParGetNum(params, QStringLiteral("rel_rectype")));
    }
    // This loop has its own k, so the position of the field argument plays no part here; the first
    // form or record argument in written order decides.
    for (int k = 0; k < call.ArgCount; ++k) {
        const int kind = formulaArgKind(call, k);
        if (kind == ArgForm)
            return frFormIndex(idOf(formulaArgValue(call, k, formIndex)));
        if (kind == ArgRecord) {
            const int32_t recordId = idOf(formulaArgValue(call, k, formIndex));
            RecordData record;
            // An unreadable record gives no form at all rather than the formula's own, so field
            // names are not resolved against an unrelated form.
            if (!neRecordVisible(recordId) || !neLoadQeRec(recordId, record, false, false))
                return -1;
            return frFormIndex(record.FormId);
        }
    }
    return formIndex;
}

const QStringList& formulaMonthNames()
{
    static const QStringList names{QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
        QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"),
        QStringLiteral("Aug"), QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"),
        QStringLiteral("Dec")};
    return names;
}

QString formulaArgDescription(const FormulaCall& call, int k, int16_t formIndex)
{
    const QString t = k >= 0 && k < call.ArgCount ? call.ArgText[size_t(k)].trimmed() : QString();
    const QString unknown = QStringLiteral("? ") + t;
    // Expressions stop here, as they have no fixed value to look up. An empty argument goes on, so
    // that kinds without a description return an empty text for it.
    if (!mathIsBarQuoted(t) && !t.isEmpty() && !mathIsNumberText(t, false))
        return unknown;
    const int32_t id = idOf(formulaArgValue(call, k, formIndex));
    QString described;
    switch (formulaArgKind(call, k)) {
    case ArgForm:
        if (neFormExists(id))
            described = formNameOfId(id);
        break;
    case ArgField: {
        const int16_t form = formulaFieldFormOfArg(call, k, formIndex);
        if (form >= 0 && neFormHasElement(formIdAt(form), id))
            described = frElementName(id, formIdAt(form));
        break;
    }
    case ArgFolder:
        if (neIsFolder(id))
            described = folderNameOfId(id);
        break;
    case ArgRecord:
        if (neRecordVisible(id))
            described = recordViewLink().recordTitleById(id);
        break;
    case ArgMonth:
        if (id >= 1 && id <= 12)
            described = formulaMonthNames()[id - 1];
        break;
    case ArgChoice:
        if (id >= 0)
            described = barName(t);
        break;
    case ArgQuery:
        // The index is tested before it is used on the saved queries, so an unknown id falls
        // through to the "? " text.
        if (const int32_t index = qeFindSavedQuery(id); id >= 0 && index >= 0)
            described = gDatabase.head.SavedQueries[size_t(index)].Name;
        break;
    default:
        return {};
    }
    return described.isEmpty() ? unknown : described;
}

// Handles expressions and empty arguments first, by kind alone, then resolves names and numbers to
// an id and tests that it exists.
bool formulaArgAcceptable(const FormulaCall& call, int k, int16_t formIndex)
{
    const int kind = formulaArgKind(call, k);
    const QString t = k >= 0 && k < call.ArgCount ? call.ArgText[size_t(k)].trimmed() : QString();
    const bool named = mathIsBarQuoted(t);
    // Folder and month arguments do accept an expression here; their value is checked only when it
    // is a number or a name.
    if (!named && (t.isEmpty() || !mathIsNumberText(t, false)))
        return kind != ArgForm && kind != ArgField && kind != ArgRecord && kind != ArgChoice && kind != ArgQuery;
    const QString value = formulaArgValue(call, k, formIndex);
    const int32_t id = idOf(value);
    switch (kind) {
    case ArgForm:
        return neFormExists(id);
    case ArgField: {
        const int16_t form = formulaFieldFormOfArg(call, k, formIndex);
        return form >= 0 && neFormHasElement(formIdAt(form), id);
    }
    case ArgFolder:
        return neIsFolder(id);
    case ArgRecord:
        return neRecordVisible(id);
    case ArgMonth:
        return id >= 1 && id <= 12;
    case ArgChoice:
        // Three choices allow 0 to 2; a name that matches none has become -1 and is refused.
        return id >= 0 && id < formulaFunctionDef(call.CallCode).Choices.split(u';').size();
    case ArgQuery:
        return named ? savedQueryIdByName(barName(t)) >= 0 : neSavedQueryExists(id);
    default:
        return true;
    }
}

} // namespace korva
