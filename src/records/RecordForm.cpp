#include "records/RecordForm.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "dialogs/Fonts.h"
#include "dialogs/RecordWindows.h"
#include "forms/FormHost.h"
#include "forms/FormWindowState.h"
#include "forms/RecordSaveCheck.h"
#include "forms/UpdateBatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Timer.h"
#include "report/RichTextToolbar.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/NewRecord.h"
#include "store/OpenRecordPool.h"
#include "store/RecordAccess.h"
#include "store/RecordLookup.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "store/ScriptInputRecord.h"
#include "store/UsersGroups.h"

#include <QHideEvent>
#include <QMenu>

#include <utility>

namespace korva {

namespace {

// The button strip along the bottom and its buttons (twips).
constexpr double buttonStripHeight = 615, buttonTop = 120;
constexpr double barButtonWidth = 1215, barButtonHeight = 375;

} // namespace

RecordForm::RecordForm(QWidget* parent)
    : ui::Form(parent)
    , NavButt(this, QStringLiteral("NavButt"))
    , mnuAtt2(mnuAtts = new ui::Menu(this), QStringLiteral("mnuAtt2"))
    , mnuRecLinks2(mnuRecLinks = new ui::Menu(this), QStringLiteral("mnuRecLinks2"))
    , mnuRecUserOp(mnuRecUserOpMenu = new ui::Menu(this), QStringLiteral("mnuRecUserOp"))
{
    setObjectName(QStringLiteral("RecordForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMaximizeButtonHint);
    createControls();
    createMenus();
    installEvents();
    installMenuEvents();
    resize(ui::pixelsFromTwips(9000), ui::pixelsFromTwips(6000));
}

// The window's own members go before its controls: a control that loses the focus as it goes
// must find no handler of this window to report to.
RecordForm::~RecordForm()
{
    for (ui::ControlEvents* events : findChildren<ui::ControlEvents*>())
        QObject::disconnect(events, nullptr, this, nullptr);
}

void RecordForm::createControls()
{
    BackPic = ui::placeControl<ui::PictureBox>(this, "BackPic", 0, 0, 9000, 5000);
    FormsSwitch = ui::placeControl<ui::PictureBox>(BackPic, "FormsSwitch", 0, 0, ui::Screen::Width(), 375);
    FormsSwitch->setBorderStyle(0);
    FormsSwitch->setAutoRedraw(true);
    FormsSwitch->setMouseTracking(true); // the hot tab follows the pointer with no button held
    MainPic = ui::placeControl<ui::PictureBox>(BackPic, "MainPic", 0, 375, 9000, 4500);
    HScroll1 = new ui::ScrollBar(Qt::Horizontal, BackPic);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setMax(10);
    HScroll1->hide();
    VScroll1 = new ui::ScrollBar(Qt::Vertical, BackPic);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setMax(10);
    VScroll1->hide();
    BackPic->setBorderStyle(0);
    BackPic->setBackColor(ui::sys::ApplicationWorkspace);
    Host = std::make_unique<FormHost>(this, BackPic, MainPic, FormsSwitch, HScroll1, VScroll1, false);

    ButtonsPic = ui::placeControl<ui::PictureBox>(this, "ButtonsPic", 0, 5000, ui::Screen::Width(), buttonStripHeight);
    ButtonsPic->setBorderStyle(0);
    ButtonsPic->setAutoRedraw(true);
    NavPic = ui::placeControl<ui::PictureBox>(ButtonsPic, "NavPic", 0, buttonTop, 3495, barButtonHeight);
    NavPic->setBorderStyle(0);
    const double navLefts[] = {120, 600, 2280, 2760};
    const char* navCaptions[] = {"<<", "<", ">", ">>"};
    for (int16_t i = 0; i < 4; ++i) {
        ui::Button* button = ui::placeMember(NavButt, i, NavPic, navLefts[i], 0, 495, barButtonHeight);
        button->setCaption(QString::fromLatin1(navCaptions[i]));
    }
    RecLab = ui::placeControl<ui::Label>(NavPic, "RecLab", 1080, 0, 1215, barButtonHeight);
    RecLab->setAlignment(2);
    RecLab->setFontBold(true);
    RecLab->setFontSize(12);
    OkButt = ui::placeControl<ui::Button>(ButtonsPic, "OkButt", 0, buttonTop, barButtonWidth, barButtonHeight);
    OkButt->setDefault(true);
    CancelButt = ui::placeControl<ui::Button>(ButtonsPic, "CancelButt", 0, buttonTop, barButtonWidth, barButtonHeight);
    CancelButt->setCancel(true);

    NoRecPic = ui::placeControl<ui::PictureBox>(this, "NoRecPic", 0, 0, 9000, 6000);
    NoRecPic->setBackColor(ui::rgb(255, 255, 255));
    NoRecPic->setBorderStyle(0);
    NoRecPic->hide();
    NoRecLab = ui::placeControl<ui::Label>(NoRecPic, "NoRecLab", 0, 2500, 9000, 900);
    NoRecLab->setAlignment(2);
    NoRecLab->setBackStyle(0);
    NoRecLab->setWordWrap(true);

    RTBox = ui::placeControl<ui::PictureBox>(this, "RTBox", 0, 0);
    RTBox->hide();
    rtfBuildToolbar(RTBox);

    CloseTimer = new ui::Timer(this);
    CloseTimer->setObjectName(QStringLiteral("CloseTimer"));
    CloseTimer->setInterval(20);
    CheckDBTimer = new ui::Timer(this);
    CheckDBTimer->setObjectName(QStringLiteral("CheckDBTimer"));
    CheckDBTimer->setInterval(100);
}

void RecordForm::createMenus()
{
    // Each command menu: its caption, two commands, a separator, then the record's own items
    // (the item array's first member, made with the menu, is the first of them). The separator
    // and the items show once a record's menus are built.
    const auto commandMenu = [](ui::Menu* menu, const char* name, const QString& caption,
                                 std::pair<ui::Menu**, const char*> first, std::pair<ui::Menu**, const char*> second,
                                 std::pair<ui::Menu**, const char*> line, ui::Menu* firstItem) {
        menu->setObjectName(QLatin1String(name));
        menu->setCaption(caption);
        for (auto [item, itemName] : {first, second, line}) {
            *item = new ui::Menu(menu);
            (*item)->setObjectName(QLatin1String(itemName));
        }
        (*line.first)->setCaption(QStringLiteral("-"));
        (*line.first)->setVisible(false);
        menu->menu()->removeAction(firstItem->action());
        menu->menu()->addAction(firstItem->action());
        firstItem->setVisible(false);
    };
    commandMenu(mnuAtts, "mnuAtts", txGetText(1100, 2), {&mnuAddFiles, "mnuAddFiles"}, {&mnuAttMan, "mnuAttMan"},
        {&mnuLine34555, "mnuLine34555"}, mnuAtt2(0));
    commandMenu(mnuRecLinks, "mnuRecLinks", txGetText(1180, 1), {&mnuAddLink, "mnuAddLink"},
        {&mnuRecLinkDel, "mnuRecLinkDel"}, {&mnuLine345, "mnuLine345"}, mnuRecLinks2(0));
    mnuRecUserOpMenu->setObjectName(QStringLiteral("mnuRecUserOpMenu"));
    mnuRecUserOpMenu->setCaption(txGetText(8, 1));
    mnuRecUserOpMenu->setVisible(false);
}

RecordMenuSet RecordForm::recordMenus()
{
    return {mnuAtts, &mnuAtt2, mnuAttMan, mnuLine34555, mnuRecLinks, &mnuRecLinks2, mnuRecLinkDel, mnuLine345};
}

void RecordForm::Form_Load()
{
    PendingUserOp = -1;
    CloseMeByScript.clear();
    suApplyFontText(gProgram.tabFont, FormsSwitch, -1);
    FormsSwitch->Move(0, 0, ui::Screen::Width(), gProgram.tabHeightPx * gProgram.twipsPerPixelY);
    ButtonsPic->Cls();
    const double px = ui::Screen::TwipsPerPixelY();
    ButtonsPic->Line(0, 0, ui::Screen::Width(), 0, ui::sys::DarkShadow3D);
    ButtonsPic->Line(0, px, ui::Screen::Width(), px, ui::sys::ButtonShadow);
    mnuAddFiles->setCaption(txGetText(1100, 0));
    mnuAttMan->setCaption(txGetText(1110, 0) + QStringLiteral("..."));
    mnuRecLinkDel->setCaption(txGetText(1182, 1));
    mnuAddLink->setCaption(txGetText(1182, 0));
    CancelButt->setCaption(txGetText(8, 0));
    rtfFillFontList(this);
    CloseTimer->setEnabled(true);
    CheckDBTimer->setEnabled(true);
}

void RecordForm::Form_Unload(int16_t&)
{
    CloseTimer->setEnabled(false);
    CheckDBTimer->setEnabled(false);
    if (CurRec.PoolSlot != -1)
        (void)suReleaseOpenRecord(CurRec, false, true); // nothing is committed, so nothing can refuse it
    if (IsStatic)
        setRecordWindowShown(formState().FormFormI, false);
}

// A window hidden while it still holds its record (a save refused on a forced close, or hidden by
// code) lets the record go unwritten: a hidden cached window must not keep it from every other
// window.
void RecordForm::hideEvent(QHideEvent* event)
{
    ui::Form::hideEvent(event);
    if (event->spontaneous() || CurRec.PoolSlot == -1)
        return;
    (void)suReleaseOpenRecord(CurRec, false, true); // nothing is committed, so nothing can refuse it
    CurRec.Id = -1;
    CurRec.PoolSlot = -1;
}

FormWindowState& RecordForm::formState() const
{
    return formWindowState(const_cast<RecordForm*>(this));
}

void RecordForm::showAttachmentAndLinkMenus(bool attachments, bool links)
{
    mnuAtts->setVisible(attachments);
    mnuRecLinks->setVisible(links);
}

void RecordForm::prepareMode(Mode mode, const QString& okCaption, bool cancelShown)
{
    load();
    rtfLayoutToolbar(this);
    OkButt->setCaption(okCaption);
    CancelButt->setVisible(cancelShown);
    CancelButt->setCancel(cancelShown);
    WindowMode = mode;
    if (!FormInited) {
        formState().FormFormI = -1;
        FormInited = true;
    }
    NavPic->hide();
    m_scriptDepthAtShow = activeScriptDepth();
}

bool RecordForm::InitRecsEdit(const std::vector<int32_t>& recordIds, int32_t count, int32_t defaultId)
{
    CurRec = RecordData{};
    CurRec.Id = 0;
    count = std::min<int32_t>(count, int32_t(recordIds.size()));
    if (count <= 0)
        return false;
    showAttachmentAndLinkMenus(suHasRight(2), suHasRight(3));
    // The record is saved on OK, so the button says so in every mode.
    prepareMode(EditRecords, txGetText(3, 0), ParGetNum(gDbHead.Params, QStringLiteral("popup_allow_cancel")) == 1);
    RecIDs.assign(recordIds.begin(), recordIds.begin() + count);
    RecN = count;
    // The window was built for the first record's form: a first record the user may not read
    // leaves nothing it can show, and the user is told so.
    if (!neRecordVisible(RecIDs[0])) {
        suMsgBox(txGetText(2995, RecN == 1 ? 1 : 2), MsgBoxExclamation);
        return false;
    }
    NavPic->setVisible(RecN > 1);
    int32_t start = 0;
    for (int32_t i = 0; i < RecN; ++i)
        if (RecIDs[size_t(i)] == defaultId) {
            start = i;
            break;
        }
    showRecord(start);
    for (int32_t i = 0; i < RecN && CurRec.Id == -1; ++i)
        if (i != start)
            showRecord(i);
    if (CurRec.Id == -1) {
        suMsgBox(txGetText(2995, RecN == 1 ? 1 : 2), MsgBoxExclamation);
        return false;
    }
    frFlushUpdateBatch();
    return true;
}

bool RecordForm::InitNewRec(int32_t recordId)
{
    RecIDs = {recordId};
    RecN = 1;
    CurRec = RecordData{};
    CurRec.Id = 0;
    prepareMode(NewRecord, txGetText(3, 0), true);
    gDatabase.newRecordCancelled = 0;
    NewRecordCancelled = false;
    showRecord(0);
    if (CurRec.Id <= 0)
        return false;
    // Nobody logged in (a database without users) leaves the mark empty.
    // A refusal (told) leaves the new record without the mark; it is shown and edited as made.
    if (gCurUser >= 0 && size_t(gCurUser) < gDatabase.users.size())
        (void)qeSetData(CurRec, fieldEditingUser, QString::number(gDatabase.users[size_t(gCurUser)].Id), false,
            QString());
    showAttachmentAndLinkMenus(false, false);
    frFlushUpdateBatch();
    return true;
}

bool RecordForm::InitFormInput(const QString& title)
{
    prepareMode(InputForm, txGetText(3, 0), true);
    // Only the OK road gives values back: a window that goes any other way counts as cancelled.
    CancelButtPressed = true;
    RecN = 1;
    RecIDs = {scriptInputRecordId};
    showRecord(0);
    setCaption(title);
    showAttachmentAndLinkMenus(false, false);
    frFlushUpdateBatch();
    return true;
}

void RecordForm::CloseWindow(bool skipRecordSave)
{
    SaveRec(skipRecordSave);
    hide();
}

bool RecordForm::SaveRec(bool skipRecordSave)
{
    if (CurRec.PoolSlot == -1)
        return true;
    frCommitTextElements(this, CurRec);
    if (!frCheckRecordBeforeSave(this, CurRec))
        return false;
    if (WindowMode == InputForm) {
        gScriptInputRecord = pooledRecord(CurRec);
        gScriptInputRecord.PoolSlot = -1;
        gScriptInputRecord.OwnSlot = -1;
        (void)suReleaseOpenRecord(CurRec, false, true); // nothing is committed, so nothing can refuse it
    } else if (!suReleaseOpenRecord(CurRec, false, skipRecordSave)) {
        return false; // the store could not write it: still held, changes and all
    }
    CurRec.Id = -1;
    CurRec.PoolSlot = -1;
    return true;
}

void RecordForm::rfClose()
{
    hide();
    if (IsStatic)
        setRecordWindowShown(formState().FormFormI, false);
}

void RecordForm::CloseOk(const QString& isOk)
{
    CancelButtPressed = false;
    if (CurRec.PoolSlot != -1 && !frRunOnConfirm(CurRec, this, isOk))
        return;
    if (SaveRec(false))
        rfClose();
}

void RecordForm::cancelRoad()
{
    CancelButtPressed = true;
    if (CurRec.PoolSlot != -1 && !frRunOnConfirm(CurRec, this, QStringLiteral("0")))
        return;
    switch (WindowMode) {
    case NewRecord:
        if (CurRec.PoolSlot != -1)
            (void)suReleaseOpenRecord(CurRec, false, true); // nothing is committed, so nothing can refuse it
        CurRec.Id = -1;
        CurRec.PoolSlot = -1;
        gDatabase.newRecordCancelled = -1;
        NewRecordCancelled = true;
        rfClose();
        break;
    case EditRecords:
        if (RecordEditEnd())
            rfClose();
        break;
    default:
        if (CurRec.PoolSlot != -1)
            (void)suReleaseOpenRecord(CurRec, false, true); // nothing is committed, so nothing can refuse it
        CurRec.Id = -1;
        CurRec.PoolSlot = -1;
        rfClose();
        break;
    }
}

void RecordForm::OkButt_Click()
{
    CloseOk(QStringLiteral("1"));
}

void RecordForm::CancelButt_Click()
{
    cancelRoad();
}

// Only a close from the frame saves or cancels; the window is then hidden by the road, never
// unloaded. Any other unload lets the record go without saving.
void RecordForm::Form_QueryUnload(int16_t& cancel, int16_t unloadMode)
{
    if (unloadMode != int16_t(ui::CloseReason::ControlMenu))
        return;
    cancel = 1;
    if (!CancelButt->isHidden())
        cancelRoad();
    else
        CloseOk(QStringLiteral("0"));
}

} // namespace korva
