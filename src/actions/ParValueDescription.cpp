#include "actions/ParValueDescription.h"

#include "actions/ActionLine.h"
#include "actions/Timers.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "query/SavedQueryRecords.h"
#include "shell/FormFieldLists.h"
#include "shell/LanguageTexts.h"
#include "shell/UserFunctionIndex.h"
#include "store/DbHead.h"
#include "store/FolderRecordList.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordSort.h"
#include "store/ValueType.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

int32_t numberOf(const QString& value) { return repRoundToLong(mathSafeVal(value, false)); }

const FormDef* formOf(int32_t formId)
{
    const int16_t index = frFormIndex(formId);
    return index < 0 ? nullptr : &formAt(index);
}

// A field pair: the field id, a blank, the form id.
QString describeFieldPair(const QString& value)
{
    const qsizetype blank = value.indexOf(u' ');
    if (blank < 0)
        return {};
    const FormDef* form = formOf(numberOf(value.section(u' ', 1, 1)));
    if (!form)
        return {};
    const int32_t fieldId = numberOf(value.left(blank));
    const auto count = std::min<size_t>(size_t(std::max<int16_t>(form->ElementCount, 0)), form->Elements.size());
    for (size_t i = 0; i < count; ++i) {
        if (form->Elements[i].Id == fieldId)
            return form->Name + QStringLiteral(": ") + form->Elements[i].Name;
    }
    return {};
}

// A formula stored as its character codes joined by ":".
QString fromCharCodes(const QString& codes)
{
    QString text;
    for (const QString& code : codes.split(u':', Qt::SkipEmptyParts))
        text += QChar(char16_t(code.toUInt()));
    return text;
}

// The number after the marker (" F ", " Q ") of a record-set text; 0 without the marker.
int32_t recordSetNumber(const QString& value, const QString& marker)
{
    const qsizetype at = value.indexOf(marker);
    return at < 0 ? 0 : numberOf(value.mid(at + marker.size()).section(u' ', 0, 0));
}

// A record-set text in words: its kind, with the folder, saved query or variable it names.
QString describeRecordSet(const QString& value)
{
    const auto kind = int16_t(std::floor(mathSafeVal(value.left(2), false)));
    switch (kind) {
    case 5:
        return txGetText(473, 0) + QStringLiteral(": ") + pvMakeVarRef(value.mid(4).trimmed());
    case 9: {
        const int32_t folderId = recordSetNumber(value, QStringLiteral(" F "));
        return glFillPlaceholder(txGetText(473, 1), neIsFolder(folderId) ? folderNameOfId(folderId) : QStringLiteral("???"));
    }
    case 10: {
        const int32_t index = qeFindSavedQuery(recordSetNumber(value, QStringLiteral(" Q ")));
        return glFillPlaceholder(txGetText(473, 2), index < 0 ? QStringLiteral("???") : gSavedQueries[size_t(index)].Name);
    }
    default:
        return kind >= 0 && kind <= 10 ? txGetText(3990, kind) : QString();
    }
}

// The sorted fields by name, joined by ", ", each descending one followed by " desc"; fields the
// form no longer has are left out.
QString describeSortText(const QString& value)
{
    const SortSpec sort = neParseSortSpec(value);
    const FormDef* form = formOf(sort.FormId);
    QStringList names;
    for (int16_t k = 0; k < sort.KeyCount; ++k) {
        // -2 stands for the form's main field.
        const int32_t id = sort.FieldIds[size_t(k)] == -2 && form ? form->MainFieldId : sort.FieldIds[size_t(k)];
        QString name;
        if (id < 0) {
            name = glSpecialElName(id);
        } else if (form) {
            const int16_t element = frElementIndex(id, *form);
            if (element >= 0)
                name = form->Elements[size_t(element)].Name;
        }
        if (!name.isEmpty())
            names << (sort.Descending[size_t(k)] ? name + QStringLiteral(" desc") : name);
    }
    return names.isEmpty() ? txGetText(1312, 0) : names.join(QStringLiteral(", "));
}

} // namespace

QString pvDescribeParValue(int16_t type, const QString& value)
{
    switch (type) {
    case 1: case 110: case 111: case 112: case 115: case 117: case 118: case 135:
    case 160: case 161: case 162:
        return value;
    case 130:
        return describeSortText(value);
    case 120: case 125: case 126:
        return describeRecordSet(value);
    case 95: {
        const qsizetype colon = value.indexOf(u':');
        return colon < 0 ? QString() : value.mid(colon + 1);
    }
    case 101: {
        if (value.startsWith(QLatin1String("vari")))
            return pvMakeVarRef(value.mid(4));
        const int32_t folderId = numberOf(value);
        return neIsFolder(folderId) ? folderNameOfId(folderId) : QStringLiteral("???");
    }
    case 103: {
        const FormDef* form = formOf(numberOf(value));
        return form ? form->Name : QString();
    }
    case 108: case 113: case 114: case 121: case 123: case 132: case 133: case 143: case 177:
        return describeFieldPair(value);
    case 104: case 141:
        return QStringLiteral("???");
    case 109: case 119:
        return fromCharCodes(value);
    case 116: case 200:
        return value.mid(5);
    case 122: case 124:
        return QStringLiteral("Custom...");
    case 131:
        return value.isEmpty() ? QStringLiteral("Default") : QStringLiteral("Custom...");
    case 150:
        return pvMakeVarRef(value);
    case 152: {
        const int32_t at = suUserFunctionIndex(numberOf(value));
        return at < 0 ? QStringLiteral("???") : gUserFuncs[size_t(at)].Name;
    }
    case 165:
        return QStringLiteral("?");
    case 170: {
        const qsizetype end = value.indexOf(QLatin1String("\r\n"));
        return end < 0 ? QStringLiteral("???") : value.left(end);
    }
    default:
        return {};
    }
}

} // namespace korva
