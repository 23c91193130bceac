// What the picker window does when the user acts: OK and Cancel, the tree, the folder combo,
// the query box, the record list's keys and double clicks, new folders and new records.
#include "records/SelectRootForm.h"

#include "base/CurrentUser.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/SmallServices.h"
#include "folderview/FolderTree.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Keys.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "query/SavedQueryRecords.h"
#include "records/PickerState.h"
#include "records/RecordsState.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/NewFolder.h"
#include "store/NewRecord.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/ValueType.h"
#include "tableview/CellActions.h"
#include "tableview/GridRows.h"
#include "tableview/GridSelection.h"
#include "tableview/GroupedRows.h"

#include <QTreeWidgetItem>

#include <algorithm>
#include <vector>

namespace korva {

namespace {

const QString crLf = QStringLiteral("\r\n");

// 0 stands for no node, so callers can test the result with > 0.
int32_t folderOfNode(const QTreeWidgetItem* node) { return node ? suKeyNumber(ui::TreeView::NodeKey(node)) : 0; }

QString filterFormName(int32_t formId)
{
    // A negative index means the form is unknown; the message then shows an empty name.
    const int16_t index = frFormIndex(formId);
    return index >= 0 ? formAt(index).Name : QString();
}

} // namespace

// Tells folders that open from folders that confirm: a double click or Enter confirms only on a
// node without children.
bool SelectRootForm::nodeHasChildren(const QTreeWidgetItem* node) const { return node && node->childCount() > 0; }

// Checks the choice, stores it and hides the window. On a refusal it returns false and the window
// stays open. The record ids go to SelectedRecord and the folder id to RootList's Tag.
bool SelectRootForm::confirm()
{
    if (m_recordInput) {
        if (tsGetCurrentRecordId(*RecordList) == 0) {
            suMsgBox(txGetText(507, 1), MsgBoxInformation);
            return false;
        }
        if (m_multiSelect) {
            std::vector<int32_t> ids;
            int32_t count = 0;
            tsGetSelectedRecordIds(*RecordList, ids, count, true);
            // With a form filter, each selected record must be of that form. The ids are checked
            // before SelectedRecord is written, so one wrong record refuses the whole selection
            // and leaves the old value.
            if (m_formFilter > 0) {
                for (const int32_t id : ids) {
                    RecordData record;
                    (void)neLoadQeRec(id, record, false, false); // an unreadable record has form 0 and is refused below
                    if (record.FormId != m_formFilter) {
                        suMsgBox(glFillPlaceholder(txGetText(507, 2), filterFormName(m_formFilter)), MsgBoxExclamation);
                        return false;
                    }
                }
            }
            QStringList texts;
            for (const int32_t id : ids)
                texts << QString::number(id);
            // One id per line: records 12 and 15 give "12", a line break and "15".
            SelectedRecord = texts.join(crLf);
        } else {
            SelectedRecord = QString::number(tsGetCurrentRecordId(*RecordList));
        }
    }
    QTreeWidgetItem* node = RootList->SelectedItem();
    // Applies only when a folder is being picked. The variable's node stands for no stored folder,
    // so it is left out of the check.
    if (!m_recordInput && OnlyRecordFolder && node && ui::TreeView::NodeKey(node) != varNodeKey) {
        FolderInfo folder;
        neLoadRoot(folderOfNode(node), folder, false);
        // A folder whose root_content_type is a number other than 0 is refused here.
        if (mathSafeVal(ParGet(folder.Params, QStringLiteral("root_content_type")), true) != 0) {
            suMsgBox(txGetText(3993, 0), MsgBoxExclamation);
            return false;
        }
    }
    // Without a selected node the Tag keeps whatever it held before.
    if (node)
        RootList->setTag(QString::number(folderOfNode(node)));
    Hide();
    return true;
}

void SelectRootForm::OkButt_Click() { confirm(); }

void SelectRootForm::CancelButt_Click()
{
    CancelButt->setTag(QStringLiteral("1"));
    Hide();
}

void SelectRootForm::Form_QueryUnload(int16_t& cancel, int16_t unloadMode)
{
    // The close box hides the window as Cancel does; the opener unloads it once it has read
    // the results.
    if (unloadMode != 0)
        return;
    // Refuses the unloading, so the results can still be read from the hidden window.
    cancel = 1;
    CancelButt_Click();
}

void SelectRootForm::NewRootButt_Click()
{
    const int32_t parentId = folderOfNode(RootList->SelectedItem());
    // The user is asked only when a real folder is selected; the tree changes only if a folder was
    // made.
    if (parentId > 0 && qeAskNewFolder(parentId, true)) {
        AddSubRootNodes(parentId);
        if (QTreeWidgetItem* node = RootList->Node(folderNodeKey(parentId)))
            node->setExpanded(true);
    }
}

void SelectRootForm::NewRecButt_Click()
{
    // The filter also names the form of the new record, so without one there is nothing to create.
    if (m_formFilter <= 0)
        return;
    const RecordData record = qeNewRecord(CurRoot, m_formFilter, gCurUser, false, true, QString(), true);
    // No record was made, so the list and its selection stay as they are.
    if (record.Id <= 0)
        return;
    // Loads the folder again so that the new record gets a row; only then can that row be selected
    // and the visible rows filled.
    SelectRootNode(RootList->SelectedItem());
    if (RecordList->recordRowCount() > 0) {
        tsSelectRecordRow(*RecordList, record.Id);
        tsFillVisibleRows(*RecordList, false);
    }
}

void SelectRootForm::RootList_NodeClick(QTreeWidgetItem* node) { SelectRootNode(node); }

void SelectRootForm::RootList_Expand(QTreeWidgetItem* node)
{
    // A folder's next level is asked for when its node is opened. The variable's node has no
    // folder to load.
    if (ui::TreeView::NodeKey(node) != varNodeKey)
        AddNextRootLevel(folderOfNode(node));
}

void SelectRootForm::askForVariable()
{
    // Offers the present name for editing. The prefix is four characters long, so "variPath" gives
    // "Path"; a stored folder id gives an empty box.
    const QString current
        = gRecordsState.varChoice.startsWith(varNodeKey) ? gRecordsState.varChoice.mid(4) : QString();
    const QString name = suInputBox(txGetText(1070, 6), current);
    // Read directly after the input box, because an empty name alone would not tell a cancel from
    // an OK.
    if (gProgram.dialogCancelled == QLatin1String("1"))
        return;
    // Stored with its prefix and without outer spaces: " Path " becomes "variPath".
    gRecordsState.varChoice = varNodeKey + name.trimmed();
    SetVarRootCaption();
    confirm();
}

void SelectRootForm::RootList_DblClick(QTreeWidgetItem* node, int)
{
    // When records are being picked, the tree only chooses which folder is listed, so a double
    // click in it confirms nothing.
    if (m_recordInput || !node || nodeHasChildren(node))
        return;
    if (ui::TreeView::NodeKey(node) == varNodeKey)
        askForVariable();
    else
        confirm();
}

void SelectRootForm::RootList_KeyDown(int16_t& keyCode, int16_t)
{
    QTreeWidgetItem* node = RootList->SelectedItem();
    // The same conditions as for a double click, except that Enter on the variable's node confirms
    // without asking for a name.
    if (keyCode != ui::vk::Return || m_recordInput || !node || nodeHasChildren(node))
        return;
    keyCode = 0;
    confirm();
}

void SelectRootForm::RootCombo_Click()
{
    // m_filling keeps changes made while the combo is being filled from acting as a choice by the
    // user.
    if (m_filling || RootCombo->ListIndex() < 0)
        return;
    const int32_t folderId = RootCombo->ItemData(RootCombo->ListIndex());
    // Comes before the lookup by key below, which can only find a node that is already in the
    // tree.
    fillPathTo(folderId);
    SelectRootNode(RootList->Node(folderNodeKey(folderId)));
}

void SelectRootForm::QueryText_KeyDown(int16_t& keyCode, int16_t)
{
    if (keyCode != ui::vk::Return)
        return;
    // Enter is used up even if the box turns out to be empty.
    keyCode = 0;
    const QString typed = QueryText->Text().trimmed();
    if (typed.isEmpty())
        return;
    const int32_t queryId = int32_t(mathSafeVal(ParGet(m_settings, QStringLiteral("inputrec_query_id")), true));
    if (!neSavedQueryExists(queryId)) {
        suMsgBox(QStringLiteral("ERROR: Query with ID ") + QString::number(queryId) + QStringLiteral(" was not found"),
            MsgBoxExclamation);
        return;
    }
    // Keeps the slot within the context array: -1 becomes 0, and a number past the end becomes the
    // last slot.
    const int32_t slot = std::clamp<int32_t>(sRFSelectedRecordI, 0, pickerContextSlots - 1);
    QueryRecords found;
    qeSavedQueryRecords(qeFindSavedQuery(queryId), found, VarStore {},
        gRecordsState.pickerContext[size_t(slot)], typed, noPromptValue);
    // The records found replace the rows of the list, and the visible rows are then filled with
    // their values.
    tsSetRecordRows(*RecordList, found.ids, found.count, found.order, false);
    tsFillVisibleRows(*RecordList, false);
}

void SelectRootForm::RecordList_KeyDown(int key, Qt::KeyboardModifiers, bool& cancel)
{
    // Without a current record, Enter is not taken and goes on to the grid.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_recordInput && tsGetCurrentRecordId(*RecordList) != 0) {
        cancel = true;
        confirm();
    }
}

void SelectRootForm::RecordList_KeyPress(QChar character, bool& refuse)
{
    // Typed keys go to the cell's action: type-to-find on a read-only cell, the menu of an
    // action cell. Enter that confirms never gets here.
    tsGridCellAction(this, *RecordList, int32_t(character.unicode()));
    // On an action cell the key has done its work by running the action, so it is kept from the
    // cell; in other columns it passes on.
    refuse = RecordList->columnEditor(RecordList->currentColumn()).kind == grid::EditorKind::ActionMark;
}

// Kept because the double click comes without a position.
void SelectRootForm::RecordList_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint point) { m_gridPoint = point; }

void SelectRootForm::RecordList_DblClick()
{
    // Only a double click on a data cell confirms; one on a header or on empty space does not.
    if (m_recordInput && RecordList->hitTest(m_gridPoint).area == grid::HitArea::DataCell)
        confirm();
}

} // namespace korva
