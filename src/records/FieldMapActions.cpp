// The selection window's mode "formtoform": one row per data field of the source form with the
// target field that receives its values, a menu of the target form's data fields to choose
// from, and the check of the pairs before the map is confirmed.
#include "records/FieldMap.h"
#include "records/SelectFieldForm.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/SmallServices.h"
#include "platform/grid/Grid.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "records/RecordsState.h"
#include "store/FieldCache.h"
#include "store/FormLookups.h"
#include "store/ValueType.h"
#include "tableview/IconList.h"

#include <QCursor>

#include <algorithm>

namespace korva {

namespace {

// Followed by the source element's id, this makes a row's key, from which mnuF2_Click gets the
// element back.
const QString sourceKeyPrefix = QStringLiteral("eeee");
constexpr double mappingRowFactor = 1.6;

// The source form's positions that take part in the map.
int mappedPositions()
{
    // Form 0 is the source and form 1 the target; the cap keeps each index inside gFieldMap.
    return int(std::min<size_t>(gRecordsState.fieldMapForms[0].Elements.size(), fieldMapSize));
}

bool holdsData(const ElementDef& element) { return neElementHoldsData(element, true); }

} // namespace

void SelectFieldForm::setUpMapping()
{
    const FormDef& target = gRecordsState.fieldMapForms[1];
    // Items of an earlier setup go, from the last down; item 0 stays as the choice of no target.
    for (int16_t item = mnuF2.UBound(); item >= 1; --item)
        mnuF2.Unload(item);
    mnuF2(0)->setCaption(txGetText(1502, 1));
    mnuF2(0)->setTag(QString());
    int16_t next = 1;
    for (const ElementDef& element : target.Elements) {
        if (!holdsData(element))
            continue;
        ui::Menu* item = mnuF2.Load(next++);
        item->setCaption(element.Name);
        item->setTag(QString::number(element.Id));
    }

    // Mapped by position, source element 3 starts with the id of target element 3; where the
    // target form is shorter, or without that option, the map starts at 0. Elements without data
    // count as positions too.
    for (int i = 0; i < mappedPositions(); ++i)
        gFieldMap[size_t(i)] = gRecordsState.fieldMapByPosition && size_t(i) < target.Elements.size()
            ? target.Elements[size_t(i)].Id
            : 0;
    FillMappingList();
    lv2->setCurrentRow(lv2->rowAtPosition(lv2->headerRowCount()));
    Label1->setCaption(txGetText(1800, 0));
}

void SelectFieldForm::FillMappingList()
{
    const FormDef& source = gRecordsState.fieldMapForms[0];
    tsSetupIconList(*lv2, mappingRowFactor);
    const QString none = txGetText(1502, 1);
    // The index stays the position in the whole form even when elements without data are skipped,
    // as gFieldMap is indexed that way.
    for (int i = 0; i < mappedPositions(); ++i) {
        const ElementDef& element = source.Elements[size_t(i)];
        if (!holdsData(element))
            continue;
        tsAddIconListRow(*lv2, sourceKeyPrefix + QString::number(element.Id),
            fieldMapRowCaption(element, gFieldMap[size_t(i)], gRecordsState.fieldMapForms[1], none),
            QStringLiteral("dbnext"));
    }
}

// Needs a current row, since the chosen item is applied to it.
void SelectFieldForm::ShowTargetMenu()
{
    if (lv2->rowExists(lv2->currentRow()))
        mnuF->popup(QCursor::pos());
}

void SelectFieldForm::mnuF2_Click(int16_t index)
{
    const int row = lv2->currentRow();
    if (!lv2->rowExists(row))
        return;
    const QString key = lv2->rowKey(row);
    const auto targetId = int32_t(mathSafeVal(mnuF2(index)->Tag(), true));
    // Sorting may have moved the row, so the position comes from the id in its key and not from
    // the row number. setFieldMapTarget refuses a position outside the map.
    const int16_t position = frElementIndex(suKeyNumber(key), gRecordsState.fieldMapForms[0]);
    // The target may be taken from another row, whose caption changes too, so the whole list is
    // filled again.
    setFieldMapTarget(gFieldMap, position, targetId);
    // The list is rebuilt in element order; a ticked sort box sorts it again, and the row just
    // changed stays current wherever it now stands.
    FillMappingList();
    if (SortCheck->Value() == 1)
        SortCheck_Click();
    for (int shown = 1; lv2->rowExists(shown); ++shown)
        if (lv2->rowKey(shown) == key)
            lv2->setCurrentRow(shown);
}

void SelectFieldForm::lv2_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint point)
{
    // Noted at the press because the menu opens at the release, and only when the press was on a
    // data cell.
    m_downOnData = lv2->hitTest(point).area == grid::HitArea::DataCell;
}

void SelectFieldForm::lv2_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint)
{
    if (m_mode == fieldMapMode() && button == Qt::RightButton && m_downOnData)
        ShowTargetMenu();
}

// Enter confirms the whole map, as Space does.
void SelectFieldForm::lv2_KeyDown(int key, Qt::KeyboardModifiers, bool& cancel)
{
    if (m_mode != fieldMapMode() || (key != Qt::Key_Return && key != Qt::Key_Enter))
        return;
    cancel = true;
    startDeferredConfirmation();
}

// Comparison 2 stops at the first such pair with a message; pairs with 1 are gathered and put in
// one question; other results pass silently. Only pairs shown in the list and having a target are
// compared.
bool SelectFieldForm::mappingConfirmed()
{
    const FormDef& source = gRecordsState.fieldMapForms[0];
    // qeValueType takes form indexes, while the map's forms are known by id.
    const int16_t sourceIndex = frFormIndex(source.Id);
    const int16_t targetIndex = frFormIndex(gRecordsState.fieldMapForms[1].Id);
    const QString none = txGetText(1502, 1);
    QString warnings;
    for (int i = 0; i < mappedPositions(); ++i) {
        const ElementDef& element = source.Elements[size_t(i)];
        const int32_t targetId = gFieldMap[size_t(i)];
        if (!holdsData(element) || targetId == 0)
            continue;
        const int comparison = qeCompareValueTypes(
            qeValueType(sourceIndex, element.Id, false), qeValueType(targetIndex, targetId, false));
        const QString caption = fieldMapRowCaption(element, targetId, gRecordsState.fieldMapForms[1], none);
        if (comparison == 2) {
            suMsgBox(glFillPlaceholder(txGetText(545, 0), caption), MsgBoxOkOnly | MsgBoxExclamation);
            return false;
        }
        if (comparison == 1)
            warnings += QStringLiteral("\r\n") + caption;
    }
    // With nothing gathered the question is not asked.
    return warnings.isEmpty()
        || suMsgBox(txGetText(545, 1) + QStringLiteral("\r\n") + warnings, MsgBoxYesNo | MsgBoxQuestion) == 6;
}

} // namespace korva
