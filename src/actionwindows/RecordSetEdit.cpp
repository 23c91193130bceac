/*
 * Lets the user build a record-set text in up to two steps. editRecordSetValue first has the kind
 * picked from a list narrowed by the parameter kind, then hands over to the chooser for that kind,
 * which asks for the folder, query, variable or relation field. The result starts with the number
 * of the kind, so a later edit can preselect it. Cancelling the first list keeps the old value,
 * while leaving a second dialog without an answer gives "".
 */
#include "actionwindows/RecordSetEdit.h"

#include "actions/PickerCancelMark.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/FieldPicker.h"
#include "dialogs/FolderPicker.h"
#include "dialogs/FormPick.h"
#include "dialogs/ListPicker.h"
#include "dialogs/QueryPicker.h"
#include "dialogs/SmallServices.h"
#include "forms/MainRecordShow.h"
#include "query/RecordSets.h"
#include "store/FolderRecordList.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/ValueType.h"

#include <QStringList>

#include <array>

namespace korva {

namespace {

// These four kinds need a further dialog. The numbers are also the first word of the stored text,
// as in "9 F 12", so changing one would make saved values mean something else.
enum RecordSetKind : int16_t { SetVariable = 5, SetRelated = 8, SetFolder = 9, SetQuery = 10 };

// The kinds in the order the list offers them.
constexpr std::array<int16_t, 11> recordSetKindOrder { 0, 1, 2, 3, 4, 6, 7, 5, 8, 9, 10 };

bool kindOffered(int16_t parKind, int16_t setKind)
{
    switch (parKind) {
    case 125:
        return setKind == SetVariable || setKind == SetFolder || setKind == SetQuery;
    case 126:
        return setKind == SetFolder || setKind == SetQuery;
    default:
        return true;
    }
}

// Reads back the id that the choosers below write, such as 12 from "9 F 12" with the marker " F ".
int32_t wholePart(const QString& value, const QString& marker)
{
    return repRoundToLong(mathSafeVal(recordSetPart(value, marker, true), false));
}

// The chosen kind of records; -1 when the list was cancelled.
int16_t chooseRecordSetKind(int16_t parKind, const QString& value, const QString& label)
{
    const int16_t textGroup = parKind == 120 ? 3990 : 3992;
    QStringList keys, captions, icons;
    int32_t count = 0;
    for (const int16_t kind : recordSetKindOrder) {
        if (!kindOffered(parKind, kind))
            continue;
        QString caption = txGetText(textGroup, kind);
        // The dots announce a second dialog; the test covers 5 and then 8, 9 and 10.
        if (kind == SetVariable || kind >= SetRelated)
            caption += QStringLiteral("...");
        suAddListItem(keys, captions, icons, count, QStringLiteral("ffff") + QString::number(kind), caption,
            QStringLiteral("dbnext"));
    }
    // Cleared first, so that a cancel left over from an earlier list is not taken for one of this
    // list.
    setListPickerCancelMark(QString());
    const QString current = QStringLiteral("ffff") + QString::number(recordSetTextKind(value));
    const QString chosen
        = suPickFromList(captions, keys, icons, int16_t(count), false, current, QString(), label);
    if (listPickerCancelled())
        return -1;
    return int16_t(suKeyNumber(chosen));
}

QString chooseFolderSet(const QString& value)
{
    bool acceptAny = false;
    const int32_t folderId
        = suPickFolder(wholePart(value, QStringLiteral(" F ")), QString(), acceptAny, false, true, QString());
    // An id that is no folder gives "", which replaces the old value instead of keeping it.
    return neIsFolder(folderId) ? QStringLiteral("9 F ") + QString::number(folderId) : QString();
}

QString chooseQuerySet(const QString& value)
{
    const int32_t queryId
        = suPickQuery(wholePart(value, QStringLiteral(" Q ")), QString(), QString(), -1, false);
    return queryId > 0 ? QStringLiteral("10 Q ") + QString::number(queryId) : QString();
}

QString chooseVariableSet()
{
    const QString name = suInputTextFormula(QString(), QString());
    return name.isEmpty() ? QString() : QStringLiteral("5 - ") + name;
}

// The records related through a relation field of a record type: all of them, or for a
// multi-relational grid only its selected rows when the user says so.
QString chooseRelatedSet()
{
    setListPickerCancelMark(QString());
    const int32_t formId = suPickForm(formIdAt(gCurFormIndex), QString(), QString());
    if (formId < 0 || listPickerCancelled())
        return {};
    const int32_t fieldId = suPickField(formId, 0, QString(), QString(), QStringLiteral("onlyrel"), -1);
    const QString mark = listPickerCancelMark();
    // Both cancel marks and a field that does not belong to the form end the choice with "".
    if (mark == QLatin1String("1") || mark == QLatin1String("2") || !neFormHasElement(formId, fieldId))
        return {};
    QString ending = QStringLiteral(" REL_RECSall");
    // Only a relation grid has rows to select, so the question is left out for other fields and
    // their text ends in "all".
    if (frGetElement(fieldId, formAt(frFormIndex(formId))).Kind == ElRelationGrid) {
        const int16_t answer = suAskTwoChoices(txGetText(3035, 0), txGetText(3035, 1), txGetText(3035, 2));
        if (answer < 0)
            return {};
        if (answer == 1)
            ending = QStringLiteral(" REL_RECSsel");
    }
    return QStringLiteral("8 - REL_FORM") + QString::number(formId) + QStringLiteral(" REL_FIELD")
        + QString::number(fieldId) + ending;
}

} // namespace

QString editRecordSetValue(int16_t parKind, const QString& value, const QString& label)
{
    const int16_t kind = chooseRecordSetKind(parKind, value, label);
    switch (kind) {
    // -1 stands apart from 0, which is a kind of its own in the list.
    case -1:
        return value;
    case SetFolder:
        return chooseFolderSet(value);
    case SetQuery:
        return chooseQuerySet(value);
    case SetVariable:
        return chooseVariableSet();
    case SetRelated:
        return chooseRelatedSet();
    default:
        // The remaining kinds are complete as a bare number: picking kind 3 gives "3".
        return QString::number(kind);
    }
}

} // namespace korva
