/*
 * Runs the wizard window as a step machine. A new text in actText starts SetupMode, which resets
 * the shared state and sets up the mode's page; ShowStep then turns the mode, the step and the
 * guided choice into one visible panel, the button states and the caption. Next and Back change
 * StepNow and return to ShowStep, while Finish hands over to the mode's own finishing code. The
 * outcome stays in CancelButt's Tag, which is empty from the set-up on and "1" after a cancel.
 */
#include "wizard/WizardForm.h"

#include "base/DesktopOpen.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Product.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "common/NumberChecks.h"
#include "common/SafeVal.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/Help.h"
#include "dialogs/WizardLaunch.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TextBox.h"
#include "report/TextDrawing.h"
#include "wizard/WizardSteps.h"

#include <QIcon>

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

// Lengths are in twips, 1440 to the inch. The panels end at 2160 + 5295 = 7455, which is 90 short
// of the window's right edge, and at 120 + 3735 = 3855 from the top, which leaves 105 above the
// button row.
constexpr int clientWidthTwips = 7545;
constexpr int clientHeightTwips = 4425;
constexpr double panelLeft = 2160;
constexpr double panelTop = 120;
constexpr double panelWidth = 5295;
constexpr double panelHeight = 3735;
constexpr double buttonTop = 3960;
constexpr double wizardFormButtonHeight = 375;
constexpr int32_t captionShadow = ui::rgb(200, 200, 200);
constexpr int32_t captionText = ui::rgb(0, 0, 0);
// Leaves room for the caption's shadow, which is drawn one pixel further right than the text.
constexpr int stepPicExtraPixels = 4;

ui::PictureBox* makePanel(ui::PictureBox* panel)
{
    panel->Move(panelLeft, panelTop, panelWidth, panelHeight);
    panel->setBorderStyle(0);
    panel->setBackColor(WizardForm::pageColor);
    panel->hide();
    return panel;
}

ui::PictureBox* makePanel(QWidget* parent, const char* name)
{
    return makePanel(ui::placeControl<ui::PictureBox>(parent, name, panelLeft, panelTop));
}

// Loads members 1..last of a panel array and places every member as a page panel.
void makePanels(ui::ControlArray<ui::PictureBox>& panels, int16_t last)
{
    // Member 0 is there without loading. With last 2 the loop adds members 1 and 2; with last 0 it
    // adds none, and just member 0 is placed.
    for (int16_t i = 1; i <= last; ++i)
        panels.Load(i);
    for (ui::PictureBox* panel : panels.members())
        makePanel(panel);
}

QImage programPicture(const QString& relativePath)
{
    // The parts are joined without a separator, so the program path has to end with one.
    return ui::LoadPicture(gProgram.appPath + relativePath).picture;
}

} // namespace

