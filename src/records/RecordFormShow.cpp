// Putting one record of the list on the record window, moving along the list, and ending the
// edit of the record shown.
#include "records/RecordForm.h"

#include "actions/RecordEditBegin.h"
#include "actions/RecordTitle.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ControlEventsFlag.h"
#include "common/TextHelpers.h"
#include "folderview/RecordUserMenu.h"
#include "forms/FormBuild.h"
#include "forms/FormWindowState.h"
#include "forms/RecordFill.h"
#include "forms/RecordSaveCheck.h"
#include "forms/RecordSelectAction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "query/CurrentFormWindow.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/OpenRecordPool.h"
#include "store/RecordAccess.h"
#include "store/RecordElement.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "store/ScriptInputRecord.h"
#include "store/ValueType.h"

namespace korva {

namespace {

constexpr int16_t accessLevelChange = 2;

// Whether a real window other than `self` holds the record's pool entry (the main window's
// current record included).
bool heldByOtherWindow(int32_t recordId, const QWidget* self)
{
    const int32_t slot = findOpenRecordSlot(recordId);
    if (slot < 0)
        return false;
    const OpenRecSlot& entry = gDatabase.openRecs[size_t(slot)];
    return entry.ShownInWindow != 0 && entry.Holder && entry.Holder.data() != self;
}

// The value of each field whose value differs from the one shown goes back, every view told.
void restoreShownValues(RecordData& held, const RecordData& shown)
{
    const RecordData now = qeRecordCopy(held);
    for (int16_t i = 0; i < now.Count; ++i) {
        const int32_t fieldId = now.FieldIds[size_t(i)];
        const QString before = qeGetData(shown, fieldId);
        if (now.Values[size_t(i)] != before && !qeSetData(held, fieldId, before, false, QString()))
            return; // told once; the other fields would be refused the same way
    }
    // A field the record did not have when shown was added by the edit: it goes again.
    for (int16_t i = 0; i < shown.Count; ++i) {
        const int32_t fieldId = shown.FieldIds[size_t(i)];
        if (qeFindField(now, fieldId) < 0 && !qeSetData(held, fieldId, shown.Values[size_t(i)], false, QString()))
            return;
    }
}

} // namespace

void RecordForm::SetNoRecord(bool noRecord)
{
    BackPic->setVisible(!noRecord);
    NoRecPic->setVisible(noRecord);
    if (noRecord)
        NoRecPic->raise();
    mnuAtts->setEnabled(!noRecord);
    mnuRecLinks->setEnabled(!noRecord);
}

bool RecordForm::endShownRecord()
{
    if (!CancelButt->isHidden())
        return RecordEditEnd();
    return SaveRec(false);
}

bool RecordForm::RecordEditEnd()
{
    if (CurRec.Id <= 0 || CurRec.PoolSlot == -1)
        return true;
    frCommitTextElements(this, CurRec);
    if (!qeRecChanged(pooledRecord(CurRec))) {
        (void)suReleaseOpenRecord(CurRec, false, true); // nothing is committed, so nothing can refuse it
        CurRec.Id = -1;
        CurRec.PoolSlot = -1;
        return true;
    }
    switch (suMsgBox(txGetText(5410, 0), MsgBoxYesNoCancel | MsgBoxQuestion)) {
    case AnswerNo:
        restoreShownValues(CurRec, ShownRec);
        (void)suReleaseOpenRecord(CurRec, false, true); // nothing is committed, so nothing can refuse it
        break;
    case AnswerYes:
        if (!frCheckRecordBeforeSave(this, CurRec) || !suReleaseOpenRecord(CurRec, false, false))
            return false;
        break;
    default:
        return false;
    }
    CurRec.Id = -1;
    CurRec.PoolSlot = -1;
    return true;
}

void RecordForm::showRecord(int32_t index)
{
    if (index < 0 || index > RecN - 1) {
        ui::Beep();
        return;
    }
    if (WindowMode == InputForm) {
        CurRec = gScriptInputRecord;
        CurRec.Id = scriptInputRecordId;
        CurRec.PoolSlot = -1;
        CurRec.OwnSlot = -1;
        suRegisterOpenRecord(CurRec, this);
    } else {
        if (!endShownRecord())
            return;
        CurRec = RecordData{};
        (void)neLoadQeRec(RecIDs[size_t(index)], CurRec, false, false); // a record that cannot be read comes back empty and is taken as such
        if (heldByOtherWindow(CurRec.Id, this)) {
            NoRecLab->setCaption(glFillPlaceholder(txGetText(2995, 0), frRecordTitle(CurRec)));
            SetNoRecord(true);
            setCaption(QStringLiteral("-"));
            CurRec.Id = -1;
            CurRec.PoolSlot = -1;
            RecIndex = index;
            setNavigation();
            return;
        }
        CurRec.PoolSlot = -1; // a handle only once registered
        suRegisterOpenRecord(CurRec, this);
        if (qeRecordAccessById(CurRec.Id, false, -1) == accessLevelChange)
            pvBeginRecordEdit(QString::number(CurRec.Id));
    }
    SetNoRecord(false);
    ShownRec = qeRecordCopy(CurRec);

    FormWindowState& state = formState();
    const int16_t formIndex = frFormIndex(CurRec.FormId);
    if (formIndex >= 0 && (state.FormFormI < 0 || formAt(state.FormFormI).Id != CurRec.FormId)) {
        frSet(this, formIndex, false);
        placeForForm(formIndex);
    }
    gCurFormWindow = this;
    state.FormRecordID = CurRec.Id;

    QString title = formIndex >= 0 ? formAt(formIndex).Name + QStringLiteral(": ") + frRecordTitle(CurRec) : QString();
    if (WindowMode != InputForm && !qeCanEditRecord(CurRec, true))
        title = txGetText(92, 0) + QStringLiteral(": ") + title;
    setCaption(title);

    state.FormOldValsParSS.clear();
    gIgnoreControlEvents = true;
    frFillWindow(this, CurRec);
    frBuildRecordUserMenu(*this, mnuRecUserOp, mnuRecUserOpMenu, CurRec);
    gIgnoreControlEvents = false;

    RecIndex = index;
    setNavigation();
    if (isVisible())
        elsRunOnSelect(this, CurRec);
    else
        ExecuteOnRecordSelectAction = true;
}

void RecordForm::setNavigation()
{
    NavButt(0)->setEnabled(RecIndex > 0);
    NavButt(1)->setEnabled(RecIndex > 0);
    NavButt(2)->setEnabled(RecIndex < RecN - 1);
    NavButt(3)->setEnabled(RecIndex < RecN - 1);
    RecLab->setCaption(QString::number(RecIndex + 1) + QLatin1Char('/') + QString::number(RecN));
}

void RecordForm::frNavRecords(int16_t index)
{
    switch (index) {
    case 0:
        showRecord(0);
        break;
    case 1:
        showRecord(RecIndex - 1);
        break;
    case 2:
        showRecord(RecIndex + 1);
        break;
    case 3:
        showRecord(RecN - 1);
        break;
    default:
        break;
    }
}

void RecordForm::UpdateFormRecord()
{
    showRecord(RecIndex);
}

} // namespace korva
