// The exchange window's face and life: its controls in twips, the texts of each mode, Init,
// the pages of the tab strip and closing.
#include "exchange/ImForm.h"

#include "actions/ExtDbConnection.h"
#include "actions/ImExPresets.h"
#include "base/LanguageTexts.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/Fonts.h"
#include "dialogs/FormFieldLists.h"
#include "dialogs/Help.h"
#include "dialogs/ScriptEdit.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TreeView.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/MenuImages.h"
#include "store/UserRights.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScopedValueRollback>

namespace korva {

namespace {

// The window's design, in twips.
constexpr double formWidth = 9000;
constexpr double formHeight = 5400;
constexpr double margin = 120;
constexpr double tabHeight = 4620;
// The tab strip ends at 120 + 4620 = 4740, which leaves 120 twips above the buttons.
constexpr double buttonsTop = 4860;
constexpr double buttonHeight = 375;
constexpr double buttonWidth = 1335;
constexpr double headerHeight = 300;
constexpr double labelWidth = 1575;
// Fields start 15 twips after their label: 120 + 1575 + 15 = 1710.
constexpr double fieldLeft = margin + labelWidth + 15;
constexpr double leftWidth = 4080;
constexpr double chooserWidth = 345;
constexpr double rowHeight = 315;
constexpr double columnsLeft = leftWidth + 2 * margin + 60;
// The right-hand column starts at 4080 + 240 + 60 = 4380, and 8670 - 4380 - 120 leaves it 4170
// wide.
constexpr double columnsWidth = 8670 - columnsLeft - margin;
constexpr int32_t errorRed = 0x0000C0; // BGR

// MainTab_Click tells the pages apart by these keys, so the order of the tabs may change without
// touching it.
const QString mainTabKey = QStringLiteral("main");
const QString optionsTabKey = QStringLiteral("adv");
const QString pairedImageKey = QStringLiteral("dbnext");

ui::Button* placeButton(QWidget* parent, const char* name, double left, double top, double width)
{
    return ui::placeControl<ui::Button>(parent, name, left, top, width, buttonHeight);
}

} // namespace

// The controls sit at fixed places, so the window has a fixed size, and its title bar asks for a
// close button but none to minimize or maximize. wireHandlers connects the controls through their
// pointers and so must come after createControls.
ImForm::ImForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("ImForm"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::pixelsFromTwips(formWidth), ui::pixelsFromTwips(formHeight));
    createControls();
    wireHandlers();
}

ImForm::~ImForm() = default;