WizardForm::WizardForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("WizardForm"));
    // CustomizeWindowHint turns off the default title bar buttons; the title and the close box are
    // then asked for by name. The window cannot be resized either, as the pages are laid out for
    // one size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::pixelsFromTwips(clientWidthTwips), ui::pixelsFromTwips(clientHeightTwips));
    setBackColor(pageColor);

    // The panels must exist before the pages that put their controls on them, and the controls
    // before the connections below. The loops over array members reach only the members loaded by
    // then.
    createFrame();
    createPanels();
    createChoicePage();
    createStartPage();
    createSummaryPage();
    createRulePage();
    createParserFieldPage();
    createNewQueryPage();
    createReportStylePages();
    createReportChartPages();
    createNewRecordTypePages();
    createConnectPage();
    createSharePage();
    createNewTemplatePages();
    createExportPage();
    createNewParserPages();
    createImportPage();

    ui::on(this, &ui::Form::Load, this, &WizardForm::Form_Load);
    ui::on(this, &ui::Form::Activate, this, &WizardForm::Form_Activate);
    ui::on(this, &ui::Form::QueryUnload, this, &WizardForm::Form_QueryUnload);
    ui::on(actText, &ui::TextBox::Change, this, &WizardForm::actText_Change);
    ui::on(NextButt, &ui::Button::Click, this, &WizardForm::NextButt_Click);
    ui::on(BackButt, &ui::Button::Click, this, &WizardForm::BackButt_Click);
    ui::on(FinButt, &ui::Button::Click, this, &WizardForm::FinButt_Click);
    ui::on(CancelButt, &ui::Button::Click, this, &WizardForm::CancelButt_Click);
    ui::on(GetHelpButt, &ui::Button::Click, this, &WizardForm::GetHelpButt_Click);
    ui::on(WizPic, &ui::PictureBox::Click, this, &WizardForm::WizPic_Click);
    UseWizOpt.on(&ui::OptionButton::Click, this, &WizardForm::UseWizOpt_Click);
    // The members' double clicks and keys, each handed its member's index.
    for (ui::OptionButton* choice : UseWizOpt.members()) {
        const int16_t index = choice->Index();
        ui::on(choice->events(), &ui::ControlEvents::DblClick, this,
            [index](WizardForm* form) { form->UseWizOpt_DblClick(index); });
        ui::on(choice->events(), &ui::ControlEvents::KeyPress, this,
            [index](WizardForm* form, int& keyAscii) { form->UseWizOpt_KeyPress(index, keyAscii); });
    }
    WelcomeOpt.on(&ui::OptionButton::Click, this, &WizardForm::WelcomeOpt_Click);
    for (ui::OptionButton* choice : WelcomeOpt.members()) {
        const int16_t index = choice->Index();
        ui::on(choice->events(), &ui::ControlEvents::DblClick, this,
            [index](WizardForm* form) { form->WelcomeOpt_DblClick(index); });
        ui::on(choice->events(), &ui::ControlEvents::KeyPress, this,
            [index](WizardForm* form, int& keyAscii) { form->WelcomeOpt_KeyPress(index, keyAscii); });
    }
    ui::on(WelcomeFiles2, &grid::Grid::gotFocus, this, &WizardForm::WelcomeFiles2_GotFocus);
    ui::on(WelcomeFiles2, &grid::Grid::rowActivated, this, &WizardForm::WelcomeFiles2_RowActivated);
    ui::on(ClearFilesLab, &ui::Label::Click, this, &WizardForm::ClearFilesLab_Click);
}

void WizardForm::createFrame()
{
    actText = ui::placeControl<ui::TextBox>(this, "actText", 0, 0, 100, 100);
    actText->hide();
    WizPic = ui::placeControl<ui::PictureBox>(this, "WizPic", 0, 0, 2055, 4455);
    WizPic->setBorderStyle(0);
    WizPic->setCursor(Qt::PointingHandCursor);
    StepLab = ui::placeControl<ui::Label>(this, "StepLab", 2280, 120);
    StepLab->setAutoSize(true);
    // An ampersand in a caption is shown and measured as a character instead of marking a shortcut
    // key.
    StepLab->setUseMnemonic(false);
    StepLab->setFontBold(true);
    StepLab->hide();
    StepPic = ui::placeControl<ui::PictureBox>(this, "StepPic", 2280, 120, 255, 255);
    StepPic->setBorderStyle(0);
    StepPic->setBackColor(pageColor);
    // The caption is measured and drawn in pixels on this strip, while its position and width are
    // set in twips; ShowStepCaption converts between the two.
    StepPic->setScaleMode(ui::Unit::Pixels);
    StepPic->setAutoRedraw(true);
    StepPic->setFontBold(true);

    CancelButt = ui::placeControl<ui::Button>(this, "CancelButt", 2160, buttonTop, 1455, wizardFormButtonHeight);
    CancelButt->setCancel(true);
    // Wide enough for the longest translation of their captions ("Adelante >").
    BackButt = ui::placeControl<ui::Button>(this, "BackButt", 3645, buttonTop, 1155, wizardFormButtonHeight);
    NextButt = ui::placeControl<ui::Button>(this, "NextButt", 4800, buttonTop, 1155, wizardFormButtonHeight);
    FinButt = ui::placeControl<ui::Button>(this, "FinButt", 6000, buttonTop, 1455, wizardFormButtonHeight);
    // Spans 3720 to 5895 and so lies over Back and Next, which take up 3645 to 5955. It stays
    // hidden until a step's route asks for help.
    GetHelpButt = ui::placeControl<ui::Button>(this, "GetHelpButt", 3720, buttonTop, 2175, wizardFormButtonHeight);
    GetHelpButt->hide();
}

