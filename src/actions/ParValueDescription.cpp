/*
 * Turns a typed parameter value into the words shown for it. pvDescribeParValue sends field kinds
 * to describeFieldPair and picks by type code for the rest: the value is shown as it is, cut to a
 * part, or read as an id whose object is looked up by name. Compound texts such as record sets,
 * sorts and rule sets are first taken apart by a helper of their own. Names come from the database
 * held in gDatabase and gDbHead.
 */
#include "actions/ParValueDescription.h"

#include "actions/FieldPairs.h"
#include "actions/FileSetDescription.h"
#include "actions/ImExPresets.h"
#include "actions/RecordTitle.h"
#include "actions/SpecialFields.h"
#include "actions/UserFunctionIndex.h"
#include "base/CharCodes.h"
#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "query/RecordSets.h"
#include "query/RuleText.h"
#include "query/SavedQueryRecords.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderRecordList.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/Parsers.h"
#include "store/RecordSort.h"
#include "store/ReportModel.h"
#include "store/RuleSets.h"
#include "store/TableStyleList.h"
#include "store/TextOutputRefs.h"
#include "store/Timers.h"
#include "store/TypedValues.h"
#include "store/ValueType.h"

#include <QStringList>

#include <algorithm>

namespace korva {

namespace {

constexpr int16_t filePathParType = 112;
constexpr int16_t tableColumnParType = 177;

int32_t idOfValue(const QString& value)
{
    return repRoundToLong(mathSafeVal(value, false));
}

// "Form: Element" for an element of an existing form; "" otherwise.
QString fieldOfFormWords(int32_t formId, int32_t fieldId)
{
    // This check must come first: the index from frFormIndex goes into formAt without a test of
    // its own.
    if (!neFormHasElement(formId, fieldId))
        return {};
    const FormDef& form = formAt(frFormIndex(formId));
    return form.Name + QStringLiteral(": ") + frGetElement(fieldId, form).Name;
}

// A field pair: the field id, a blank, the form id.
QString describeFieldPair(const QString& value)
{
    // In "12 5" the field is 12 and the form 5, the reverse of the argument order of
    // fieldOfFormWords. Without a blank there is no form id and the result is ""; a third word is
    // ignored.
    const qsizetype blank = value.indexOf(u' ');
    if (blank < 0)
        return {};
    return fieldOfFormWords(idOfValue(value.section(u' ', 1, 1)), idOfValue(value.left(blank)));
}

int32_t recordSetNumber(const QString& value, const QString& marker)
{
    return idOfValue(recordSetPart(value, marker, true));
}

// REL_FORM and REL_FIELD name the relation field. If the form lacks it, the text is 3990 with
// index 8, the one the default branch of describeRecordSet would pick for kind 8, so the value
// still gets words.
QString relatedRecordsWords(const QString& value)
{
    const int32_t formId = idOfValue(recordSetPart(value, QStringLiteral("REL_FORM"), false));
    const int32_t fieldId = idOfValue(recordSetPart(value, QStringLiteral("REL_FIELD"), false));
    if (!neFormHasElement(formId, fieldId))
        return txGetText(3990, 8);
    QString words = fieldOfFormWords(formId, fieldId);
    if (recordSetPart(value, QStringLiteral("REL_RECS"), true) == QLatin1String("sel"))
        words += QStringLiteral(" (") + txGetText(3035, 3) + u')';
    return words;
}

// A record-set text in words: its kind, with the variable, relation field, folder or saved
// query it names.
QString describeRecordSet(const QString& value)
{
    const int32_t kind = recordSetTextKind(value);
    switch (kind) {
    case 5:
        // The first four characters come before the variable and are dropped.
        return txGetText(473, 0) + QStringLiteral(": ") + pvMakeVarRef(value.mid(4).trimmed());
    case 8:
        return relatedRecordsWords(value);
    case 9: {
        const int32_t folderId = recordSetNumber(value, QStringLiteral(" F "));
        return glFillPlaceholder(
            txGetText(473, 1), neIsFolder(folderId) ? folderNameOfId(folderId) : QStringLiteral("???"));
    }
    case 10: {
        const int32_t index = qeFindSavedQuery(recordSetNumber(value, QStringLiteral(" Q ")));
        return glFillPlaceholder(txGetText(473, 2),
            index < 0 ? QStringLiteral("???") : gDatabase.head.SavedQueries[size_t(index)].Name);
    }
    default:
        // The kind is itself the index of its text, so it is held to 0 to 10; a kind outside that
        // range gives "".
        return kind >= 0 && kind <= 10 ? txGetText(3990, int16_t(kind)) : QString();
    }
}

// The sorted fields by name, each descending one followed by " desc". Fields the record type
// no longer has are left out; the comma goes before every field but the sort text's first.
QString describeSortText(const QString& value)
{
    const SortSpec sort = neParseSortSpec(value);
    const int16_t formIndex = frFormIndex(sort.FormId);
    QString words;
    if (formIndex >= 0) {
        const FormDef& form = formAt(formIndex);
        for (int16_t k = 0; k < sort.KeyCount; ++k) {
            // -2 stands for the form's main field, other negative ids for the system fields.
            const int32_t id = sort.FieldIds[size_t(k)] == -2 ? form.MainFieldId : sort.FieldIds[size_t(k)];
            const QString name = id < 0         ? glSpecialElName(id)
                : frElementIndex(id, form) >= 0 ? frGetElement(id, form).Name
                                                : QString();
            if (name.isEmpty())
                continue;
            if (k > 0)
                words += QStringLiteral(", ");
            words += name;
            if (sort.Descending[size_t(k)])
                words += QStringLiteral(" desc");
        }
    }
    // No words are left when the record type is gone, there are no keys or every field was
    // skipped; text 1312 then stands in for them.
    return words.isEmpty() ? txGetText(1312, 0) : words;
}

// One entry per line. pvDescribeFileSet rewrites the split fields in place, and the first field
// then holds the words; empty lines add nothing, so an empty value gives "".
QString describeFileSet(const QString& value)
{
    QStringList words;
    for (const QString& entry : value.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        FileSetFields fields = fileSetFields(entry);
        pvDescribeFileSet(fields);
        words << fields[0];
    }
    return words.join(QStringLiteral("; "));
}

void cutTrailingBlanks(QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    text.truncate(end);
}

// The rule set as its rules in words, with their brackets and "and"/"or"; type 161 puts the
// record type's name in front, type 162 gives "" for a set without conditions.
QString describeRuleSet(int16_t type, const QString& value)
{
    if (value.isEmpty())
        return {};
    RuleSet set;
    if (!frRuleSetFromText(set, value, false))
        return txGetText(6873, 1);
    // Both the opening "And (" and the closing bracket hang on this flag, so a missing record type
    // drops the name and the pair of brackets together.
    const bool withForm = type == 161 && neFormExists(set.FormId);
    QString text = withForm ? formNameOfId(set.FormId) + QStringLiteral(" And (") : QString();
    // The smaller of the stored count and the list's size bounds the loop. Rule 0 never has its
    // words printed, so last below 1 means a set without conditions.
    const int32_t last = std::min<int32_t>(set.RuleCount, int32_t(set.Rules.size())) - 1;
    if (last < 1) {
        text = text.trimmed() + txGetText(2600, 2);
    } else {
        // From rule 1 on, each pass writes the rule's words, its closing brackets, its "and"/"or"
        // and then its opening brackets, which stand before the next rule. With three entries last
        // is 2: rule 0 gives at most closing brackets, rule 1 is joined to rule 2 by its own
        // "isor", and rule 2, being last, gets no joining word.
        for (int32_t i = 0; i <= last; ++i) {
            const Rule& rule = set.Rules[size_t(i)];
            if (i > 0)
                text += qeRuleText(set.FormId, rule) + u' ';
            cutTrailingBlanks(text);
            text += qeRuleIndentText(0, qeRuleBrackets(rule, QStringLiteral("br_c")), QStringLiteral(")"));
            if (i != last && i > 0)
                text += u' ' + txGetText(2600, ParGetNum(rule.Params, QStringLiteral("isor")) == 1 ? 1 : 0);
            if (i > 0) {
                cutTrailingBlanks(text);
                // The blank added here parts the next rule's words from this one even when no
                // bracket follows; after the last rule the trim below removes it.
                text += u' ' + qeRuleIndentText(0, qeRuleBrackets(rule, QStringLiteral("br_o")), QStringLiteral("("));
            }
        }
    }
    text = text.trimmed();
    if (withForm)
        text += u')';
    // The set without conditions is recognised by its finished text, which works because type 162
    // never gets the record type's name in front.
    if (type == 162 && text == txGetText(2600, 2))
        return {};
    return text;
}

// A formula kept as character codes: the text of a stored formula value, or a plain formula text
// as it is (shown as a stored value it would read as its leading number only).
QString formulaOfCharCodes(const QString& codes)
{
    const QString text = suCharCodesToText(codes);
    return neIsFormulaValue(text) ? neFormulaText(text) : text;
}

QString describeTextOutput(const QString& value)
{
    if (!neTextOutValid(value))
        return {};
    const FormDef& form = formAt(neTextOutFormIndex(value));
    const int32_t index = neTextOutIndex(value);
    // A negative index turns into a huge size_t and fails the comparison, so it gives "" like one
    // past the end.
    return size_t(index) < form.TextOutputs.size() ? form.TextOutputs[size_t(index)].Name : QString();
}

QString describeTableStyle(int32_t styleId)
{
    // The cap keeps the search within the first headListSlots entries, whatever count the head
    // holds.
    const int32_t count = std::min<int32_t>(gDbHead.TableStyleCount, headListSlots);
    const int32_t index = tsFindStyleById(gDbHead.TableStyles.data(), count, styleId);
    return index < 0 ? QStringLiteral("???")
                     : ParGet(gDbHead.TableStyles[size_t(index)], QStringLiteral("ts_name"));
}

} // namespace

QString pvDescribeParValue(int16_t type, const QString& value)
{
    // Kind 112 is a file path here, whatever the field list makes of it.
    if (type != filePathParType && pvIsFieldParKind(type))
        return describeFieldPair(value);
    // Read for every remaining type, though only the cases that look up an object by id use it.
    const int32_t n = idOfValue(value);
    switch (type) {
    case 1:
    case 110:
    case 111:
    case 112:
    case 115:
    case 117:
    case 118:
    case 135:
        return value;
    case 95: {
        const qsizetype colon = value.indexOf(u':');
        // Keeps what follows the first colon: "7:a:b" gives "a:b".
        return colon < 0 ? QString() : value.mid(colon + 1);
    }
    case 101:
        // Two forms of value share this type: "vari" followed by a variable, or a folder id. The
        // prefix is tested before the number is used.
        if (value.startsWith(QLatin1String("vari")))
            return pvMakeVarRef(value.mid(4));
        return neIsFolder(n) ? folderNameOfId(n) : QStringLiteral("???");
    case 102:
        return frRecordTitleById(n);
    case 103:
        return formNameOfId(n);
    case 104: {
        const int32_t index = qeFindSavedQuery(n);
        return index < 0 ? QStringLiteral("???") : gDatabase.head.SavedQueries[size_t(index)].Name;
    }
    case 105:
        return describeTextOutput(value);
    case 106:
    case 107: {
        const int32_t index = ieImExPresetFind(n);
        return index < 0 ? QString() : ParGet(gDbHead.ImExPresets[size_t(index)], QStringLiteral("name"));
    }
    case tableColumnParType:
        return describeFieldPair(value);
    case 109:
    case 119:
        return formulaOfCharCodes(value);
    case 116:
    case 200:
        // The first five characters are left out; a value of five or fewer gives "".
        return value.mid(5);
    case 120:
    case 125:
    case 126:
        return describeRecordSet(value);
    case 122:
    case 124:
        return QStringLiteral("Custom...");
    case 130:
        return describeSortText(value);
    case 131:
        return value.isEmpty() ? QStringLiteral("Default") : QStringLiteral("Custom...");
    case 140: {
        const int32_t index = repStyleIndex(n, true);
        return index < 0 ? QString() : gDatabase.reportStyles[size_t(index)].Name;
    }
    case 141:
        return describeTableStyle(n);
    case 150:
        return pvMakeVarRef(value);
    case 152: {
        const int32_t index = suUserFunctionIndex(n);
        return index < 0 ? QStringLiteral("???") : gDatabase.userFuncs[size_t(index)].Name;
    }
    case 160:
        return describeFileSet(value);
    case 161:
    case 162:
        return describeRuleSet(type, value);
    case 165: {
        const int32_t index = ieParserFind(n);
        return index < 0 ? QStringLiteral("?")
                         : ParGet(gDatabase.head.Parsers[index], QStringLiteral("name"));
    }
    case 170: {
        const qsizetype end = value.indexOf(QLatin1String("\r\n"));
        return end < 0 ? QStringLiteral("???") : value.left(end);
    }
    default:
        return {};
    }
}

} // namespace korva