// Builds the controls once for the life of the window. Texts that are the same for import and
// export are set here; those that depend on the mode are left to setModeTexts, which runs at each
// Init.
void ImForm::createControls()
{
    MainTab = ui::placeControl<ui::TabStrip>(this, "MainTab", margin, margin, formWidth - 2 * margin, tabHeight);
    MainTab->AddTab(txGetText(334, 0), mainTabKey);
    MainTab->AddTab(txGetText(334, 1), optionsTabKey);
    GenFrame = ui::placeControl<ui::PictureBox>(this, "GenFrame", 0, 0);
    AdvFrame = ui::placeControl<ui::PictureBox>(this, "AdvFrame", 0, 0);
    // Both pages get their place from the strip and lie on the same area, as siblings of it.
    // MainTab_Click shows one and hides the other.
    glPlaceTabPanel(*GenFrame, *MainTab);
    glPlaceTabPanel(*AdvFrame, *MainTab);
    MainTab->ZOrder(1);
    createGeneralPage();
    createOptionsPage();

    psetButt = placeButton(this, "psetButt", margin, buttonsTop, buttonWidth + 300);
    psetButt->setCaption(txGetText(352, 0) + QStringLiteral("  \u25BE"));
    HelpButt = placeButton(this, "HelpButt", margin + buttonWidth + 420, buttonsTop, buttonWidth);
    HelpButt->setCaption(txGetText(5, 0));
    CancelButt = placeButton(this, "CancelButt", formWidth - margin - buttonWidth, buttonsTop, buttonWidth);
    CancelButt->setCaption(txGetText(8, 0));
    CancelButt->setCancel(true);
    // Placed from the left edge of CancelButt, which must therefore exist already: 7545 - 1335 -
    // 420 = 5790. With its width of 1635 it ends at 7425, 120 twips before CancelButt.
    ImExButt = placeButton(this, "ImExButt", CancelButt->Left() - buttonWidth - 120 - 300, buttonsTop, buttonWidth + 300);
    ImExButt->setDefault(true);

    mnuPresets = new ui::Menu(this);
    mnuPresets->setObjectName(QStringLiteral("mnuPresets"));
    // The menu is not shown as part of the window; psetButt_Click pops it up under its button.
    mnuPresets->setVisible(false);
    mnupSave = new ui::Menu(mnuPresets);
    mnupSave->setObjectName(QStringLiteral("mnupSave"));
    mnupSave->setCaption(txGetText(352, 1));
    mnupLoad = new ui::Menu(mnuPresets);
    mnupLoad->setObjectName(QStringLiteral("mnupLoad"));
    mnupLoad->setCaption(txGetText(352, 2));
    mnuPDel = new ui::Menu(mnuPresets);
    mnuPDel->setObjectName(QStringLiteral("mnuPDel"));
    mnuPDel->setCaption(txGetText(352, 3));

    // Covers the whole window and is created after the other controls, so that it lies above them
    // when shown. Its visibility also serves as the sign of a running exchange: Form_QueryUnload
    // refuses to close while it is up.
    WaitFrame = ui::placeControl<ui::PictureBox>(this, "WaitFrame", 0, 0, formWidth, formHeight);
    WaitLab = ui::placeControl<ui::Label>(WaitFrame, "WaitLab", 0, formHeight / 2 - 150, formWidth, 300);
    WaitLab->setAlignment(2);
    WaitLab->setCaption(txGetText(815, 0));
    WaitCancelButt = placeButton(
        WaitFrame, "WaitCancelButt", (formWidth - buttonWidth) / 2, formHeight / 2 + 300, buttonWidth);
    WaitCancelButt->setCaption(txGetText(4, 0));
    WaitFrame->hide();
}

// The left column holds the source above and the target below, the right one the list of fields.
// Label3 and the tips get no caption here, since theirs depend on the mode.
void ImForm::createGeneralPage()
{
    ImFromPic = ui::placeControl<ui::PictureBox>(GenFrame, "ImFromPic", margin, 60, leftWidth, headerHeight);
    Label1 = ui::placeControl<ui::Label>(GenFrame, "Label1", margin, 450, labelWidth, 255);
    Label1->setCaption(txGetText(340, 2));
    // The width leaves room for the chooser button: 4080 - 1575 - 345 - 45 = 2115, so the box ends
    // at 3825 and the button starts at 3855.
    DBText = ui::placeControl<ui::TextBox>(GenFrame, "DBText", fieldLeft, 420, leftWidth - labelWidth - chooserWidth - 45, rowHeight);
    // The file is picked with DBButt and not typed. The box's Text is what the user sees, while
    // its Tag remembers the file between uses.
    DBText->setLocked(true);
    DBButt = ui::placeControl<ui::Button>(GenFrame, "DBButt", margin + leftWidth - chooserWidth, 420, chooserWidth, rowHeight);
    DBButt->setCaption(QStringLiteral("..."));
    Label2 = ui::placeControl<ui::Label>(GenFrame, "Label2", margin, 870, labelWidth, 255);
    Label2->setCaption(txGetText(340, 3));
    TablesCombo = ui::placeControl<ui::ComboBox>(GenFrame, "TablesCombo", fieldLeft, 840, leftWidth - labelWidth - 15, rowHeight);
    TablesCombo->setStyle(2);
    ui::placeMember(TipLab, 0, GenFrame, margin, 1260, leftWidth, 570);

    ImToPic = ui::placeControl<ui::PictureBox>(GenFrame, "ImToPic", margin, 1920, leftWidth, headerHeight);
    Label3 = ui::placeControl<ui::Label>(GenFrame, "Label3", margin, 2310, labelWidth, 255);
    ImToRootText = ui::placeControl<ui::TextBox>(GenFrame, "ImToRootText", fieldLeft, 2280, leftWidth - labelWidth - chooserWidth - 45, rowHeight);
    ImToRootText->setLocked(true);
    WhereButt = ui::placeControl<ui::Button>(GenFrame, "WhereButt", margin + leftWidth - chooserWidth, 2280, chooserWidth, rowHeight);
    WhereButt->setCaption(QStringLiteral("..."));
    Label4 = ui::placeControl<ui::Label>(GenFrame, "Label4", margin, 2730, labelWidth, 255);
    Label4->setCaption(txGetText(345, 2));
    FormsCombo = ui::placeControl<ui::ComboBox>(GenFrame, "FormsCombo", fieldLeft, 2700, leftWidth - labelWidth - 15, rowHeight);
    FormsCombo->setStyle(2);
    ui::placeMember(TipLab, 1, GenFrame, margin, 3120, leftWidth, 570);

    imFieldsPic = ui::placeControl<ui::PictureBox>(GenFrame, "imFieldsPic", columnsLeft, 60, columnsWidth, headerHeight);
    ui::placeMember(TipLab, 2, GenFrame, columnsLeft, 420, columnsWidth, 420);
    ImList = ui::placeControl<ui::TreeView>(GenFrame, "ImList", columnsLeft, 870, columnsWidth, 2820);
    m_images = new ui::ImageList(ImList);
    ImList->setImageList(m_images);
    ImList->setRootIsDecorated(false);
    // Has the same left, top and width as ImList, so the message takes the list's place and the
    // two should not be visible together.
    ErrLab = ui::placeControl<ui::Label>(GenFrame, "ErrLab", columnsLeft, 870, columnsWidth, 1200);
    ErrLab->setForeColor(errorRed);
    ErrLab->setWordWrap(true);
    InfoLab = ui::placeControl<ui::Label>(GenFrame, "InfoLab", columnsLeft, 3780, columnsWidth, 255);
    for (int16_t i = 0; i <= 2; ++i)
        TipLab(i)->setWordWrap(true);
    // Texts on the page show its colour.
    for (ui::Label* label : { Label1, Label2, Label3, Label4, ErrLab, InfoLab, TipLab(0), TipLab(1), TipLab(2) })
        label->setBackStyle(0);
    suApplyCharset(ImList);
}