void WizardForm::createPanels()
{
    makePanels(WelcomeFrame, 0);
    UseWizFrame = makePanel(this, "UseWizFrame");
    makePanels(frFrame, 2);
    makePanels(tmpFrame, 2);
    FormFieldsFrame = makePanel(this, "FormFieldsFrame");
    makePanels(QueryFrame, 0);
    makePanels(ChartFrame, 1);
    makePanels(RootFrame, 0);
    NetCFrame = makePanel(this, "NetCFrame");
    NetSFrame = makePanel(this, "NetSFrame");
    toFrame = makePanel(this, "toFrame");
    newTOFrame = makePanel(this, "newTOFrame");
    makePanels(NewDBFrame, 3);
    RuleFrame = makePanel(this, "RuleFrame");
    psFrame = makePanel(this, "psFrame");
    ImportFrame = makePanel(this, "ImportFrame");
    GroupFrame = makePanel(this, "GroupFrame");
    makePanels(NewPSFrame, 2);

    // The list is filled from the members loaded above. ShowStep hides and shows the panels of
    // this list and no others, so a new page panel has to be entered here as well.
    const auto add = [this](const ui::ControlArray<ui::PictureBox>& panels) {
        for (ui::PictureBox* panel : panels.members())
            m_panels.push_back(panel);
    };
    add(WelcomeFrame);
    m_panels.push_back(UseWizFrame);
    add(frFrame);
    add(tmpFrame);
    m_panels.push_back(FormFieldsFrame);
    add(QueryFrame);
    add(ChartFrame);
    add(RootFrame);
    for (ui::PictureBox* panel : { NetCFrame, NetSFrame, toFrame, newTOFrame })
        m_panels.push_back(panel);
    add(NewDBFrame);
    for (ui::PictureBox* panel : { RuleFrame, psFrame, ImportFrame, GroupFrame })
        m_panels.push_back(panel);
    add(NewPSFrame);
    // The caption strip stays in front of every panel.
    StepPic->raise();
}

void WizardForm::createChoicePage()
{
    ui::OptionButton* empty = UseWizOpt(0);
    // In Qt a change of parent hides the widget, which is why this option is shown again further
    // down.
    empty->setParent(UseWizFrame);
    empty->Move(240, 480, 4815, 300);
    empty->setBackColor(pageColor);
    ui::OptionButton* guided = UseWizOpt.Load(1);
    guided->Move(240, 840, 4815, 300);
    guided->show();
    empty->show();
    IsWizPic = ui::placeControl<ui::PictureBox>(UseWizFrame, "IsWizPic", 240, 1320, 4815, 2175);
    IsWizPic->setBorderStyle(0);
}

