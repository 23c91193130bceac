#include "forms/RecordAccessView.h"

#include "actions/FormParts.h"
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/Fonts.h"
#include "forms/EditStates.h"
#include "forms/FormHost.h"
#include "forms/FormTabs.h"
#include "forms/FormWindowState.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "records/RecordForm.h"
#include "store/Database.h"
#include "store/FolderAccess.h"
#include "store/FolderSelection.h"
#include "store/NetMode.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLocks.h"
#include "store/RecordValues.h"
#include "store/ScriptInputRecord.h"
#include "store/UserLookup.h"
#include "store/UsersGroups.h"
#include "tableview/GridSelection.h"
#include "tableview/MainGridRows.h"
#include "tableview/RecordRows.h"

namespace korva {

namespace {

constexpr int16_t accessTexts = 92; // 0 read only, 1 may change, 2 being changed, 3 held by, 5 new

struct AccessState {
    QString text;
    int32_t color = 0;
};

// The name of the other user whose lock makes the record read only, while this program serves
// the database; "" otherwise.
QString otherLockHolder(int32_t recordId)
{
    if (gNetMode != 1)
        return {};
    const int32_t holder = neRecordLockHolder(recordId);
    const UserDef* me = userAtIndex(gCurUser);
    if (holder == -1 || (me && me->Id == holder))
        return {};
    const UserDef* user = userAtIndex(neUserIndex(holder));
    return user ? user->Name : QString();
}

AccessState accessState(const RecordData& record, int16_t level)
{
    AccessState state;
    if (level == accessRead) {
        state.color = ui::rgb(255, 0, 0);
        const QString holder = otherLockHolder(record.Id);
        state.text = holder.isEmpty() ? txGetText(accessTexts, 0) : txGetText(accessTexts, 3) + u' ' + holder;
    } else {
        state.text = txGetText(accessTexts, 1);
    }
    if (neRecBeingChanged(record.Id)) {
        state.text = txGetText(accessTexts, 2);
        state.color = ui::rgb(0, 0, 255);
    }
    if (mathSafeVal(qeGetData(record, fieldEditingUser), true) > 0) {
        state.text = txGetText(accessTexts, 5);
        state.color = ui::rgb(0, 0, 255);
    }
    return state;
}

// The main window leaves a record the user may no longer read for the nearest readable one of
// its list, when the list's current row shows it.
void leaveUnreadableRecord(QWidget* window, const RecordData& record)
{
    if (auto* main = qobject_cast<MainForm*>(window)) {
        if (main->MainGrid && tsGetCurrentRecordId(*main->MainGrid) == record.Id)
            qeSelectNearestRecord(rowShowingRecord(record.Id));
    } else if (auto* recordWindow = qobject_cast<RecordForm*>(window)) {
        recordWindow->CloseWindow();
    } else if (!isDesignerWindow(window)) {
        window->close();
    }
}

} // namespace

void frShowRecordAccess(RecordData& record, QWidget* window)
{
    if (!window || formWindowState(window).FormFormI < 0)
        return;
    if (record.Id <= 1 && record.Id != scriptInputRecordId)
        return;
    pvDrawFormTabs(window, record);
    int16_t level = qeRecordAccess(record, false, -1, -1);
    if (level == accessNone) {
        leaveUnreadableRecord(window, record);
        return;
    }
    if (auto* main = qobject_cast<MainForm*>(window);
        main && main->RecInfoLab && record.Id == gDatabase.curRecord.Id) {
        const AccessState state = accessState(record, level);
        // The label fits its text and ends 8 pixels short of the form area's right edge, with the
        // refresh link before it.
        ui::Label& info = *main->RecInfoLab;
        info.setWordWrap(false);
        // The bar's own font, as drawing the title sets it (the bar may not be drawn yet), bold
        // as its title.
        suApplyFontText(gProgram.barFont, main->RecordBarPic, -1);
        QFont bold = main->RecordBarPic->font();
        bold.setBold(true);
        // Held whole: a font the label inherited in part would change under the measured size.
        bold.setResolveMask(QFont::AllPropertiesResolved);
        info.setFont(bold);
        info.setCaption(state.text);
        info.resize(info.sizeHint());
        const QPoint right = info.parentWidget()->mapFrom(main->BackPic, QPoint(main->BackPic->width() - 8, 0));
        info.move(right.x() - info.width(), info.y());
        main->RecRefreshLab->move(info.x() - main->RecRefreshLab->width(), main->RecRefreshLab->y());
        info.setForeColor(state.color);
        info.setVisible(true);
    }
    FormWindowState& windowState = formWindowState(window);
    if (level != ParGetNum(windowState.FormTabSetEditParSS, QStringLiteral("al"))) {
        windowState.FormTabSetEditParSS.clear();
        frApplyPartEditStates(window, record, int16_t(windowState.FormFormPart), level);
    }
}

void frShowRecordAccess(int32_t recordId, QWidget* window)
{
    if (recordId == gDatabase.curRecord.Id) {
        frShowRecordAccess(gDatabase.curRecord, window);
    } else if (recordId == scriptInputRecordId) {
        frShowRecordAccess(gScriptInputRecord, window);
    } else {
        RecordData record;
        if (neLoadQeRec(recordId, record, false, true))
            frShowRecordAccess(record, window);
    }
}

} // namespace korva