void ImForm::createOptionsPage()
{
    AdvTitlePic = ui::placeControl<ui::PictureBox>(AdvFrame, "AdvTitlePic", margin, 60, 8670 - 2 * margin, headerHeight);
    ClearCheck = ui::placeControl<ui::CheckBox>(AdvFrame, "ClearCheck", 240, 510, 8200, 285);
    ScriptCheck = ui::placeControl<ui::CheckBox>(AdvFrame, "ScriptCheck", 240, 930, 5000, 285);
    // Set 45 twips higher than ScriptCheck because it is 90 taller; both are centred on 1072.5.
    ScriptButt = ui::placeControl<ui::Button>(AdvFrame, "ScriptButt", 5400, 885, buttonWidth, buttonHeight);
    ScriptButt->setCaption(txGetText(1350, 2));
    NoMsgCheck = ui::placeControl<ui::CheckBox>(AdvFrame, "NoMsgCheck", 240, 1410, 8200, 285);
}

// Called once, from the constructor. Init runs again at each use of the window, so connecting
// there would make the handlers run several times for one click.
void ImForm::wireHandlers()
{
    ui::on(this, &ui::Form::QueryUnload, this, &ImForm::Form_QueryUnload);
    ui::on(MainTab, &ui::TabStrip::Click, this, &ImForm::MainTab_Click);
    ui::on(DBButt, &ui::Button::Click, this, &ImForm::DBButt_Click);
    ui::on(TablesCombo, &ui::ComboBox::Click, this, &ImForm::TablesCombo_Click);
    ui::on(FormsCombo, &ui::ComboBox::Click, this, &ImForm::FormsCombo_Click);
    ui::on(ImList->events(), &ui::ControlEvents::DblClick, this, &ImForm::ImList_DblClick);
    ui::on(ScriptCheck, &ui::CheckBox::Click, this, &ImForm::ScriptCheck_Click);
    ui::on(ScriptButt, &ui::Button::Click, this, &ImForm::ScriptButt_Click);
    ui::on(WhereButt, &ui::Button::Click, this, &ImForm::WhereButt_Click);
    ui::on(psetButt, &ui::Button::Click, this, &ImForm::psetButt_Click);
    ui::on(HelpButt, &ui::Button::Click, this, &ImForm::HelpButt_Click);
    ui::on(ImExButt, &ui::Button::Click, this, &ImForm::ImExButt_Click);
    ui::on(CancelButt, &ui::Button::Click, this, &ImForm::CancelButt_Click);
    ui::on(WaitCancelButt, &ui::Button::Click, this, &ImForm::WaitCancelButt_Click);
    ui::on(mnupSave, &ui::Menu::Click, this, &ImForm::mnupSave_Click);
    ui::on(mnupLoad, &ui::Menu::Click, this, &ImForm::mnupLoad_Click);
    ui::on(mnuPDel, &ui::Menu::Click, this, &ImForm::mnuPDel_Click);
}