// The frame's Load: captions, pictures and the panels' look, once per window.
void WizardForm::Form_Load()
{
    IsWizPic->setBackColor(pageColor);
    WizPic->setPicture(programPicture(gProgram.editionFolder + QStringLiteral("wiz.gif")));
    CancelButt->setCaption(txGetText(4, 0));
    FinButt->setCaption(txGetText(1905, 0));
    BackButt->setCaption(txGetText(1905, 1));
    NextButt->setCaption(txGetText(1905, 2));
    GetHelpButt->setCaption(txGetText(5, 1));
    // The option's index is shifted by one to find its text: option 0 takes entry 1 of text 1940,
    // option 3 takes entry 4.
    for (ui::OptionButton* choice : WelcomeOpt.members())
        choice->setCaption(txGetText(1940, int16_t(choice->Index() + 1)));
    ClearFilesLab->setCaption(txGetText(2965, 0));
    // Controls created after the panels may have been stacked above the strip, so it is brought to
    // the front again.
    StepPic->raise();
    const QIcon icon(gProgram.appPath + QStringLiteral("icons/AAA.svg"));
    setWindowIcon(icon);
    if (QWidget* owner = parentWidget())
        owner->setWindowIcon(icon);
    for (ui::PictureBox* panel : m_panels)
        SetSeparator(*panel, QString(), false, true, false, QString(), -1);
    loadNewRecordTypePages();
    loadExportPage();
    loadImportPage();
}

void WizardForm::actText_Change()
{
    // The text itself is not read, it only triggers the set-up. The mode must therefore be in the
    // Tag before the text is changed.
    SetupMode();
}

void WizardForm::SetupMode()
{
    // Clears what an earlier opening left behind, since the same window can be set up again. A
    // Cancel mark that stayed at "1" would make a confirmed run look cancelled.
    CancelButt->setTag(QString());
    FinishOnActivate = false;
    // The Tag is text; the clamp keeps a number too large for 16 bits from wrapping round into
    // another mode.
    WizMode = mathClampInt16(mathSafeVal(actText->Tag(), true));
    StepNow = 0;
    setEnabled(true);
    setCaption(txGetText(1910, WizMode));
    CancelButt->setEnabled(true);
    ImportSourceOpened = false;
    // The mode's own branch.
    if (WizMode == wizardStartPage)
        setupStartPage();
    else if (WizMode == wizardSummaryPage)
        setupSummaryPage();
    else if (WizMode == wizardRulePage)
        setupRulePage();
    else if (WizMode == wizardParserFieldPage)
        setupParserFieldPage();
    else if (WizMode == wizardNewQueryPage)
        setupNewQueryPage();
    else if (WizMode == wizardReportStylePage)
        setupReportStylePages();
    else if (WizMode == wizardChartPage || WizMode == wizardNewChartPage)
        setupReportChartPages();
    else if (WizMode == wizardNewFormPage)
        setupNewRecordTypePages();
    else if (WizMode == wizardConnectPage)
        setupConnectPage();
    else if (WizMode == wizardSharePage)
        setupSharePage();
    else if (WizMode == wizardNewTemplatePage)
        setupNewTemplatePages();
    else if (WizMode == wizardExportPage)
        setupExportPage();
    else if (WizMode == wizardNewParserPage)
        setupNewParserPages();
    else if (WizMode == wizardImportPage)
        setupImportPage();
    // Every opening starts with the guided choice. Setting an option that is already chosen
    // changes nothing, so its handler is called directly in that case. This follows the mode's
    // branch because the handler works on that mode's controls.
    if (UseWizOpt(1)->Value())
        UseWizOpt_Click(1);
    else
        UseWizOpt(1)->setValue(true);
    ShowStep();
}

void WizardForm::ShowStep()
{
    // Hiding all panels first means that no page of an earlier step or mode can stay visible
    // beneath the new one.
    for (ui::PictureBox* panel : m_panels)
        panel->hide();
    GetHelpButt->hide();
    // The route depends on the guided choice as well as on mode and step, so StepCount is taken
    // anew at each step. ShowStepCaption reads it and has to run afterwards.
    const WizardRoute route = wizardRoute(WizMode, StepNow, UseWizOpt(1)->Value());
    StepCount = route.StepCount;
    // The panel is found by its object name. A route without a name leaves all page panels hidden.
    if (!route.Panel.isEmpty()) {
        for (ui::PictureBox* panel : m_panels)
            if (panel->objectName() == route.Panel)
                panel->show();
    }
    GetHelpButt->setVisible(route.Help);
    if (WizMode == wizardNewTemplatePage)
        showNewTemplateStep();
    ShowStepCaption();
}

