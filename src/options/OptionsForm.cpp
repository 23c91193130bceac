/*
 * Runs the settings dialog as one window shared by many modes. An opener puts the mode number in
 * the Tag of the hidden box actText and changes its text, which starts Init. Init clears what the
 * last opening left, lets the mode's set-up fill its page and tabs, and selects a tab;
 * MainTab_Click then shows the panel registered under that tab's key. OK and Apply write through
 * ApplyAll, while Cancel leaves a mark in its own Tag. The buttons and the close box only hide the
 * window, so results stay readable in its controls.
 */
#include "options/OptionsForm.h"

#include "base/LanguageTexts.h"
#include "base/MainWindowLink.h"
#include "base/MsgBox.h"
#include "common/NumberChecks.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/FormFieldLists.h"
#include "dialogs/FormPick.h"
#include "dialogs/Help.h"
#include "dialogs/SmallServices.h"
#include "dialogs/TextFormulaEdit.h"
#include "dialogs/TextServices.h"
#include "options/AccessPage.h"
#include "options/ColourRulesPage.h"
#include "options/FileSetPage.h"
#include "options/FormatPage.h"
#include "options/ImageImportPage.h"
#include "options/InputRecordPage.h"
#include "options/OptionsModes.h"
#include "options/OptionsWindow.h"
#include "options/ProgramSettings.h"
#include "options/ReconnectPage.h"
#include "options/ReportStylePage.h"
#include "options/RuleSetPage.h"
#include "options/SheetPage.h"
#include "options/TextOutputPages.h"
#include "options/UserFunctionPage.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormLookups.h"
#include "store/FormatValue.h"

#include <QScopedValueRollback>

#include <cmath>

namespace korva {

namespace {

// The window's design, in twips.
constexpr int dialogWidthTwips = 6855;
// The vertical sizes depend on each other: the tab strip ends at 120 + 3495 = 3615 and the buttons
// start at 4215 - 375 - 100 = 3740, so a change to one height has to leave that gap open.
constexpr int dialogHeightTwips = 4215;
constexpr double mainTabLeft = 120;
constexpr double mainTabTop = 120;
constexpr double mainTabWidth = 6615;
constexpr double mainTabHeight = 3495;
constexpr double dialogButtonWidth = 1215;
constexpr double dialogButtonHeight = 375;
constexpr double buttonRowGap = 100; // between the button row and the bottom edge
// A second dialog opened over the first stands this far right of and below it.
constexpr double optionsCascadeTwips = 600;

// A page panel, hidden until its tab shows it; the window's load places it in the tab strip.
ui::PictureBox* makePagePanel(QWidget* parent, const char* name)
{
    auto* panel = ui::placeControl<ui::PictureBox>(parent, name, mainTabLeft, mainTabTop);
    panel->setBorderStyle(0);
    panel->hide();
    return panel;
}

// Loading starts at 1 because member 0 is already there: a last index of 5 gives six panels, 0 to
// 5. The second loop runs over members(), so it sets up member 0 as well.
void loadPagePanels(ui::ControlArray<ui::PictureBox>& panels, int16_t last)
{
    for (int16_t i = 1; i <= last; ++i)
        panels.Load(i);
    for (ui::PictureBox* panel : panels.members()) {
        panel->setBorderStyle(0);
        panel->hide();
    }
}

} // namespace

OptionsForm::OptionsForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("OptionsForm"));
    // CustomizeWindowHint switches off Qt's default title-bar set, so only the title and the close
    // button named here remain. The close button arrives in Form_QueryUnload.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::pixelsFromTwips(dialogWidthTwips), ui::pixelsFromTwips(dialogHeightTwips));

    // The frame and the panels come first, because the pages place their controls on them while
    // they are constructed; MailPages, for one, takes toMailFrame and toMailAdvFrame as parents. A
    // page built before createPanels would find no panel.
    createFrame();
    createPanels();
    createFormatPage();
    createViewPage();
    createCalendarPages();
    createUpdatePages();
    createFolderPages();
    createProgramPages();
    userFunction = new UserFunctionPage(*this);
    imageImport = new ImageImportPage(*this);
    fileSet = new FileSetPage(*this);
    accessRights = new AccessPage(*this);
    inputRecord = new InputRecordPage(*this);
    ruleSet = new RuleSetPage(*this);
    reportStyle = new ReportStylePage(*this);
    sheet = new SheetPage(*this);
    reconnect = new ReconnectPage(*this);
    textOutputProps = new TextOutputPropsPage(*this);
    // The page passes the form to QObject as its parent, so Qt deletes it together with the window
    // and nothing here has to.
    mailPages = new MailPages(*this);

    // The form's own handlers are connected after everything is built, so values set during
    // construction do not run them.
    ui::on(this, &ui::Form::Load, this, &OptionsForm::Form_Load);
    ui::on(this, &ui::Form::QueryUnload, this, &OptionsForm::Form_QueryUnload);
    ui::on(actText, &ui::TextBox::Change, this, &OptionsForm::actText_Change);
    ui::on(MainTab, &ui::TabStrip::Click, this, &OptionsForm::MainTab_Click);
    ui::on(OkButt, &ui::Button::Click, this, &OptionsForm::OkButt_Click);
    ui::on(CancelButt, &ui::Button::Click, this, &OptionsForm::CancelButt_Click);
    ui::on(ApplyButt, &ui::Button::Click, this, &OptionsForm::ApplyButt_Click);
    ui::on(HelpButt, &ui::Button::Click, this, &OptionsForm::HelpButt_Click);
    ui::on(FormatExList, &ui::ListBox::Click, this, &OptionsForm::FormatExList_Click);
    ui::on(FormatExList->events(), &ui::ControlEvents::DblClick, this, &OptionsForm::FormatExList_DblClick);
    ui::on(FormatText, &ui::TextBox::Change, this, &OptionsForm::FormatText_Change);
    ui::on(FTestText, &ui::TextBox::Change, this, &OptionsForm::FTestText_Change);
    ui::on(VAButt, &ui::Button::Click, this, &OptionsForm::VAButt_Click);
}