void ImForm::setImageList()
{
    // Init calls this at each use of the same window; without the clearing, the key would be added
    // again each time.
    m_images->Clear();
    m_images->Add(menuImage(pairedImageKey), pairedImageKey);
}

// Reads IsImport, which must be set before Init is called.
void ImForm::setModeTexts()
{
    struct ModeText {
        int16_t group, importItem, exportGroup, exportItem;
    };
    const bool import = IsImport != 0;
    // The first two numbers name the import text and the last two the export text: { 340, 0, 346,
    // 2 } gives text 340, 0 for an import and 346, 2 for an export.
    const auto text = [import](ModeText t) {
        return import ? txGetText(t.group, t.importItem) : txGetText(t.exportGroup, t.exportItem);
    };
    setCaption(text({ 340, 0, 346, 2 }));
    SetSeparator(*ImFromPic, text({ 340, 1, 346, 0 }), false, false, false, QStringLiteral("dbicon"), -1);
    SetSeparator(*ImToPic, text({ 345, 0, 346, 1 }), false, false, false, QStringLiteral("rooticon"), -1);
    SetSeparator(*imFieldsPic, text({ 332, 0, 332, 1 }), false, false, false, QStringLiteral("fields"), -1);
    SetSeparator(*AdvTitlePic, txGetText(334, 1), false, false, false, QStringLiteral("arsel"), -1);
    ImExButt->setCaption(text({ 344, 0, 344, 1 }));
    for (int16_t i = 0; i <= 2; ++i)
        TipLab(i)->setCaption(import ? txGetText(331, i) : txGetText(333, i));
    glSetCaptionOnPanel(*ClearCheck, text({ 336, 1, 336, 0 }));
    Label3->setCaption(text({ 345, 1, 345, 5 }));
    glSetCaptionOnPanel(*ScriptCheck, txGetText(332, 2));
    glSetCaptionOnPanel(*NoMsgCheck, txGetText(342, 2));
    // The script option is offered for exports only. Init unticks it and drops its script in both
    // modes.
    ScriptCheck->setVisible(!import);
    ScriptButt->setVisible(!import);
    // The tag holds the place chosen with WhereButt: a plain folder id for an import, starting
    // with the current folder, and a text starting with recordSetMark for an export.
    WhereButt->setTag(import ? QString::number(gDatabase.curFolder.Id) : recordSetMark + QLatin1Char('0'));
}