void WizardForm::ShowStepCaption()
{
    const WizardButtons buttons = wizardButtons(WizMode, StepNow, StepCount);
    NextButt->setEnabled(buttons.Next);
    BackButt->setEnabled(buttons.Back);
    // Finish is optional: without a value the button keeps the state it has.
    if (buttons.Finish)
        FinButt->setEnabled(*buttons.Finish);

    StepLab->setCaption(wizardStepCaption(WizMode, StepNow, StepCount, Caption()));
    const QString caption = StepLab->Caption();
    StepPic->setFont(StepLab->font());
    // Measured on the strip itself, whose font draws the caption.
    const int textPixels
        = std::max(ui::pixelsFromTwips(StepLab->Width()), int(std::ceil(StepPic->TextWidth(caption))));
    // The wider of the two measurements counts, so that rounding cannot cut off the last letter.
    // With a label of 100 pixels and a text of 101.2, the text is rounded up to 102 and the strip
    // becomes 106 pixels wide.
    StepPic->setWidth(ui::twipsFromPixels(textPixels + stepPicExtraPixels));
    StepPic->Cls();
    // The grey shadow is drawn first and one pixel lower right; in the reverse order it would
    // cover the black caption.
    repDrawText(*StepPic, 1, 1, caption, QString(), captionShadow, 0);
    repDrawText(*StepPic, 0, 0, caption, QString(), captionText, 0);
    StepPic->setVisible(!caption.isEmpty());

    suSafeSetFocus(buttons.FocusFinish ? FinButt : NextButt);
}

void WizardForm::NextButt_Click()
{
    // Asked before StepNow changes, so a refusal leaves nothing to undo.
    if (WizMode == wizardNewParserPage && !newParserNext())
        return;
    ++StepNow;
    // These two modes decide with StepNow already raised. If one refuses at step 1, StepNow has
    // gone to 2 and is put back to 1, and the page is left as it was.
    const bool stays = (WizMode == wizardReportStylePage && !reportStyleNext())
        || (WizMode == wizardNewTemplatePage && !newTemplateNext());
    if (stays) {
        --StepNow;
        return;
    }
    ShowStep();
}

void WizardForm::BackButt_Click()
{
    // StepNow has no lower limit here; the enabled state that ShowStepCaption gives the button is
    // what bounds it.
    --StepNow;
    if (WizMode == wizardReportStylePage)
        reportStyleBack();
    ShowStep();
}

void WizardForm::FinButt_Click()
{
    // Keeps a second press from starting the work twice. In Qt a disabled window disables its
    // children too, so CancelButt also counts as disabled and the close box answers with a message
    // until the work is done.
    setEnabled(false);
    if (WizMode == wizardStartPage)
        finishStartPage();
    else if (WizMode == wizardSummaryPage)
        Hide(); // the page wrote every change as it was made
    else if (WizMode == wizardRulePage)
        finishRulePage();
    else if (WizMode == wizardParserFieldPage)
        finishParserFieldPage();
    else if (WizMode == wizardNewQueryPage)
        finishNewQueryPage();
    else if (WizMode == wizardReportStylePage)
        finishReportStylePages();
    else if (WizMode == wizardChartPage || WizMode == wizardNewChartPage)
        finishReportChartPages();
    else if (WizMode == wizardNewFormPage)
        finishNewRecordTypePages();
    else if (WizMode == wizardConnectPage)
        finishConnectPage();
    else if (WizMode == wizardSharePage)
        finishSharePage();
    else if (WizMode == wizardNewTemplatePage)
        finishNewTemplatePages();
    else if (WizMode == wizardExportPage)
        finishExportPage();
    else if (WizMode == wizardNewParserPage)
        finishNewParserPages();
    else if (WizMode == wizardImportPage) {
        korvaImportOnClose(); // the imports took effect at each press
        Hide();
    }
    // Also needed where the finishing code left the window open for a correction, and for the next
    // opening.
    setEnabled(true);
}