void OptionsForm::createFrame()
{
    // Never shown to the user: its Tag carries the mode number and a change of its text is the
    // signal to start. The Tag must therefore be set before the text.
    actText = ui::placeControl<ui::TextBox>(this, "actText", 0, 0, 100, 100);
    actText->hide();
    MainTab = ui::placeControl<ui::TabStrip>(this, "MainTab", mainTabLeft, mainTabTop, mainTabWidth, mainTabHeight);
    const double buttonTop = dialogHeightTwips - dialogButtonHeight - buttonRowGap;
    HelpButt = ui::placeControl<ui::Button>(this, "HelpButt", 120, buttonTop, dialogButtonWidth, dialogButtonHeight);
    HelpButt->hide();
    // With a width of 1215 the three buttons start 1320 apart, and Apply ends at 5520 + 1215 =
    // 6735, level with the tab strip's right edge at 120 + 6615.
    OkButt = ui::placeControl<ui::Button>(this, "OkButt", 2880, buttonTop, dialogButtonWidth, dialogButtonHeight);
    CancelButt = ui::placeControl<ui::Button>(this, "CancelButt", 4200, buttonTop, dialogButtonWidth, dialogButtonHeight);
    CancelButt->setCancel(true);
    ApplyButt = ui::placeControl<ui::Button>(this, "ApplyButt", 5520, buttonTop, dialogButtonWidth, dialogButtonHeight);
    ReconnectTimer = new ui::Timer(this);
    ReconnectTimer->setObjectName(QStringLiteral("ReconnectTimer"));
}

// Registers a panel under its tab's key. Form_Load places the registered panels in the strip, Init
// hides them, and MainTab_Click shows the one whose key equals the selected tab's. A key that
// differs from the one given to AddTab leaves that tab empty.
void OptionsForm::addPanel(const QString& key, ui::PictureBox* panel)
{
    m_panels.emplace_back(key, panel);
}

