// What the store asks of the windows that show records and folders: the main form and the form
// windows, the record grid and the folder tree. The window layer installs its link at start-up;
// until then, and in programs without windows, the link answers as a program without them.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QObject;
class QWidget;

namespace korva {

struct RecordData;

class RecordViewLink {
public:
    virtual ~RecordViewLink() = default;

    // The main form: shows a record; false when it was not shown.
    virtual bool showRecord(
        int32_t /*recordId*/, bool /*keepGridRow*/, bool /*skipFill*/, bool /*noFolderSwitch*/)
    {
        return false;
    }
    // Leaves the record the main form shows (saving it); false when the user stays on it.
    virtual bool leaveShownRecord(bool /*reShowAccess*/) { return true; }
    // The record grid that record commands act on: true when it is the shown folder's, false for
    // a query result, whose rows come from any folder.
    virtual bool selectionInShownFolder() { return true; }
    // The records moved out of the query result list the user works in: their rows leave it
    // unless the target is among the folders its saved query covers; the list's current row is
    // then shown.
    virtual void resultRecordsMoved(const std::vector<int32_t>& /*ids*/, int32_t /*targetId*/) { }
    // The record grid: true when the user set a quick filter on the folder's grid.
    virtual bool hasQuickFilter(int32_t /*folderId*/) { return false; }
    // The record grid: lists the shown folder's records, as stored, that its quick filter lets
    // through; false when it did not run.
    virtual bool fillQuickFilteredRows() { return false; }
    // Drops the unsaved changes of the record the main form shows: it leaves the open-record pool
    // without a save, and so does a record being edited in a grid cell.
    virtual void discardShownRecord() { }
    // Runs the main form's checks on a record about to be saved; false when one fails.
    virtual bool checkRecordBeforeSave(RecordData& /*record*/) { return true; }
    // Rebuilds the current record's attachment and link menus and its record bar.
    virtual void showRecordMenus() { }
    // Makes the menu image of a newly attached file's type.
    virtual void fileAttached(const QString& /*path*/) { }
    // Forgets the form the main window built and the record it held, so both are built afresh.
    virtual void forgetShownForm() { }
    // The title the windows give a record.
    virtual QString recordTitle(const RecordData& /*record*/) { return QString(); }

    // A form window: the index of the form it shows; -1 for none.
    virtual int16_t shownFormIndex(QWidget* /*window*/) { return -1; }
    // A form window: a field's display text as it last showed it.
    virtual QString shownOldValue(QWidget* /*window*/, int32_t /*fieldId*/) { return QString(); }
    // A form window: keeps a field's display text as shown now.
    virtual void rememberOldValue(
        QWidget* /*window*/, const RecordData& /*record*/, int16_t /*formIndex*/, int32_t /*fieldId*/)
    {
    }
    // A form window: draws its sheets' tabs for the record.
    virtual void drawFormTabs(QWidget* /*window*/, const RecordData& /*record*/) { }

    // The record grid: adds a row for a record at its end.
    virtual void addRecordRow(int32_t /*recordId*/) { }
    // The record grid: the row showing a record; 0 for none.
    virtual int32_t findRecordRow(int32_t /*recordId*/) { return 0; }
    // The record grid: selects the row of a record.
    virtual void selectRecordRow(int32_t /*recordId*/) { }
    // The record grid: shows a record's values again in its row (fieldId -1: every column).
    virtual void refreshRecordRow(const RecordData& /*record*/, int32_t /*fieldId*/) { }
    // The record grid: selects the rows firstRow .. lastRow.
    virtual void selectRowRange(int32_t /*firstRow*/, int32_t /*lastRow*/) { }
    // The record grid: fills the rows in view (refresh: also those already filled).
    virtual void fillVisibleRows(bool /*refresh*/) { }
    // The record grid: holds back (false) or resumes (true) drawing.
    virtual void setGridRedraw(bool /*on*/) { }
    // The record grid: its count of rows.
    virtual int32_t gridRowCount() { return 0; }
    // The record grid: the record a row shows; 0 for none.
    virtual int32_t recordIdAtRow(int32_t /*row*/) { return 0; }
    // The record grid: lists the first count of the ids, without their values.
    virtual void setRecordRows(const std::vector<int32_t>& /*ids*/, int32_t /*count*/, bool /*loadVisible*/)
    {
    }

