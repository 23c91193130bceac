/*
 * Drives the print dialog as a chain of selections: a write to actText fills the record-set list,
 * a choice there resolves the records and lists their record types, a type lists its report
 * styles, and a style is prepared, split into pages and shown. Each step hands on by setting the
 * list index of the next combo, whose Click handler carries on. The steps share the run state in
 * gReportState and the working style gRepStyle. Typed texts and printer choices are held in two
 * maps of the form and laid over that working copy after each preparation, so they must be applied
 * again whenever the copy is refreshed.
 */
#include "report/PrinterForm.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/ProgramGlobals.h"
#include "common/Colors.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/FormFieldLists.h"
#include "dialogs/Help.h"
#include "dialogs/SmallServices.h"
#include "dialogs/WheelHook.h"
#include "dialogs/WizardLaunch.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Scale.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TextBox.h"
#include "querywindows/RecordSourceList.h"
#include "report/Pagination.h"
#include "report/PrintOutput.h"
#include "report/PrinterSetup.h"
#include "report/Printers.h"
#include "report/ReportPipeline.h"
#include "report/ReportRunState.h"
#include "report/ReportState.h"
#include "report/ReportVars.h"
#include "report/TextDrawing.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/FormatValue.h"
#include "store/HeadStream.h"
#include "store/RecordData.h"
#include "store/ReportAreas.h"
#include "store/UserRights.h"
#include "store/ValueType.h"

#include <algorithm>
#include <set>