void OptionsForm::createPanels()
{
    SheetPropFrame = makePagePanel(this, "SheetPropFrame");
    AdvViewFrame = makePagePanel(this, "AdvViewFrame");
    FontsFrame = makePagePanel(this, "FontsFrame");
    feFrame = makePagePanel(this, "feFrame");
    arFrame = makePagePanel(this, "arFrame");
    RootFrame1 = makePagePanel(this, "RootFrame1");
    AccessFrame = makePagePanel(this, "AccessFrame");
    AccessAddFrame = makePagePanel(this, "AccessAddFrame");
    loadPagePanels(RootFrame3, 5);
    RSFrame1 = makePagePanel(this, "RSFrame1");
    RSFrame2 = makePagePanel(this, "RSFrame2");
    RSFrame3 = makePagePanel(this, "RSFrame3");
    ImageFieldFrame = makePagePanel(this, "ImageFieldFrame");
    UFFrame = makePagePanel(this, "UFFrame");
    toPropFrame = makePagePanel(this, "toPropFrame");
    toMailFrame = makePagePanel(this, "toMailFrame");
    toMailAdvFrame = makePagePanel(this, "toMailAdvFrame");
    loadPagePanels(RecInputFrame, 2);
    VAFrame = makePagePanel(this, "VAFrame");
    FilesFrame = makePagePanel(this, "FilesFrame");
    FormatFrame = makePagePanel(this, "FormatFrame");
    loadPagePanels(UpdateFrame, 1);

    // The next three panels belong to no tab, so they are not registered with addPanel; Init shows
    // them by mode number. The first two end at 3615, where the tab strip ends, and leave the
    // button row free; ReconnectFrame covers the full design height.
    RuleSetFrame = ui::placeControl<ui::PictureBox>(this, "RuleSetFrame", 0, 0, dialogWidthTwips, 3615);
    ColRuleFrame = ui::placeControl<ui::PictureBox>(this, "ColRuleFrame", 0, 0, dialogWidthTwips, 3615);
    ReconnectFrame = ui::placeControl<ui::PictureBox>(
        this, "ReconnectFrame", 0, 0, dialogWidthTwips, dialogHeightTwips);
    for (ui::PictureBox* panel : { RuleSetFrame, ColRuleFrame, ReconnectFrame }) {
        panel->setBorderStyle(0);
        panel->hide();
    }

    // The tab keys of the panels. The folder's content page ("rootp3") is the second of its
    // panels and its scripts ("rootp4") the first; the calendar pages follow.
    addPanel(QStringLiteral("sheet_prop"), SheetPropFrame);
    addPanel(QStringLiteral("advv"), AdvViewFrame);
    addPanel(QStringLiteral("fonts"), FontsFrame);
    addPanel(QStringLiteral("editor"), feFrame);
    addPanel(QStringLiteral("areaeditor"), arFrame);
    addPanel(QStringLiteral("rootp"), RootFrame1);
    addPanel(QStringLiteral("access"), AccessFrame);
    addPanel(QStringLiteral("accessadd"), AccessAddFrame);
    addPanel(QStringLiteral("rootp4"), RootFrame3(0));
    addPanel(QStringLiteral("rootp3"), RootFrame3(1));
    addPanel(QStringLiteral("rootp3a"), RootFrame3(2));
    addPanel(QStringLiteral("rootp3b"), RootFrame3(3));
    addPanel(QStringLiteral("rootp3c"), RootFrame3(4));
    addPanel(QStringLiteral("rootp3d"), RootFrame3(5));
    addPanel(QStringLiteral("rs_gen"), RSFrame1);
    addPanel(QStringLiteral("rs_prn"), RSFrame2);
    addPanel(QStringLiteral("rs_lay"), RSFrame3);
    addPanel(QStringLiteral("imf_props"), ImageFieldFrame);
    addPanel(QStringLiteral("ufprops"), UFFrame);
    addPanel(QStringLiteral("to_props"), toPropFrame);
    addPanel(QStringLiteral("to_mail"), toMailFrame);
    addPanel(QStringLiteral("to_maila"), toMailAdvFrame);
    addPanel(QStringLiteral("inputrec0"), RecInputFrame(0));
    addPanel(QStringLiteral("inputrec1"), RecInputFrame(1));
    addPanel(QStringLiteral("inputrec2"), RecInputFrame(2));
    addPanel(QStringLiteral("va"), VAFrame);
    addPanel(QStringLiteral("fileset"), FilesFrame);
    addPanel(QStringLiteral("update0"), UpdateFrame(0));
    addPanel(QStringLiteral("update1"), UpdateFrame(1));
}