void WizardForm::CancelButt_Click()
{
    // Set before hiding, so that code which continues once the window is gone finds the mark. In
    // import mode the session is closed on this way out too, just as Finish does it.
    CancelButt->setTag(QStringLiteral("1"));
    if (WizMode == wizardImportPage)
        korvaImportOnClose();
    Hide();
}

// The close box hides the window as Cancel does; while Cancel is disabled (work under way)
// the window stays.
void WizardForm::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode)
{
    // Other reasons for closing pass with Cancel untouched, so the wizard does not hold them up.
    if (UnloadMode != static_cast<int16_t>(ui::CloseReason::ControlMenu))
        return;
    // Refuses the unloading itself: the window object stays alive and is at most hidden, and its
    // controls and the Cancel mark can still be read.
    Cancel = 1;
    if (CancelButt->isEnabled())
        CancelButt_Click();
    else
        suMsgBox(txGetText(3985, 0), MsgBoxInformation);
}

void WizardForm::Form_Activate()
{
    // The first row stands for opening another file, so there are recent files only from two rows
    // on.
    if (WizMode == wizardStartPage && WelcomeFiles2->rowCount() > 1)
        focusRecentFiles();
    if (FinishOnActivate) {
        // Cleared before finishing, because a message shown by the finishing code can activate
        // this window again and would otherwise start Finish a second time.
        FinishOnActivate = false;
        FinButt_Click();
    }
    SetUseWizPic();
}

void WizardForm::showEvent(QShowEvent* event)
{
    // The base class goes first so that the activation work finds the window shown. One showing
    // may run Form_Activate twice; FinishOnActivate still leads to a single Finish because the
    // first run clears it.
    ui::Form::showEvent(event);
    Form_Activate();
}

void WizardForm::GetHelpButt_Click()
{
    if (WizMode == wizardRulePage)
        suShowHelp(QStringLiteral("reports.htm"));
    else if (WizMode == wizardChartPage)
        suShowHelp(QStringLiteral("charts.htm#p1"));
}

void WizardForm::WizPic_Click()
{
    suOpenInDesktop(productMakerPage());
}

void WizardForm::UseWizOpt_Click(int16_t)
{
    SetUseWizPic();
    if (WizMode == wizardReportStylePage)
        showEmptyStyleChoice();
    // In this mode the choice changes the route at once, so panel, step count and buttons are
    // worked out again without waiting for Next.
    if (WizMode == wizardNewTemplatePage)
        ShowStep();
}

void WizardForm::UseWizOpt_DblClick(int16_t)
{
    // The first click of the double click has already chosen the option, so only the step forward
    // remains. Where Next is disabled nothing happens.
    if (NextButt->isEnabled())
        NextButt_Click();
}

void WizardForm::UseWizOpt_KeyPress(int16_t Index, int& KeyAscii)
{
    if (KeyAscii == enterKey)
        UseWizOpt_DblClick(Index);
}

void WizardForm::SetUseWizPic()
{
    const QString choice = UseWizOpt(1)->Value() ? QStringLiteral("1") : QStringLiteral("0");
    // The Tag remembers which picture is loaded and saves reading the file again. While the choice
    // page is hidden nothing is loaded and the Tag keeps its old value, so the call from
    // Form_Activate can catch up once the page shows.
    if (IsWizPic->Tag() == choice || !UseWizFrame->Visible())
        return;
    IsWizPic->setPicture(programPicture(QStringLiteral("icons/wiz") + choice + QStringLiteral(".gif")));
    IsWizPic->setTag(choice);
}

} // namespace korva
