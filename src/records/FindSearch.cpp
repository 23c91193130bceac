// The find window's work: the search over a folder walk, the search or replacement in one
// record, the replacement over the results, and what the results grid and the report button do.
#include "records/FindForm.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/RecordEditor.h"
#include "folderview/FolderShow.h"
#include "folderview/ResultPlaces.h"
#include "forms/MainRecordShow.h"
#include "forms/UpdateBatch.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ResultPanes.h"
#include "platform/engine/Engine.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "querywindows/QueryWindowsState.h"
#include "querywindows/ResultMenu.h"
#include "store/BatchCommit.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldText.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "store/RecordWalk.h"
#include "store/TableStyleList.h"
#include "store/ValueNormalize.h"
#include "store/ValueType.h"
#include "tableview/GridRows.h"
#include "tableview/GridSelection.h"
#include "tableview/GroupedRows.h"
#include "tableview/RecordRowRefresh.h"
#include "tableview/TableStyleApply.h"

#include <algorithm>
#include <vector>

namespace korva {

namespace {

constexpr int32_t searchResultsStyleId = 1002;
constexpr int32_t resultRowLimit = 1000;
constexpr int32_t foundTextField = -6;

// The value types whose replaced text is stored: text, date, time and number.
bool replaceableType(int type) { return type == 1 || type == 3 || type == 7 || type == 8; }

// The index of the "Search Results" style in the database's table styles, -1 when it has none.
int32_t searchResultsStyle()
{
    return tsFindStyleById(gDbHead.TableStyles.data(), gDbHead.TableStyleCount, searchResultsStyleId);
}

} // namespace

// Applying the style empties the grid: the results of the last search are put back.
void FindForm::applyResultsStyle()
{
    const int32_t style = searchResultsStyle();
    if (style < 0)
        return;
    std::vector<int32_t> ids;
    int32_t count = 0;
    tsGetListedRecordIds(*FindGrid, count, ids, false);
    tsSet(this, *FindGrid, gDbHead.TableStyles[size_t(style)]);
    if (count > 0)
        tsSetRecordRowsPlain(*FindGrid, ids, count, true);
}

bool FindForm::searchRunning() const { return m_searching; }

void FindForm::stopSearch()
{
    m_searching = false;
    StartButt->setCaption(txGetText(465, 0));
}

void FindForm::StartButt_Click()
{
    if (searchRunning()) {
        stopSearch();
        return;
    }
    if (WhatText->Text().isEmpty())
        return;
    if (NotActivated)
        Form_Activate();

    m_fieldFilter = FieldsCombo->ListIndex() >= 0 ? FieldsCombo->ItemData(FieldsCombo->ListIndex()) : -1;
    m_formFilter = FormsCombo->ListIndex() > 0 ? frFormIndex(FormsCombo->ItemData(FormsCombo->ListIndex())) : -1;
    m_words = splitFindWords(WhatText->Text());
    m_words.matchCase = CaseCheck->Value() == 1;
    m_words.wholeWord = WholeCheck->Value() == 1;
    m_folderId = int32_t(mathSafeVal(FolderButt->Tag(), true));
    m_subFolders = SubDirCheck->Value() == 1;
    m_hitCount = 0;
    m_foundCount = 0;
    runSearch();
}

void FindForm::runSearch()
{
    FindGrid->removeAllRows();
    gDatabase.findNotes.clear();
    FindNLab->setCaption(QString());
    StartButt->setCaption(txGetText(465, 1));
    m_searching = true;
    // The emptied list is drawn before drawing stops for the search, so that the last search's
    // results do not stay on the screen while this one runs.
    FindGrid->viewport()->repaint();
    FindGrid->setRedraw(false);

    FolderWalker walker;
    RecordData record;
    glWalkNextRecord(record, walker, m_folderId, m_subFolders);
    int32_t visited = 0;
    while (true) {
        glWalkNextRecord(record, walker, 0, m_subFolders);
        if (record.Id == -1 || !searchRunning() || !isVisible())
            break;
        ++visited;
        SearchRecord(record, false);
        FindNLab->setCaption(txGetText(469, 2) + QString::number(visited));
        suShowProgress(double(visited % 1000) / 10, QString::number(visited) + QStringLiteral(" - ") + walker.Folder.Name);
    }

    FindGrid->setRedraw(true);
    tsFillVisibleRows(*FindGrid, true);
    FindNLab->setCaption(txGetText(462, 0) + QLatin1Char(' ') + QString::number(m_hitCount) + QLatin1Char(' ')
        + txGetText(462, 1) + QLatin1Char(' ') + QString::number(m_foundCount) + QLatin1Char(' ') + txGetText(462, 2));
    stopSearch();
    suShowProgress(200);
    ReportButt->setEnabled(FindGrid->recordRowCount() > 0);
}

bool FindForm::SearchRecord(RecordData& record, bool replace)
{
    const int16_t formIndex = frFormIndex(record.FormId);
    if (formIndex < 0 || (m_formFilter >= 0 && formIndex != m_formFilter))
        return true;
    // A copy: setting values can reload the form list.
    const std::vector<ElementDef> elements = formAt(formIndex).Elements;
    QString found;
    bool changed = false;
    for (const ElementDef& element : elements) {
        if ((m_fieldFilter >= 0 && element.Id != m_fieldFilter) || element.NoData == -1)
            continue;
        QString text = qeFieldText(record, element.Id, false, false, QString());
        int start = 0;
        int replaced = 0;
        while (true) {
            const TextMatch match = matchText(m_words, text, start, replace, m_replacement);
            if (!match.found)
                break;
            if (replace) {
                ++replaced;
                continue;
            }
            ++m_hitCount;
            if (!found.isEmpty())
                found += QStringLiteral("\r\n");
            if (m_fieldFilter < 0)
                found += element.Name + QStringLiteral(": ");
            found += match.context;
        }
        if (replaced == 0 || !replaceableType(qeValueType(formIndex, element.Id, false)))
            continue;
        qeNormalizeValue(formIndex, element.Id, text);
        // Only a value that really changes marks the record as changed.
        if (text != qeGetData(record, element.Id) && qeSetData(record, element.Id, text, false, QString()))
            changed = true;
    }

    if (!replace && !found.isEmpty()) {
        ++m_foundCount;
        ParSet(gDatabase.findNotes, QString::number(record.Id), found);
        tsAddRecordRow(*FindGrid, record.Id);
        tsRefreshRecordRow(*FindGrid, record, -1);
        if (m_foundCount >= resultRowLimit) {
            suMsgBox(glFillPlaceholder(txGetText(467, 0), resultRowLimit), MsgBoxOkOnly | MsgBoxExclamation);
            stopSearch();
        }
    } else if (replace && changed) {
        if (!neCommitOrDropRecord(record, false, false)) // told, and the record freed: the caller's copy goes
            return false;
        ++m_changedCount;
        ParSet(gDatabase.findNotes, QString::number(record.Id), txGetText(453, 1));
        tsRefreshRecordRow(*FindGrid, record, foundTextField);
        if (gDatabase.curRecord.Id == record.Id)
            frSetRecord(record.Id, true, false, false);
    }
    return true;
}

void FindForm::ReplaceButt_ButtonMenuClick(const QString& key) { replaceIn(key); }

void FindForm::replaceIn(const QString& key)
{
    if (m_words.words.isEmpty() || searchRunning())
        return;
    m_replacement = ReplaceText->Text();
    std::vector<int32_t> ids;
    int32_t count = 0;
    if (key == QLatin1String("all"))
        tsGetListedRecordIds(*FindGrid, count, ids, true);
    else if (key == QLatin1String("sel"))
        tsGetSelectedRecordIds(*FindGrid, ids, count, true);
    else
        return;

    QString question = txGetText(453, 0);
    glReplaceNoCase(question, QStringLiteral("[*1]"), m_words.words[0], false);
    glReplaceNoCase(question, QStringLiteral("[*2]"), m_replacement, false);
    glReplaceNoCase(question, QStringLiteral("[*3]"), QString::number(count), false);
    if (suMsgBox(question, MsgBoxYesNoCancel | MsgBoxQuestion) != AnswerYes)
        return;

    const int32_t total = std::min(count, int32_t(ids.size()));
    const QString notesBefore = gDatabase.findNotes;
    m_changedCount = 0;
    m_searching = true;
    StartButt->setCaption(txGetText(465, 1));
    ReplaceButt->setEnabled(false);
    // The answered question goes from the screen and the progress shows before the first record
    // is read: without this the box stays drawn until the first redraw the work allows.
    letWindowsCatchUp();
    const auto progressText = [total](int32_t done) -> QString {
        return QString::number(done) + QStringLiteral(" / ") + QString::number(total);
    };
    suShowProgress(0, progressText(0), true);
    bool stored = true;
    int32_t visited = 0;
    {
        // The records reach the file together, in one transaction: a kill half-way leaves every
        // record as it was, and a stop keeps the records changed until then. The views that
        // show them are refreshed once, at the end.
        engine::Batch batch;
        std::vector<int32_t> written;
        frBeginUpdateBatch();
        for (; visited < total && searchRunning() && isVisible(); ++visited) {
            RecordData record;
            if (neLoadQeRec(ids[size_t(visited)], record, false, false)) {
                written.push_back(record.Id);
                // The records after one that cannot be stored would fail the same way.
                if (!SearchRecord(record, true)) {
                    stored = false;
                    break;
                }
            }
            suShowProgress(100.0 * visited / total, progressText(visited + 1));
        }
        // The store has told the user why a record could not be stored: nothing is kept then.
        if (stored)
            stored = finishStoreBatch(batch, true, written);
        else
            undoStoreBatch(batch, written);
        frEndUpdateBatch();
    }
    stopSearch();
    ReplaceButt->setEnabled(true);
    suShowProgress(200);
    if (!stored) {
        m_changedCount = 0;
        gDatabase.findNotes = notesBefore;
        frSetRoot(gDatabase.curFolder.Id, gDatabase.curRecord.Id, false);
    }
    FindGrid->refresh();
    if (stored)
        suMsgBox(glFillPlaceholder(txGetText(453, visited < total ? 3 : 2), m_changedCount), MsgBoxInformation);
}

void FindForm::ReportButt_Click() { copyToResultPane(); }

void FindForm::copyToResultPane()
{
    MainForm* main = MainForm::loaded();
    if (!main)
        return;
    std::vector<int32_t> ids;
    int32_t count = 0;
    tsGetListedRecordIds(*FindGrid, count, ids, false);
    frSetReport(true, false);
    frSetReportBarText(0, txGetText(469, 3), QStringLiteral("find"));
    gQueryWindowsState.resultStartFolder[0] = 0; // found anywhere: no folder keeps a moved row
    grid::Grid* list = resultPanes().ReportList;
    if (!list)
        return;
    const int32_t style = searchResultsStyle();
    if (style >= 0)
        tsSet(main, *list, gDbHead.TableStyles[size_t(style)]);
    tsSetRecordRowsPlain(*list, ids, count, true);
    qeUpdateResultMenu();
}

void FindForm::FindGrid_DblClick()
{
    const int32_t id = tsGetCurrentRecordId(*FindGrid);
    if (id <= 0)
        return;
    if (ParGetNum(gDbHead.Params, QStringLiteral("find_records_action")) != 0) {
        QString size;
        suOpenRecordEditor(MainForm::loaded(), std::vector<int32_t>{id}, 1, id, size);
    } else {
        frSetRecord(id, false, false, false);
    }
}

void FindForm::FindGrid_KeyDown(int key, Qt::KeyboardModifiers, bool&)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    bool cancel = false;
    tsGridRowChange(*FindGrid, cancel, false, false, false);
}

void FindForm::FindGrid_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint)
{
    if (button != Qt::RightButton)
        return;
    const int32_t style = searchResultsStyle();
    if (style < 0)
        return;
    const QString edited = suEditTableViewSettings(gDbHead.TableStyles[size_t(style)], false, false, false, false, 0);
    if (gTableStyleDialogCancelled)
        return;
    gDbHead.TableStyles[size_t(style)] = edited;
    tsSet(this, *FindGrid, edited);
}

} // namespace korva