void OptionsForm::createFormatPage()
{
    // Member 0 goes onto FormatFrame before the next member is loaded: FormatPic(1) is given no
    // parent here, yet it is placed in the page's coordinates. The labels below follow the same
    // order.
    FormatPic(0)->setParent(FormatFrame);
    FormatPic.Load(1);
    FormatPic(1)->Move(60, 60, 6240, 300);
    FormatText = ui::placeControl<ui::TextBox>(FormatFrame, "FormatText", 120, 420, 6180, 315);
    FormatLab(0)->setParent(FormatFrame);
    FormatLab.Load(1);
    FormatLab.Load(2);
    // The page has two columns under the format box: 120 to 3720 for the examples and 3900 to 6300
    // for the test, ending level with the box above at 120 + 6180.
    FormatLab(1)->Move(120, 900, 3600, 255);
    FormatExList = ui::placeControl<ui::ListBox>(FormatFrame, "FormatExList", 120, 1170, 3600, 1815);
    FormatPic(0)->Move(3900, 840, 2400, 300);
    FormatLab(0)->Move(3960, 1230, 2340, 255);
    FTestText = ui::placeControl<ui::TextBox>(FormatFrame, "FTestText", 3960, 1500, 2340, 315);
    FormatLab(2)->Move(3960, 1950, 2340, 255);
    FormatSampleText = ui::placeControl<ui::TextBox>(FormatFrame, "FormatSampleText", 3960, 2220, 2340, 315);
    // Locked because the sample is a result: FormatText_Change fills it from the test value and
    // the format.
    FormatSampleText->setLocked(true);
    for (ui::PictureBox* strip : FormatPic.members()) {
        strip->setBorderStyle(0);
        // Qt hides a widget when its parent changes, so member 0 has to be shown again after the
        // move to FormatFrame.
        strip->show();
    }
    for (ui::Label* label : FormatLab.members()) {
        label->setBackStyle(0);
        label->show();
    }
}

void OptionsForm::createViewPage()
{
    VACheck = ui::placeControl<ui::CheckBox>(VAFrame, "VACheck", 120, 120, 4800, 315);
    VAButt = ui::placeControl<ui::Button>(VAFrame, "VAButt", 5040, 90, 1215, 375);
    VAText = ui::placeControl<ui::TextBox>(VAFrame, "VAText", 120, 540, 6135, 2400);
    VAText->setMultiLine(true);
    VAText->setScrollBars(2);
}

// Once per loaded window: the caption, the panels placed in the tab strip and the page captions.
void OptionsForm::Form_Load()
{
    setCaption(txGetText(300, 0));
    for (const auto& [key, panel] : m_panels)
        glPlaceTabPanel(*panel, *MainTab);
    // FormatFrame is not in m_panels because several tabs share it, so it needs its own call here,
    // and its own hiding in Init and MainTab_Click.
    glPlaceTabPanel(*FormatFrame, *MainTab);
    for (ui::PictureBox* panel : { RuleSetFrame, ColRuleFrame, ReconnectFrame })
        glSetThemePanel(*panel);
    FormatLab(0)->setCaption(txGetText(1594, 0));
    FormatLab(2)->setCaption(txGetText(1594, 2));
    SetSeparator(*FormatPic(1), txGetText(1594, 1), false, false, false, QStringLiteral("arsel"), -1);
    SetSeparator(*FormatPic(0), txGetText(1596, 1), false, false, false, QStringLiteral("arsel"), -1);
    glSetCaptionOnPanel(*VACheck, txGetText(306, 1));
    glSetCaptionOnPanel(*VAButt, txGetText(306, 2));
    loadCalendarPageTexts();
    loadUpdatePageTexts();
    reportStyle->loadTexts();
    sheet->loadTexts();
    textOutputProps->loadTexts();
    // Puts the strip behind its sibling widgets. Init shows the strip in every mode, and
    // RuleSetFrame, ColRuleFrame and ReconnectFrame overlap it, so they have to stay in front.
    MainTab->lower();
}

void OptionsForm::actText_Change()
{
    Init();
}

