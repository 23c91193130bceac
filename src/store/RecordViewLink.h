// What the store asks of the windows that show records and folders: the main form and the form
// windows, the record grid and the folder tree. The window layer installs its link at start-up;
// until then, and in programs without windows, the link answers as a program without them.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class QWidget;

namespace korva {

struct RecordData;

class RecordViewLink {
public:
    virtual ~RecordViewLink() = default;

    // The main form: shows a record; false when it was not shown.
    virtual bool showRecord(int32_t /*recordId*/, bool /*keepGridRow*/, bool /*skipFill*/, bool /*noFolderSwitch*/)
    {
        return false;
    }
    // Leaves the record the main form shows (saving it); false when the user stays on it.
    virtual bool leaveShownRecord(bool /*reShowAccess*/) { return true; }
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
    virtual void rememberOldValue(QWidget* /*window*/, const RecordData& /*record*/, int16_t /*formIndex*/,
        int32_t /*fieldId*/) { }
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
    virtual void setRecordRows(const std::vector<int32_t>& /*ids*/, int32_t /*count*/, bool /*loadVisible*/) { }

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
};

// The installed link, or the one without windows.
RecordViewLink& recordViewLink();
// The window layer installs its link at start-up; nullptr goes back to none.
void setRecordViewLink(RecordViewLink* link);

} // namespace korva