    // The main window: shows a folder and its records (recordId: the record to show in it).
    virtual void showFolder(int32_t /*folderId*/, int32_t /*recordId*/, bool /*noRecord*/) { }
    // The folder tree: shows the folder its selected node stands for.
    virtual void selectFolderNode() { }
    // The folder tree: shows a folder's node; false when it could not.
    virtual bool showFolderNode(int32_t /*folderId*/) { return false; }
    // The folder tree: removes a folder's node; false when there was none.
    virtual bool removeFolderNode(int32_t /*folderId*/) { return false; }
    // The folder tree: the key of its selected node; "" for none.
    virtual QString selectedFolderNodeKey() { return QString(); }
    // The folder menu: its items again for the current folder.
    virtual void updateFolderMenu() { }
    // The count of the current folder's records and sub-folders as shown.
    virtual void updateRecordCount() { }

    // The main window: the index of the form it built last; -1 for none.
    virtual int16_t mainFormIndex() { return -1; }
    // The main form: gives the focus to the first element of the record it shows.
    virtual void focusFirstElement() { }
    // The main form: shows whether the record may be changed and who is changing it.
    virtual void showRecordAccess(RecordData& /*record*/) { }
    // The record window: lets the user fill in a new record (the user may cancel it).
    virtual void openNewRecordEditor(int32_t /*recordId*/, int16_t /*formIndex*/) { }
    // The title the windows give the record with that id.
    virtual QString recordTitleById(int32_t /*recordId*/) { return QString(); }
    // Every window that shows the record shows it again (reloadWindows: the form windows reload it).
    virtual void refreshRecordViews(const RecordData& /*record*/, bool /*reloadWindows*/) { }
    // The windows show a field's new value (reShow: which views show the whole record again).
    virtual void propagateFieldChange(
        const RecordData& /*record*/, int32_t /*fieldId*/, const QString& /*reShow*/)
    {
    }
    // The windows hold back (begin) and then show (end) the field changes made in between.
    virtual void beginUpdateBatch() { }
    virtual void endUpdateBatch() { }
    // True when the object is the splash window, which holds records without showing them.
    virtual bool isSplashWindow(const QObject* /*object*/) { return false; }
    // The record grid: the row showing a record; -1 for none.
    virtual int32_t rowShowingRecord(int32_t /*recordId*/) { return -1; }
    // The record grid: removes a record's row; false when it had none.
    virtual bool removeRecordRow(int32_t /*recordId*/) { return false; }
    // The record grid: the ids of the selected records (accessibleOnly: those the user may read).
    virtual void selectedRecordIds(std::vector<int32_t>& /*ids*/, int32_t& count, bool /*accessibleOnly*/)
    {
        count = 0;
    }
    // The folder picker: the folder the user chooses, starting at the default one; the default
    // when cancelled.
    virtual int32_t pickFolder(int32_t defaultFolderId) { return defaultFolderId; }
    // The folder tree: the ids of at most 32 expanded nodes, in node order; without a tree the
    // list stays as it is.
    virtual void rememberExpandedFolders(int16_t& /*count*/, std::array<int32_t, 33>& /*ids*/) { }
    // The record grid: the colours the style's rules give the record's cell of the field (-1 for
    // none), and the count of the field's rules when they were read now.
    virtual void ruleColors(const RecordData& /*record*/, const QString& /*styleText*/,
        int32_t /*columnFieldId*/, int32_t& colorA, int32_t& colorB, int32_t& /*ruleCount*/)
    {
        colorA = -1;
        colorB = -1;
    }
    // A table style's text formula expanded on the record, with the running report's variables.
    virtual QString styleTextFormula(const QString& text, const RecordData& /*record*/) { return text; }
    // The folder tree: true when it has a node for the folder.
    virtual bool hasFolderNode(int32_t /*folderId*/) { return false; }
};

// The installed link, or the one without windows.
RecordViewLink& recordViewLink();
// The window layer installs its link at start-up; nullptr goes back to none.
void setRecordViewLink(RecordViewLink* link);

} // namespace korva