// Runs at every opening, often on a window that is already loaded, so whatever a mode may change
// has to be reset here before the new mode's set-up runs.
void OptionsForm::Init()
{
    // An opener that sets the mode before showing the window touches it first: it loads here.
    load();
    // Cancel and the close box leave "1" here. Without the reset, an opening that ends with OK
    // would still look cancelled to its caller.
    CancelButt->setTag(QString());
    HelpButt->setVisible(false);
    ApplyButt->setVisible(true);
    ApplyButt->setEnabled(true);
    OkButt->setCaption(txGetText(3, 0));
    CancelButt->setCaption(txGetText(4, 0));
    HelpButt->setCaption(txGetText(5, 0));
    ApplyButt->setCaption(txGetText(9, 0));
    // No page of an earlier opening stays; the mode's tab selection shows its own.
    MainTab->ClearTabs();
    for (const auto& [key, panel] : m_panels)
        panel->hide();
    FormatFrame->hide();
    // The Tag is text, so it is turned into a number, rounded and limited to the 16-bit range
    // before use: "11" opens the input-record pages.
    OptTypeNow = mathClampInt16(std::round(mathSafeVal(actText->Tag(), true)));

    // Taken once, at the first opening, while the window still has its design height. Later
    // openings return to this value, even if a mode has resized the window in between.
    if (DesignHeight == 0)
        DesignHeight = int32_t(ui::twipsFromPixels(height()));
    MainTab->Move(mainTabLeft, mainTabTop, mainTabWidth, mainTabHeight);
    setFixedHeight(ui::pixelsFromTwips(DesignHeight));
    MainTab->show();
    // Visibility is set in both directions, since these panels are not in m_panels and the loop
    // above does not hide them.
    RuleSetFrame->setVisible(OptTypeNow == 7);
    ColRuleFrame->setVisible(OptTypeNow == 18);
    ReconnectFrame->setVisible(OptTypeNow == 19);
    // Has to follow the height reset, as centring measures the window's frame.
    placeWindow();

    // Stays true until Init returns, on every path, and then goes back to its former value.
    // Handlers that the set-up triggers can ask for it through initBusy(): MailPages does so to
    // avoid opening the distribution-list picker while a stored choice is loaded.
    QScopedValueRollback busy(InitBusy, true);
    bool tabChosen = false;
    if (!optionsModeKnown(OptTypeNow)) {
        suMsgBox(QStringLiteral("Error: Options"), MsgBoxOkOnly);
    } else {
        HelpButt->setVisible(optionsHelpShown(OptTypeNow));
        ApplyButt->setEnabled(optionsApplyEnabled(OptTypeNow));
        if (OptTypeNow == optionsFormatMode) {
            setupFormatMode();
            // This set-up selects its own tab from the current format, so the general selection
            // below must not override it.
            tabChosen = true;
        } else if (optionsProgramMode(OptTypeNow)) {
            setupProgramMode();
        } else if (OptTypeNow == optionsUpdatePackageMode) {
            setupUpdateMode();
        } else if (OptTypeNow == optionsFolderMode) {
            setupFolderMode();
        } else if (OptTypeNow == optionsColourRulesMode) {
            colourRules->setup();
        } else if (OptTypeNow == optionsUserFunctionMode) {
            userFunction->setup();
        } else if (OptTypeNow == optionsImageImportMode) {
            imageImport->setup();
        } else if (OptTypeNow == optionsFileSetMode) {
            fileSet->setup();
        } else if (OptTypeNow == optionsAccessMode) {
            accessRights->setup();
        } else if (OptTypeNow == optionsInputRecordMode) {
            inputRecord->setup();
        } else if (OptTypeNow == optionsRuleSetMode) {
            ruleSet->setup();
        } else if (OptTypeNow == optionsReportStyleMode) {
            reportStyle->setup();
        } else if (OptTypeNow == optionsSheetMode) {
            sheet->setup();
        } else if (OptTypeNow == optionsReconnectMode) {
            reconnect->setup();
        } else if (OptTypeNow == optionsTextOutputMode) {
            setupTextOutputPages(*this);
        }
        loadProgramPages();
    }

    if (!tabChosen && MainTab->TabCount() > 0) {
        // MainTabSelectedInd is the tab an opener asks for, counted from 1. With three tabs, 2
        // opens the second, while 0 or 5 falls back to the first. It is cleared after use, so it
        // counts for one opening only.
        const int wanted = MainTabSelectedInd >= 1 && MainTabSelectedInd <= MainTab->TabCount()
            ? MainTabSelectedInd
            : 1;
        MainTabSelectedInd = 0;
        // The wanted tab may be selected already, and then setting the same index need not raise
        // Click. Calling the handler directly makes sure that its panel appears.
        if (MainTab->SelectedIndex() == wanted)
            MainTab_Click();
        else
            MainTab->setSelectedIndex(wanted);
    }
    MainTabSelectedInd = 0;
    // Comes last so that the buttons follow the height the window has after the set-up.
    placeButtonRow();
}