namespace korva {

namespace {

// Form and panel measures are in twips; the constructor converts the form size to pixels. At 15
// twips to the pixel, 12000 by 9000 gives 800 by 600.
constexpr double printerFormDesignWidth = 12000;
constexpr double printerFormDesignHeight = 9000;
constexpr double printerFormPanelLeft = 120;
constexpr double printerFormPanelWidth = 3720;
constexpr double printerFormInnerWidth = 3480;
constexpr double printerFormRecordPanelHeight = 1760;
constexpr double printerFormPrintPanelTop = 1800;
constexpr double printerFormPrintPanelHeight = 2280;
constexpr double printerFormTextPanelTop = 4320;
constexpr double printerFormPanelGap = 200;
constexpr double printerFormButtonHeight = 375;
constexpr double printerFormComboHeight = 315;
constexpr double printerFormOptionLeft = 1560;
// Upper bound on the text rows that listVariableTexts shows; elements beyond it get no box.
constexpr int printerFormVariableTextLimit = 256;
constexpr int printerFormRightToPrintRecords = 26;
constexpr int16_t printerFormSpecialKind = 3;

const QString printerFormIconKey = QStringLiteral("arsel");
// These keys are the only ones carried from the printer dialog to m_printerChoices and from there
// to gRepStyle.Options. Another setting must be added here, and the array size raised, or a change
// to it in the dialog is dropped.
const std::array<QString, 8> printerFormPrinterKeys{QStringLiteral("prn_name"), QStringLiteral("prn_orient"),
    QStringLiteral("prn_copies"), QStringLiteral("prn_duplex"), QStringLiteral("prn_color"),
    QStringLiteral("prn_quality"), QStringLiteral("prn_size"), QStringLiteral("prn_source")};

// Area 12 and element 3 give "12-3"; the dash keeps that apart from area 1 and element 23, which
// give "1-23". The key uses the area id and not the slot, so styles that share an area also share
// the text typed for it.
QString variableTextKey(int32_t areaId, int32_t elementIndex)
{
    return QString::number(areaId) + QLatin1Char('-') + QString::number(elementIndex);
}

} // namespace

namespace {
PrinterForm* gPrinterFormMade = nullptr;
} // namespace

PrinterForm& gPrinterForm()
{
    // Made with no parent on the first call; later calls return the same object, which is why
    // selections and held choices carry over between uses.
    if (!gPrinterFormMade)
        gPrinterFormMade = new PrinterForm;
    return *gPrinterFormMade;
}

PrinterForm* gPrinterFormIfMade() { return gPrinterFormMade; }

PrinterForm::PrinterForm(QWidget* parent)
    : ui::Form(parent)
    , PrintOpt(this, QStringLiteral("PrintOpt"))
    , PrintButt(this, QStringLiteral("PrintButt"))
    , addLab(this, QStringLiteral("addLab"))
    , addText(this, QStringLiteral("addText"))
{
    setObjectName(QStringLiteral("PrinterForm"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint
        | Qt::WindowMinimizeButtonHint);
    setCaption(QStringLiteral("PrinterForm"));
    setFontName(QStringLiteral("Arial"));
    setFontSize(8.25);
    resize(ui::pixelsFromTwips(printerFormDesignWidth), ui::pixelsFromTwips(printerFormDesignHeight));

    // The control pointers start as null and are set by these calls, so they must run before the
    // connections below use them.
    createRecordPanel();
    createPrintPanel();
    createTextPanel();
    createPreview();
    createProgressPanel();
    actText = ui::placeControl<ui::TextBox>(this, "actText", 0, 0, 100, 100);
    actText->hide();

    ui::on(this, &ui::Form::Load, this, &PrinterForm::Form_Load);
    ui::on(this, &ui::Form::Activate, this, &PrinterForm::Form_Activate);
    ui::on(this, &ui::Form::Resize, this, &PrinterForm::Form_Resize);
    ui::on(this, &ui::Form::QueryUnload, this, &PrinterForm::Form_QueryUnload);
    ui::on(actText, &ui::TextBox::Change, this, &PrinterForm::actText_Change);
    ui::on(WhereCombo, &ui::ComboBox::Click, this, &PrinterForm::WhereCombo_Click);
    ui::on(FormCombo, &ui::ComboBox::Click, this, &PrinterForm::FormCombo_Click);
    ui::on(TmpCombo, &ui::ComboBox::Click, this, &PrinterForm::TmpCombo_Click);
    // The lambdas keep the box and ask for its index when the event arrives, so the same two
    // handlers serve each row.
    addText.onEachMember([this](ui::TextBox* box) {
        ui::on(box, &ui::TextBox::Change, this, [box](PrinterForm* f) { f->addText_Change(box->Index()); });
        ui::on(box->events(), &ui::ControlEvents::KeyPress, this,
            [box](PrinterForm* f, int& keyAscii) { f->addText_KeyPress(box->Index(), keyAscii); });
    });
    ui::on(addUpdateButt, &ui::Button::Click, this, &PrinterForm::addUpdateButt_Click);
    ui::on(addTmpButt, &ui::Button::Click, this, &PrinterForm::addTmpButt_Click);
    ui::on(arEditButt, &ui::Button::Click, this, &PrinterForm::arEditButt_Click);
    ui::on(PrinterButt, &ui::Button::Click, this, &PrinterForm::PrinterButt_Click);
    ui::on(prnInfoPic, &ui::PictureBox::Click, this, &PrinterForm::PrinterButt_Click);
    ui::on(GroupButt, &ui::Button::Click, this, &PrinterForm::GroupButt_Click);
    PrintButt.on(&ui::Button::Click, this, &PrinterForm::PrintButt_Click);
    ui::on(HelpButt, &ui::Button::Click, this, &PrinterForm::HelpButt_Click);
    ui::on(CancelButt, &ui::Button::Click, this, &PrinterForm::CancelButt_Click);
    ui::on(PageButt1, &ui::Button::Click, this, &PrinterForm::PageButt1_Click);
    ui::on(PageButt2, &ui::Button::Click, this, &PrinterForm::PageButt2_Click);
    ui::on(PageButt3, &ui::Button::Click, this, &PrinterForm::PageButt3_Click);
    ui::on(PageButt4, &ui::Button::Click, this, &PrinterForm::PageButt4_Click);
    ui::on(ScPlusButt, &ui::Button::Click, this, &PrinterForm::ScPlusButt_Click);
    ui::on(ScMinusButt, &ui::Button::Click, this, &PrinterForm::ScMinusButt_Click);
    ui::on(HScroll1, &ui::ScrollBar::Change, this, &PrinterForm::PlacePage);
    ui::on(HScroll1, &ui::ScrollBar::Scroll, this, &PrinterForm::PlacePage);
    ui::on(VScroll1, &ui::ScrollBar::Change, this, &PrinterForm::PlacePage);
    ui::on(VScroll1, &ui::ScrollBar::Scroll, this, &PrinterForm::PlacePage);
    ui::on(addScroll, &ui::ScrollBar::Change, this, &PrinterForm::layOut);
    ui::on(addScroll, &ui::ScrollBar::Scroll, this, &PrinterForm::layOut);
}

void PrinterForm::createRecordPanel()
{
    Frame1 = ui::placeControl<ui::PictureBox>(this, "Frame1", printerFormPanelLeft, 0, printerFormPanelWidth,
        printerFormRecordPanelHeight);
    // Puts a label at the given top and its combo 240 below. Tops of 80, 600 and 1120 place the
    // combos at 320, 840 and 1360, and the last one ends at 1675, inside the panel height of 1760.
    const auto row = [this](const char* label, const char* combo, double top, ui::Label*& labelOut,
                         ui::ComboBox*& comboOut) {
        labelOut = ui::placeControl<ui::Label>(Frame1, label, 120, top, printerFormInnerWidth, 240);
        comboOut = ui::placeControl<ui::ComboBox>(Frame1, combo, 120, top + 240, printerFormInnerWidth, printerFormComboHeight);
        comboOut->setStyle(2);
    };
    row("Label7", "WhereCombo", 80, Label7, WhereCombo);
    row("Label6", "FormCombo", 600, Label6, FormCombo);
    row("Label5", "TmpCombo", 1120, Label5, TmpCombo);
    // Has the same place and size as TmpCombo (1120 + 240 = 1360). The two take turns:
    // SetPreviewEnabled(false) hides the combo when a record type has no style, and FillStyles
    // then shows this button to an administrator.
    addTmpButt = ui::placeControl<ui::Button>(Frame1, "addTmpButt", 120, 1360, printerFormInnerWidth, printerFormComboHeight);
    addTmpButt->hide();
}

void PrinterForm::createPrintPanel()
{
    Frame2 = ui::placeControl<ui::PictureBox>(this, "Frame2", printerFormPanelLeft, printerFormPrintPanelTop,
        printerFormPanelWidth, printerFormPrintPanelHeight);
    prnInfoPic = ui::placeControl<ui::PictureBox>(Frame2, "prnInfoPic", 120, 120, printerFormInnerWidth, 330);
    prnInfoPic->setAutoRedraw(true);
    prnInfoPic->setCursor(Qt::PointingHandCursor);
    arEditButt = ui::placeControl<ui::Button>(Frame2, "arEditButt", 120, 570, 1335, 600);
    // Member 0 already exists as a child of the form, so it is moved into the panel, while member
    // 1 is placed there by placeMember.
    PrintOpt(0)->setParent(Frame2);
    PrintOpt(0)->Move(printerFormOptionLeft, 570, 2040, 270);
    ui::placeMember(PrintOpt, 1, Frame2, printerFormOptionLeft, 900, 2040, 270);
    PrintOpt(0)->setValue(true);
    PrinterButt = ui::placeControl<ui::Button>(Frame2, "PrinterButt", 120, 1290, printerFormInnerWidth, printerFormButtonHeight);
    HelpButt = ui::placeControl<ui::Button>(Frame2, "HelpButt", 120, 1780, 1095, printerFormButtonHeight);
    CancelButt = ui::placeControl<ui::Button>(Frame2, "CancelButt", 1313, 1780, 1095, printerFormButtonHeight);
    CancelButt->setCancel(true);
    PrintButt(0)->setParent(Frame2);
    PrintButt(0)->Move(2505, 1780, 1095, printerFormButtonHeight);
    PrintButt(0)->setDefault(true);
}

void PrinterForm::createTextPanel()
{
    Frame3 = ui::placeControl<ui::PictureBox>(this, "Frame3", printerFormPanelLeft, printerFormTextPanelTop,
        printerFormPanelWidth, 2000);
    addPic = ui::placeControl<ui::PictureBox>(Frame3, "addPic", 60, 400, printerFormPanelWidth - 120, 1500);
    // Row 0 of the label and text arrays. The label ends where its box begins (60 + 240 = 300),
    // and both stay hidden until listVariableTexts has a text for them.
    addLab(0)->setParent(addPic);
    addLab(0)->Move(60, 60, 3000, 240);
    addLab(0)->hide();
    addText(0)->setParent(addPic);
    addText(0)->Move(60, 300, 3000, 285);
    addText(0)->hide();
    addUpdateButt = ui::placeControl<ui::Button>(addPic, "addUpdateButt", 60, 100, 1500, printerFormButtonHeight);
    addUpdateButt->hide();
    addScroll = new ui::ScrollBar(Qt::Vertical, Frame3);
    addScroll->setObjectName(QStringLiteral("addScroll"));
    // The bar runs from 3405 to 3660, the right edge of addPic (60 + 3600), so it lies over the
    // right strip of that box. The text boxes end at 3120 in the same measure and stay clear of
    // it.
    addScroll->Move(printerFormPanelWidth - 315, 400, 255, 1500);
    addScroll->hide();
}

// Sets what stays the same while the form is loaded. The window title and the labels of the record
// panel are set in actText_Change instead, on each use.
void PrinterForm::Form_Load()
{
    // The middle of the steps 0 to 4. A zoom chosen by the user survives hiding the window, but
    // not a new load.
    m_zoomStep = 2;
    arEditButt->setCaption(txGetText(477, 0));
    PrinterButt->setCaption(txGetText(477, 1));
    prnInfoPic->setToolTip(txGetText(477, 2));
    PWLab->setCaption(txGetText(1700, 0));
    addUpdateButt->setCaption(txGetText(1700, 1));
    ScPlusButt->setCaption(txGetText(474, 0));
    ScMinusButt->setCaption(txGetText(474, 1));
    addTmpButt->setCaption(txGetText(1503, 0));
    HelpButt->setCaption(txGetText(5, 0));
    CancelButt->setCaption(txGetText(4, 0));
    PrintButt(0)->setCaption(txGetText(479, 0));
    PrintOpt(0)->setCaption(txGetText(479, 1));
    PrintOpt(1)->setCaption(txGetText(479, 2));
    SetSeparator(*Frame1, {}, true, true, true, printerFormIconKey, -1);
    SetSeparator(*Frame2, {}, true, true, true, printerFormIconKey, -1);
    UpdateGroupButton();
    // Paired with winUnsubclassWheel in Form_QueryUnload.
    winSubclassWheel(this);
}

// Runs on unload and not on Cancel, which only hides the window; until then typed texts and
// printer choices stay in force for later uses.
void PrinterForm::Form_QueryUnload(int16_t&, int16_t)
{
    winUnsubclassWheel(this);
    // What was chosen for this use is forgotten with the window.
    m_typedTexts.clear();
    m_printerChoices.clear();
}

// Places the panels for this use. With the record panel shown the tops are 0, 1800 and 4320;
// without it the print panel moves to 0 and the text panel to 0 + 2280 + 200 = 2480.
void PrinterForm::placePanels()
{
    const bool showRecords = suHasRight(printerFormRightToPrintRecords) && !HideFrame1;
    Frame1->setVisible(showRecords);
    const double printTop = showRecords ? printerFormPrintPanelTop : 0;
    Frame2->setTop(printTop);
    Frame3->setTop(showRecords ? printerFormTextPanelTop : printTop + Frame2->Height() + printerFormPanelGap);
    // The request holds for one use: it has been read into showRecords above, and clearing it lets
    // the next use show the panel again unless the caller sets it anew.
    HideFrame1 = false;
    const bool admin = neIsAdmin(false);
    arEditButt->setVisible(admin);
    prnInfoPic->setLeft(120);
    // Without the edit button the options move left into the space it would have taken.
    PrintOpt(0)->setLeft(admin ? printerFormOptionLeft : 120);
    PrintOpt(1)->setLeft(admin ? printerFormOptionLeft : 120);
}

void PrinterForm::actText_Change()
{
    // The form must be loaded first, because Form_Load resets the zoom step and sets captions that
    // the steps below build on.
    load();
    // Forgets the style of the previous use, so that FillStyles goes by the caller's request or
    // the default style.
    m_shownStyleId = -1;
    prnRecordSetVarSS.clear();
    placePanels();
    // Each use starts from one copy; the choice is held for this dialog, not in the styles.
    for (auto& [styleId, choice] : m_printerChoices)
        ParSet(choice, QStringLiteral("prn_copies"), QStringLiteral("1"));
    setCaption(txGetText(475, 0));
    Label5->setCaption(txGetText(470, 0));
    Label6->setCaption(txGetText(470, 1));
    Label7->setCaption(txGetText(470, 2));
    const QString where = WhereCombo->Tag();
    // A tag such as "3 abc" splits into the kind 3 and the details "abc", which WhereCombo_Click
    // joins again. A tag without a blank holds no details, so the text is cleared.
    prnRecordSetVarSS = pvFormatValue(where, QStringLiteral("text FROM ;"));
    if (!where.contains(QLatin1Char(' ')))
        prnRecordSetVarSS.clear();
    glFillRecSetCombo(*WhereCombo, gReportState.repContextRecord.Id, prnRecordSetVarSS, where);
    // A kind of 0 stands for 3. When the list has no entry for the kind the first one is selected,
    // and with an empty list nothing is selected.
    const auto kind = int32_t(mathSafeVal(where.section(QLatin1Char(' '), 0, 0), true));
    if (!glSelectByItemData(*WhereCombo, kind == 0 ? 3 : kind) && WhereCombo->ListCount() > 0)
        WhereCombo->setListIndex(0);
    showProgress(200);
    // Tested after the selections above, so the style is already prepared. The tag is cleared
    // before printing, so the request works once. The button is disabled when there are no records
    // or no style, and then nothing is printed.
    if (PrintButt(0)->Tag() == QLatin1String("1")) {
        PrintButt(0)->setTag({});
        // Printing at once always prints the whole report, whatever page choice an earlier
        // use of the window left selected.
        if (PrintButt(0)->isEnabled())
            printReport(true);
    }
}

void PrinterForm::WhereCombo_Click()
{
    // The combo handlers ignore events while progress is shown, so a preparation under way does
    // not have its shared run state replaced halfway.
    if (progressShown())
        return;
    const QString specification = QString::number(WhereCombo->ItemData(WhereCombo->ListIndex())) + QLatin1Char(' ')
        + prnRecordSetVarSS;
    repResolveRecordSet(specification, gReportState.repContextRecord);
    // Flags are used instead of adding entries directly, so a type is listed once and in database
    // order. Records with form indexes 4, 1 and 4 set flags 1 and 4 and give two entries, 1 first.
    m_formFlags.fill(false);
    for (int32_t i = 0; i < gReportState.repSetCount && size_t(i) < gReportState.repSetForms.size(); ++i) {
        // A record whose record type is gone has no flag and is passed over.
        const int16_t formIndex = frFormIndex(gReportState.repSetForms[size_t(i)]);
        if (formIndex >= 0 && size_t(formIndex) < m_formFlags.size())
            m_formFlags[size_t(formIndex)] = true;
    }
    FormCombo->Clear();
    for (int32_t i = 0; i < gDatabase.head.FormCount && size_t(i) < m_formFlags.size(); ++i) {
        if (!m_formFlags[size_t(i)])
            continue;
        FormCombo->AddItem(formAt(i).Name);
        FormCombo->setItemData(FormCombo->NewIndex(), formAt(i).Id);
    }
    PageLab->setCaption(QStringLiteral("-"));
    addTmpButt->hide();
    FormCombo->setVisible(FormCombo->ListCount() > 0);
    if (FormCombo->ListCount() == 0) {
        SetPreviewEnabled(false);
        AlertLab->setCaption(txGetText(1515, 0));
        layOut();
    } else {
        // Selecting the first type leads on through FormCombo_Click to the list of styles.
        FormCombo->setListIndex(0);
    }
    ApplyZoom();
}

// Gives 0 when no record type is selected.
int32_t PrinterForm::chosenFormId() const
{
    return FormCombo->ListIndex() >= 0 ? FormCombo->ItemData(FormCombo->ListIndex()) : 0;
}

void PrinterForm::FormCombo_Click()
{
    if (progressShown() || FormCombo->ListCount() == 0)
        return;
    repSelectRecordType(chosenFormId());
    FillStyles();
}

void PrinterForm::FillStyles()
{
    // Normally runs once. It repeats only after the wizard has made a style, so that the new style
    // is read into the list and selected.
    for (;;) {
        TmpCombo->Clear();
        int selection = -1;
        const int32_t formId = chosenFormId();
        const QString requested = TmpCombo->Tag();
        for (int32_t i = 0; i < gDatabase.reportStyleCount; ++i) {
            const ReportStyle& style = gDatabase.reportStyles[size_t(i)];
            // The caller's request comes in the combo's tag as a style id; "-1" means no request.
            const bool isRequested = requested != QLatin1String("-1") && requested == QString::number(style.Id);
            if (int32_t(mathSafeVal(ParGet(style.Options, QStringLiteral("formid")), true)) != formId)
                continue;
            // System styles stay out of the list unless one is requested or was the last one
            // shown.
            if (ParGetNum(style.Options, QStringLiteral("is_system")) != 0 && style.Id != m_shownStyleId && !isRequested)
                continue;
            TmpCombo->AddItem(style.Name);
            const int entry = TmpCombo->NewIndex();
            TmpCombo->setItemData(entry, style.Id);
            // A requested or last shown style replaces an earlier pick, while a default counts
            // only if nothing is picked yet. With a default at entry 1 and the requested style at
            // entry 2, the selection goes from -1 to 1 and then to 2.
            if (style.Id == m_shownStyleId || isRequested)
                selection = entry;
            if (ParGet(style.Options, QStringLiteral("use_by_default")) == QLatin1String("1") && selection == -1)
                selection = entry;
        }
        if (selection == -1 && TmpCombo->ListCount() > 0)
            selection = 0;
        // The request is used up here, so a later refill keeps the style shown and does not jump
        // back to the requested one.
        TmpCombo->setTag(QStringLiteral("-1"));
        if (selection >= 0) {
            TmpCombo->setListIndex(selection);
            SetPreviewEnabled(true);
            addTmpButt->hide();
            break;
        }
        const bool admin = neIsAdmin(false);
        // Only an administrator is asked. After a refusal, or when the wizard makes nothing, the
        // code below turns the preview off and leaves addTmpButt as a second way in.
        if (admin && suMsgBox(txGetText(1551, 0), MsgBoxYesNo | MsgBoxQuestion) == AnswerYes
            && createStyleForRecordType())
            continue;
        addTmpButt->setVisible(admin);
        SetPreviewEnabled(false);
        AlertLab->setCaption(txGetText(1515, 1));
        layOut();
        break;
    }
    ApplyZoom();
}

bool PrinterForm::createStyleForRecordType()
{
    const int32_t formId = chosenFormId();
    // Without a known record type the wizard is not opened, and the caller sees the same false as
    // when no style was made.
    if (frFormIndex(formId) < 0)
        return false;
    QString params = QString::number(formId);
    QString tag = QStringLiteral("noteditor");
    return suOpenWizardPage(wizardReportStylePage, params, tag);
}

void PrinterForm::TmpCombo_Click()
{
    if (progressShown() || TmpCombo->ListCount() == 0 || TmpCombo->ListIndex() < 0)
        return;
    prepareStyle();
}

// Runs the whole preparation for the selected style. It is also the way to refresh after a change
// to the printer or to the grouping, since both can alter the page split.
void PrinterForm::prepareStyle()
{
    showProgress(0);
    m_shownStyleId = TmpCombo->ItemData(TmpCombo->ListIndex());
    repSetRenderFlags(true);
    // Must come before applyPrintChoices, which writes into the working style and areas. The
    // choices in turn must be in place before the values are built and the pages split, because
    // paper and orientation affect the page height passed to repPaginate.
    repPrepareStyle(repStyleIndex(m_shownStyleId, false));
    applyPrintChoices();
    showProgress(25);
    repBuildValues(false);
    showProgress(50);
    repPaginate(*PagePic, int32_t(prnPageHeight()));
    showProgress(99);
    // A new page split makes the old page number meaningless, so the preview starts again at the
    // first page.
    gReportState.repCurPage = 0;
    ShowPage();
    UpdateGroupButton();
    showProgress(200);
    listVariableTexts();
    drawPrinterStrip();
    ApplyZoom();
    layOut();
}

// The entries of repAreas run parallel to the style's AreaIds, so one slot number reaches both.
// Slots with an id of 0 or less hold no area and are skipped.
void PrinterForm::applyPrintChoices()
{
    for (int slot = 0; slot < reportStyleSlots; ++slot) {
        const int32_t areaId = gRepStyle.AreaIds[size_t(slot)];
        if (areaId <= 0)
            continue;
        std::vector<ReportElement>& elements = gReportState.repAreas[size_t(slot)].Elements;
        for (size_t e = 0; e < elements.size(); ++e) {
            const auto typed = m_typedTexts.find(variableTextKey(areaId, int32_t(e)));
            if (typed != m_typedTexts.end())
                ParSet(elements[e].Props, QStringLiteral("spectext"), typed->second);
        }
    }
    // Each use starts from one copy unless the printer set-up of this use chose more.
    ParSet(gRepStyle.Options, QStringLiteral("prn_copies"), QStringLiteral("1"));
    const auto choice = m_printerChoices.find(gRepStyle.Id);
    if (choice != m_printerChoices.end()) {
        for (const QString& key : printerFormPrinterKeys) {
            const QString value = ParGet(choice->second, key);
            // gParFound belongs to the ParGet just before it, so it must be tested before another
            // lookup. A key missing from the choice keeps the style's own value, while a key
            // present but empty overwrites it.
            if (gParFound)
                ParSet(gRepStyle.Options, key, value);
        }
    }
    // Comes last, so that the printer gets the merged options and not the stored ones.
    winApplyPrinterPar(gRepStyle.Options);
}

// Gives each variable text of the style a row with a label and a box. Elements qualify when they
// are of the special kind and their "spec" value is 0.
void PrinterForm::listVariableTexts()
{
    std::set<QString> listed;
    int16_t n = 0;
    for (int slot = 0; slot < reportStyleSlots && n < printerFormVariableTextLimit; ++slot) {
        const int32_t areaId = gRepStyle.AreaIds[size_t(slot)];
        if (areaId <= 0)
            continue;
        const std::vector<ReportElement>& elements = gReportState.repAreas[size_t(slot)].Elements;
        for (size_t e = 0; e < elements.size() && n < printerFormVariableTextLimit; ++e) {
            const ReportElement& element = elements[e];
            if (element.Kind != printerFormSpecialKind || ParGetNum(element.Props, QStringLiteral("spec")) != 0)
                continue;
            // An area placed in two slots is listed once, as both would lead to the same key in
            // m_typedTexts.
            if (!listed.insert(variableTextKey(areaId, int32_t(e))).second)
                continue;
            // Rows made for an earlier style are used again; a new pair is loaded only when the
            // index has none.
            ui::TextBox* box = addText(n) ? addText(n) : addText.Load(n);
            ui::Label* label = addLab(n) ? addLab(n) : addLab.Load(n);
            // Slot 2 and element 14 give "2   14". addText_Change takes the first character alone
            // as the slot, so slot numbers must stay a single digit.
            box->setTag(QString::number(slot) + QStringLiteral("   ") + QString::number(e));
            {
                // Without the blocker, setText would raise Change and addText_Change would record
                // the style's own text as if the user had typed it.
                const QSignalBlocker quiet(box);
                box->setText(ParGet(element.Props, QStringLiteral("spectext")));
            }
            label->setCaption(ParGet(element.Props, QStringLiteral("specname")) + QLatin1Char(':'));
            box->show();
            label->show();
            ++n;
        }
    }
    // Hides rows left from a style with more texts: after five rows, a style with two hides rows 2
    // to 4. They stay loaded for later use.
    for (int16_t i = n; i <= addText.UBound(); ++i) {
        if (addText(i))
            addText(i)->hide();
        if (addLab(i))
            addLab(i)->hide();
    }
    addUpdateButt->setVisible(n > 0);
}

// Only stores the text. The page changes when the user presses Enter in a box or clicks
// addUpdateButt, or at the next preparation.
void PrinterForm::addText_Change(int16_t index)
{
    if (progressShown())
        return;
    ui::TextBox* box = addText(index);
    const int slot = box->Tag().left(1).toInt();
    const int32_t element = suKeyNumber(box->Tag());
    if (slot < 0 || slot >= reportStyleSlots)
        return;
    const int32_t areaId = gRepStyle.AreaIds[size_t(slot)];
    if (areaId <= 0)
        return;
    // Held for this print only: the stored report style keeps its text.
    m_typedTexts[variableTextKey(areaId, element)] = box->Text();
}

void PrinterForm::addText_KeyPress(int16_t, int& keyAscii)
{
    // Code 13 is the Enter key. It does the same as the update button, and the code is handed back
    // as 0 through the reference to mark the key as used.
    if (keyAscii != 13)
        return;
    keyAscii = 0;
    addUpdateButt_Click();
}

// Renews the area copies from the database, lays the held texts over them and draws the current
// page again. Values and page split are not rebuilt, so the user stays on the same page.
void PrinterForm::addUpdateButt_Click()
{
    for (int slot = 0; slot < reportStyleSlots; ++slot) {
        const int32_t areaId = gRepStyle.AreaIds[size_t(slot)];
        if (areaId == -1)
            continue;
        const int32_t index = repAreaIndex(areaId);
        if (index >= 0)
            gReportState.repAreas[size_t(slot)] = gDatabase.reportAreas[size_t(index)];
    }
    applyPrintChoices();
    ShowPage();
}

void PrinterForm::addTmpButt_Click()
{
    if (createStyleForRecordType())
        FillStyles();
}

// Opens the editor on the area in the first slot of the selected style, or with -1 when no style
// is selected or found.
void PrinterForm::arEditButt_Click()
{
    int32_t areaId = -1;
    if (TmpCombo->ListIndex() >= 0) {
        // Remembered so that FillStyles selects the same style after the editor returns and
        // prepares it anew, which brings edits into the preview.
        m_shownStyleId = TmpCombo->ItemData(TmpCombo->ListIndex());
        const int32_t index = repStyleIndex(m_shownStyleId, true);
        if (index >= 0)
            areaId = gDatabase.reportStyles[size_t(index)].AreaIds[0];
    }
    suOpenPrintAreaEditor(areaId);
    FillStyles();
}

void PrinterForm::PrinterButt_Click()
{
    // The printer strip is wired to this handler too, so the state of the button is checked here
    // for both.
    if (m_shownStyleId < 0 || !PrinterButt->isEnabled())
        return;
    // The dialog works on a copy of the options; a result of 0 or less leaves both the style and
    // the held choices as they were.
    QString choice = gRepStyle.Options;
    if (winPrinterDialog(MainForm::loaded(), choice) <= 0)
        return;
    // Creates an empty entry the first time. Choices are kept by style id, so each style has its
    // own printer set-up.
    QString& held = m_printerChoices[m_shownStyleId];
    for (const QString& key : printerFormPrinterKeys) {
        const QString value = ParGet(choice, key);
        if (gParFound)
            ParSet(held, key, value);
    }
    prepareStyle();
}

void PrinterForm::GroupButt_Click()
{
    // The flag lives in gReportState and not in the style, so it also applies to styles chosen
    // afterwards.
    gReportState.repShowGroups = !gReportState.repShowGroups;
    prepareStyle();
}

void PrinterForm::UpdateGroupButton()
{
    // Depends on the record count and the options of the prepared style, so prepareStyle calls
    // this after building the values.
    GroupButt->setEnabled(gRepRecCount > 0 && ParGetNum(gRepStyle.Options, QStringLiteral("group_by")) != 0);
    GroupButt->setCaption(txGetText(485, gReportState.repShowGroups ? 1 : 0));
}

void PrinterForm::HelpButt_Click() { suShowHelp(QStringLiteral("printing.htm")); }

void PrinterForm::CancelButt_Click() { Hide(); }

// Switches between preview and alert text. The record-set and record-type combos are left alone,
// so the user can still choose something printable. Callers set the alert caption and addTmpButt
// themselves.
void PrinterForm::SetPreviewEnabled(bool enabled)
{
    for (QWidget* shown : std::initializer_list<QWidget*>{PageImage, ShadowX, ShadowY, prnInfoPic, Frame3, TmpCombo})
        shown->setVisible(enabled);
    for (QWidget* control : std::initializer_list<QWidget*>{PageButt1, PageButt2, PageButt3, PageButt4, ScPlusButt,
             ScMinusButt, arEditButt, PrinterButt, PrintButt(0), PrintOpt(0), PrintOpt(1)})
        control->setEnabled(enabled);
    AlertLab->setVisible(!enabled);
    // The loop has just enabled all four page buttons, so their state must be worked out again.
    if (enabled)
        UpdatePageButtons();
}

void PrinterForm::drawPrinterStrip()
{
    prnInfoPic->setScaleMode(ui::Unit::Pixels);
    prnInfoPic->Cls();
    // Reads the background just after clearing and at row 5, below the rows 0 to 3 that are shaded
    // next.
    const int32_t back = prnInfoPic->Point(0, 5);
    const double height = prnInfoPic->ScaleHeight();
    for (int i = 0; i <= 3; ++i) {
        // The shift falls from 15 through 10 and 5 to 0, so the shade fades from the edge inwards,
        // mirrored at top and bottom. The line length of 500 reaches past the strip, which is 232
        // pixels wide at 15 twips to the pixel.
        const int32_t shade = glShiftColor(back, 5 * (3 - i));
        prnInfoPic->Line(0, i, 500, i, shade);
        prnInfoPic->Line(0, height - i - 1, 500, height - i - 1, shade);
    }
    QFont font = prnInfoPic->drawFont();
    font.setBold(true);
    prnInfoPic->setDrawFont(font);
    const QString name = repPrinterName(currentPrinter());
    // The grey text goes first and one pixel lower and further right, so the blue text drawn over
    // it appears to cast a shadow.
    repDrawText(*prnInfoPic, 2, 2, name, {}, ui::rgb(100, 100, 100), 0);
    repDrawText(*prnInfoPic, 1, 1, name, {}, ui::rgb(0, 0, 255), 0);
}

} // namespace korva