// Prepares the one shared window for another use, after IsImport has been set. What the last use
// left in the controls is reset first, then the file is opened, and the preset is applied last, on
// top of the opened file.
void ImForm::Init(const QString& defaultFile, int32_t presetId)
{
    // The last use's file is the last use of this mode: an export never proposes, as its
    // target, the file an import read, nor an import the file an export wrote.
    const bool import = IsImport != 0;
    // m_tagOfImport still names the mode of the last use, so the tag is stored under that mode
    // before the one for the new mode is loaded. After an export to a.csv, an import stores a.csv
    // in slot 0 and takes its own file from slot 1. When the mode has not changed, the tag comes
    // back as it was.
    m_lastFiles[size_t(m_tagOfImport)] = DBText->Tag();
    DBText->setTag(m_lastFiles[size_t(import)]);
    m_tagOfImport = import;
    DBText->setText(QString());
    ImToRootText->setText(QString());
    ImportedN = 0;
    ExportedN = 0;

    {
        // m_filling is true while the combo is filled and its first form selected, which marks
        // these changes as not made by the user. The guard restores the old value at the end of
        // the block, also on an exception.
        QScopedValueRollback guard(m_filling, true);
        glFillFormsCombo(*FormsCombo, -1, false);
        if (FormsCombo->ListCount() > 0)
            FormsCombo->setListIndex(0);
    }

    WaitFrame->hide();
    ImList->hide();
    ScriptButt->setTag(QString());
    ScriptCheck->setValue(0);
    ScriptButt->setEnabled(false);
    setImageList();
    setModeTexts();
    // Called directly because the selected tab may be unchanged since the last use, and the pages
    // must match it in any case.
    MainTab_Click();

    // The window opens the file of its last use again, unless it is given one: opening (for a
    // text file, reading through) a file about to be replaced would be time lost.
    if (!defaultFile.isEmpty())
        DBText->setTag(defaultFile);
    OpenExtFile();
    // An id that no preset has gives -1, and the window then keeps its defaults. ApplyPreset is
    // also told whether the caller named a file.
    const int32_t presetIndex = ieImExPresetFind(presetId);
    if (presetIndex >= 0)
        ApplyPreset(presetIndex, !defaultFile.isEmpty());

    // Saving and deleting presets is offered to administrators; loading one is open to other users
    // too.
    const bool admin = neIsAdmin(false);
    mnupSave->setVisible(admin);
    mnuPDel->setVisible(admin);
    mnupLoad->setVisible(true);
}

void ImForm::MainTab_Click()
{
    const QString key = MainTab->TabKey(MainTab->SelectedIndex());
    GenFrame->setVisible(key == mainTabKey);
    AdvFrame->setVisible(key == optionsTabKey);
}

void ImForm::ScriptCheck_Click() { ScriptButt->setEnabled(ScriptCheck->Value() == 1); }

// The script is kept in the button's Tag: the editor starts from it and its answer replaces it.
// Unticking ScriptCheck disables the button but leaves the text there.
void ImForm::ScriptButt_Click() { ScriptButt->setTag(suEditScript(ScriptButt->Tag(), QString())); }

void ImForm::psetButt_Click()
{
    PopupMenu(mnuPresets, psetButt->Left(), psetButt->Top() + psetButt->Height());
}

void ImForm::HelpButt_Click() { suShowHelp(QStringLiteral("importing.htm")); }

void ImForm::ImExButt_Click() { ImEx(); }

// Clears the shown file name but not DBText's Tag, so the next Init can open the same file again.
// The recordset is released before the database it belongs to.
void ImForm::CloseExtDB()
{
    // The scripts' view of the table goes with it; closing never fails.
    extDbReleaseRecordset();
    ExtDatabase.reset();
    ExtTableDef = {};
    DBText->setText(QString());
}

// Hides the window without destroying it. Unlike the close box, it keeps the remembered file, the
// options and the page for the next use.
void ImForm::CancelButt_Click()
{
    CloseExtDB();
    Hide();
}

void ImForm::Form_QueryUnload(int16_t& cancel, int16_t)
{
    // While the wait panel is up the exchange still needs the external database, so the close is
    // refused before anything is released.
    if (WaitFrame->isVisible()) {
        cancel = 1;
        return;
    }
    CloseExtDB();
    // The close box drops the controls' state: the remembered file, the options and the page.
    DBText->setTag(QString());
    // Init does not reset these two boxes, so their ticks outlive a cancel and are dropped here
    // alone. The emptied tag counts for the current mode; the other mode's file stays in
    // m_lastFiles.
    ClearCheck->setValue(0);
    NoMsgCheck->setValue(0);
    MainTab->setSelectedIndex(1);
}

// Creates the window at the first call and answers the same one afterwards. The QPointer becomes
// null if the window is destroyed, and the next call then builds a new one.
ImForm& gImForm()
{
    static QPointer<ImForm> form;
    if (!form) {
        form = new ImForm;
        // A widget must be gone before the application object is, and a static's destructor would
        // run too late for that. Deleting through a null pointer does nothing, so the routine may
        // run after the window has already been destroyed.
        qAddPostRoutine([] { delete form; });
    }
    return *form;
}

} // namespace korva