// Centred on the main window; a second dialog over a shown first one stands cascaded. Placed by
// its frame, as the windows it is placed against are measured.
void OptionsForm::placeWindow()
{
    // Cascades only over another dialog that is visible; with no first dialog, a hidden one, or
    // this window itself, it goes on to centring. The step of 600 twips is 40 pixels at 96 dpi.
    const OptionsForm* first = firstOptionsDialog();
    if (first && first != this && first->isVisible()) {
        const int step = ui::pixelsFromTwips(optionsCascadeTwips);
        move(first->pos() + QPoint(step, step));
        return;
    }
    const QRect area = dialogCentringArea();
    const QSize size = frameGeometry().size();
    // Half of the spare room goes on each side: in an area 1000 wide starting at 200, a frame 460
    // wide is put at 200 + 540 / 2 = 470. Qt's move() positions the frame, which is why the size
    // above includes it.
    move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

// The buttons along the bottom edge of the window as it now is.
void OptionsForm::placeButtonRow()
{
    // At the design height this gives the same 3740 as createFrame; a window 1500 twips taller
    // puts the row at 5240. HelpButt moves along even while hidden.
    const double top = ui::twipsFromPixels(height()) - ApplyButt->Height() - buttonRowGap;
    for (ui::Button* button : { ApplyButt, OkButt, CancelButt, HelpButt })
        button->Move(button->Left(), top);
}

// Tab indexes start at 1, so 0 or less means that no tab is selected and gives an empty key.
QString OptionsForm::selectedTabKey() const
{
    const int selected = MainTab->SelectedIndex();
    return selected > 0 ? MainTab->TabKey(selected) : QString();
}

void OptionsForm::MainTab_Click()
{
    // A Click raised while a page is still being shown is ignored; otherwise it would start a
    // second switch inside the first.
    if (m_switching > 0)
        return;
    // The sum is an int; the cast keeps both arguments the same type, which the template needs to
    // deduce it. The old count comes back when the function ends.
    QScopedValueRollback guard(m_switching, int16_t(m_switching + 1));
    const QString key = selectedTabKey();
    for (const auto& [panelKey, panel] : m_panels)
        panel->setVisible(panelKey == key);
    // Tabs such as "form5" have no panel of their own in the list and share FormatFrame, which is
    // refilled for the chosen kind. The test takes four characters, so "fonts" does not match.
    if (key.left(4) == u"form")
        showFormatPage(key);
    else
        FormatFrame->hide();
}

// Returns false only when applyFolderMode refuses, and OkButt_Click then keeps the window open.
// Modes without a branch have nothing to write at this point and count as applied; the mail pages,
// for example, store each change as it is made.
bool OptionsForm::ApplyAll()
{
    // The Tag holds the applied format, and FormatText the one being edited. The set-up and the
    // page both start from the Tag, so an opener puts the current format there and reads the
    // result from the same place.
    if (OptTypeNow == optionsFormatMode)
        FormatFrame->setTag(FormatText->Text());
    else if (optionsProgramMode(OptTypeNow))
        applyProgramMode();
    else if (OptTypeNow == optionsFolderMode)
        return applyFolderMode();
    else if (OptTypeNow == optionsInputRecordMode)
        inputRecord->apply();
    else if (OptTypeNow == optionsRuleSetMode)
        ruleSet->apply();
    else if (OptTypeNow == optionsSheetMode)
        sheet->apply();
    else if (OptTypeNow == optionsAccessMode)
        accessRights->apply();
    return true;
}

void OptionsForm::OkButt_Click()
{
    if (ApplyAll())
        Hide();
}

void OptionsForm::ApplyButt_Click()
{
    ApplyAll();
}

void OptionsForm::CancelButt_Click()
{
    // The mark is set before Hide, so it is in place as soon as the window disappears.
    // Form_QueryUnload sets the same one, and the caller sees no difference between the button and
    // the close box.
    CancelButt->setTag(QStringLiteral("1"));
    cancelProgramMode();
    Hide();
}

void OptionsForm::HelpButt_Click()
{
    const QString topic = optionsHelpTopic(OptTypeNow, selectedTabKey());
    if (!topic.isEmpty())
        suShowHelp(topic);
}

// The close box cancels and keeps the window loaded, so the caller can still read it; an
// unload by code goes on.
void OptionsForm::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode)
{
    // Done before the reason is checked, so the timer's Tag is cleared both when the window really
    // unloads and when it is only hidden.
    ReconnectTimer->setTag(QString());
    if (UnloadMode != static_cast<int16_t>(ui::CloseReason::ControlMenu))
        return;
    CancelButt->setTag(QStringLiteral("1"));
    cancelProgramMode();
    Cancel = 1;
    Hide();
}

// Mode 5: the format tabs the field kind offers, opened on the tab of the current format.
void OptionsForm::setupFormatMode()
{
    setCaption(txGetText(1590, 0));
    const QStringList keys = formatTabKeys(FormatType);
    // Item 0 of this text group is the window's caption, so the tab names start one later: "form5"
    // takes item 6.
    for (const QString& key : keys)
        MainTab->AddTab(txGetText(1590, int16_t(suKeyNumber(key) + 1)), key);
    if (keys.isEmpty())
        return;
    // Only field kind 1 looks for the tab that fits the current format; the other kinds open on
    // their first tab.
    const int wanted = FormatType == 1 ? MainTab->TabIndex(formatTabForFormat(FormatFrame->Tag())) : 1;
    if (MainTab->SelectedIndex() == wanted)
        MainTab_Click();
    else
        MainTab->setSelectedIndex(wanted);
}

// The value-format page for the tab "form" + kind: its examples, the format and the test value.
void OptionsForm::showFormatPage(const QString& key)
{
    const auto kind = int16_t(suKeyNumber(key));
    // Read from the Tag and not from FormatText, so changing tabs starts again from the applied
    // format and not from what was typed on the previous tab.
    const QString current = FormatFrame->Tag();
    FormatExList->Clear();
    if (kind == recordSetFormatKind) {
        const int32_t formId = suPickForm(formIdAt(0), QString(), txGetText(1591, 0));
        // A negative number means that no form was picked: FormatText then keeps its text and the
        // list offers only "_id", which is added in either case so that index 0 exists.
        if (formId >= 0) {
            glFillFieldsCombo(*FormatExList, formId, true, false, 0, false, false);
            if (FormatExList->ListCount() > 0) {
                FormatText->setText(recordSetFormatStart(current, FormatExList->List(0)));
                // The caret goes to the end, so a field inserted by double click lands after the
                // starting format.
                FormatText->setSelStart(int(FormatText->Text().size()));
            }
        }
        FormatExList->AddItem(QStringLiteral("_id"));
        FormatExList->setListIndex(0);
    } else {
        for (const QString& entry : formatExampleEntries(kind, current))
            FormatExList->AddItem(entry);
        FormatExList->setListIndex(formatExampleSelected);
    }
    // Called directly so that the format follows the selected example even if setting the index
    // raises no Click. On "form5" it returns at once and leaves the format set above alone.
    FormatExList_Click();
    FormatFrame->show();
    FormatLab(1)->setCaption(txGetText(1591, kind == recordSetFormatKind ? 2 : 1));
    FTestText->setText(formatTestValue(kind));
}

void OptionsForm::FormatExList_Click()
{
    // On this tab the list holds fields to insert, and a single click must not replace the format
    // being put together; FormatExList_DblClick does the inserting.
    if (selectedTabKey() == u"form5")
        return;
    const int entry = FormatExList->ListIndex();
    if (entry < 0)
        return;
    FormatText->setText(formatOfExample(entry, FormatExList->List(entry), FormatFrame->Tag()));
}

void OptionsForm::FormatExList_DblClick()
{
    const int entry = FormatExList->ListIndex();
    if (selectedTabKey() != u"form5" || entry < 0)
        return;
    // The field name is put between bars at the caret and the rest of the format stays: "_id" goes
    // in as "|_id|".
    txInsertAtCaret(*FormatText, QLatin1Char('|') + FormatExList->List(entry) + QLatin1Char('|'));
}

void OptionsForm::FormatText_Change()
{
    // The sample depends on both boxes, so FTestText_Change comes through here too.
    FormatSampleText->setText(pvFormatValue(FTestText->Text(), FormatText->Text()));
}

void OptionsForm::FTestText_Change()
{
    FormatText_Change();
}

void OptionsForm::VAButt_Click()
{
    // The box takes whatever the formula editor returns as its whole new text.
    VAText->setText(suEditTextFormula(VAText->Text(), -1, QString()));
}

} // namespace korva
