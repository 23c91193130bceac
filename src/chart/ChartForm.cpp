// The chart settings window: its controls, one-time set-up, tab set, preview, OK and Cancel.
#include "chart/ChartForm.h"

#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "chart/ChartData.h"
#include "chart/ChartDraw.h"
#include "chart/ChartPipeline.h"
#include "chart/ChartState.h"
#include "common/ParamString.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/NumberCombos.h"
#include "dialogs/SmallServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Color.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "store/Database.h"
#include "store/RecordData.h"

#include <QCoreApplication>
#include <QImage>
#include <QPointer>

namespace korva {

namespace {

// Geometry of the window in twips: the tab strip on the left, the preview on the right.
constexpr double cdTabLeft = 105, cdTabTop = 60;
// The strip is larger than a page by its borders: pages sit 30 in from the left and 330 down,
// below the tabs, which leaves 60 on the right and 65 at the bottom.
constexpr double cdTabWidth = cdForm::pageWidth + 90, cdTabHeight = cdForm::pageHeight + 395;
constexpr double cdPreviewLeft = cdTabLeft + cdTabWidth + 135, cdPreviewWidth = 6300;
// The window ends 105 to the right of the preview, the same margin as on the left of the tab
// strip.
constexpr double cdFormClientWidth = cdPreviewLeft + cdPreviewWidth + 105, cdFormClientHeight = 7110;
constexpr double cdMessageStripHeight = 780;
// The buttons end at 6630 + 375 = 7005, again 105 above the window's lower edge.
constexpr double cdButtonTop = 6630, cdButtonWidth = 1215, cdButtonHeight = 375;

// The fixed lists: the control, the text group and the number of entries.
struct FixedListTexts {
    // A pointer to the form's member, so that the table can name a control without a form at hand;
    // fillFixedLists resolves it with its own form.
    ui::ComboBox* cdForm::*single;
    int16_t group;
    int16_t count;
};

} // namespace

// Creates and places the controls and connects their handlers. Captions, list entries and the
// final place of the panels wait for Form_Load, so a form that is constructed but not loaded shows
// no texts.
cdForm::cdForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("cdForm"));
    // With CustomizeWindowHint only the listed decorations appear: a title and a close box, but no
    // minimise or maximise buttons. The fixed size below fits that.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::pixelsFromTwips(cdFormClientWidth), ui::pixelsFromTwips(cdFormClientHeight));

    MainTab = ui::placeControl<ui::TabStrip>(this, "MainTab", cdTabLeft, cdTabTop, cdTabWidth, cdTabHeight);
    for (const int16_t page : { dataSetPage, legendPage, axisPage, plotPage, orderPage, datePage })
        cdFrame.Load(page);
    // The panels are placed in the tab strip by the one-time set-up; their controls are placed
    // on them in the panel's twips now.
    for (ui::PictureBox* panel : cdFrame.members())
        panel->Move(cdTabLeft + 30, cdTabTop + 330, pageWidth, pageHeight);
    // The page builders put their controls on the panels, so they can run only after the panels
    // are loaded and sized.
    createTypePage();
    createDataSetPage();
    createLegendPage();
    createAxisPage();
    createPlotPage();
    createPiePanel();
    createOrderPage();
    createDatePage();

    const double previewTop = cdTabTop + 330;
    // The height is the page's less 200, as in placePreview when there is no message.
    ui::placeMember(cdPic, 0, this, cdPreviewLeft, previewTop, cdPreviewWidth, pageHeight - 200);
    cdPic(0)->setBorderStyle(0);
    cdPic(0)->setAutoRedraw(true);
    // Drawing in the preview counts in pixels, which Redraw relies on for its border. The
    // control's own Width and Height are still read in twips.
    cdPic(0)->setScaleMode(ui::Unit::Pixels);
    // The message strip shares the preview's top left corner and stays hidden until placePreview
    // shows it and moves the preview down.
    ui::placeMember(cdPic, 1, this, cdPreviewLeft, previewTop, cdPreviewWidth, cdMessageStripHeight);
    cdPic(1)->setBorderStyle(0);
    cdPic(1)->setBackColor(ui::rgb(255, 255, 225));
    cdPicLab = ui::placeControl<ui::Label>(cdPic(1), "cdPicLab", 90, 30, cdPreviewWidth - 180, cdMessageStripHeight - 60);
    cdPicLab->setBackStyle(0);
    cdPicLab->setWordWrap(true);
    cdPic(1)->hide();

    TempPic = ui::placeControl<ui::PictureBox>(this, "TempPic", 0, 0, 300, 300);
    TempPic->setScaleMode(ui::Unit::Pixels);
    TempPic->setAutoRedraw(true);
    TempPic->hide();

    // The buttons are placed from the right edge: Cancel ends 105 before it, and OK ends 120
    // before Cancel starts.
    OkButt = ui::placeControl<ui::Button>(
        this, "OkButt", cdFormClientWidth - 2 * cdButtonWidth - 225, cdButtonTop, cdButtonWidth, cdButtonHeight);
    OkButt->setDefault(true);
    CancelButt = ui::placeControl<ui::Button>(
        this, "CancelButt", cdFormClientWidth - cdButtonWidth - 105, cdButtonTop, cdButtonWidth, cdButtonHeight);
    CancelButt->setCancel(true);
    // Comes last because it connects the controls created above through their member pointers.
    wireHandlers();
}

// A single control is connected with ui::on, a control array with its own on(), which gives all
// its members one handler. A new control needs its line here, or its changes never reach the
// settings.
void cdForm::wireHandlers()
{
    ui::on(this, &ui::Form::Load, this, &cdForm::Form_Load);
    ui::on(this, &ui::Form::QueryUnload, this, &cdForm::Form_QueryUnload);
    ui::on(MainTab, &ui::TabStrip::Click, this, &cdForm::MainTab_Click);
    ui::on(OkButt, &ui::Button::Click, this, &cdForm::OkButt_Click);
    ui::on(CancelButt, &ui::Button::Click, this, &cdForm::CancelButt_Click);

    ui::on(cdTypeList, &ui::ListBox::Click, this, &cdForm::cdTypeList_Click);
    cdCheck.on(&ui::CheckBox::Click, this, &cdForm::cdCheck_Click);
    cdColPic.on(&ui::PictureBox::Click, this, &cdForm::cdColPic_Click);
    cdFontButt.on(&ui::Button::Click, this, &cdForm::cdFontButt_Click);
    ui::on(cd3DSlider, &ui::ComboBox::Click, this, &cdForm::cd3DSlider_Click);
    ui::on(cdLegPosCombo, &ui::ComboBox::Click, this, &cdForm::cdLegPosCombo_Click);
    cdBorderCombo.on(&ui::ComboBox::Click, this, &cdForm::cdBorderCombo_Click);
    ui::on(AxisTitleText, &ui::TextBox::Change, this, &cdForm::AxisTitleText_Change);
    ui::on(axisAngleCombo, &ui::ComboBox::Click, this, &cdForm::axisAngleCombo_Click);
    // An editable list changes its text by a choice (Click) or by typing (Change).
    ui::on(axisFormatText, &ui::ComboBox::Click, this, &cdForm::axisFormatText_Change);
    ui::on(axisFormatText, &ui::ComboBox::Change, this, &cdForm::axisFormatText_Change);
    ui::on(cdMaxLenCombo, &ui::ComboBox::Click, this, &cdForm::cdMaxLenCombo_Click);
    // Another editable list, so typing and choosing both lead to one handler, as for the axis
    // format; the pie format below does the same.
    ui::on(LabelFormatCombo, &ui::ComboBox::Click, this, &cdForm::LabelFormatCombo_Change);
    ui::on(LabelFormatCombo, &ui::ComboBox::Change, this, &cdForm::LabelFormatCombo_Change);
    pieSlider.on(&ui::ComboBox::Click, this, &cdForm::pieSlider_Click);
    ui::on(pieLocationCombo, &ui::ComboBox::Click, this, &cdForm::pieLocationCombo_Click);
    ui::on(PieFormatCombo, &ui::ComboBox::Click, this, &cdForm::PieFormatCombo_Change);
    ui::on(PieFormatCombo, &ui::ComboBox::Change, this, &cdForm::PieFormatCombo_Change);
    ui::on(PieBackCombo, &ui::ComboBox::Click, this, &cdForm::PieBackCombo_Click);
    ui::on(cdOrderCombo, &ui::ComboBox::Click, this, &cdForm::cdOrderCombo_Click);
    ui::on(cdMaxValCombo, &ui::ComboBox::Click, this, &cdForm::cdMaxValCombo_Click);
    ui::on(cdOtherText, &ui::TextBox::Change, this, &cdForm::cdOtherText_Change);
    cdDateOpt.on(&ui::OptionButton::Click, this, &cdForm::cdDateOpt_Click);
    cdDateCombo.on(&ui::ComboBox::Click, this, &cdForm::cdDateCombo_Click);
    cdDateText.on(&ui::TextBox::Change, this, &cdForm::cdDateText_Change);

    cdButt.on(&ui::Button::Click, this, &cdForm::cdButt_Click);
    ui::on(cdNameText, &ui::TextBox::Change, this, &cdForm::cdNameText_Change);
    ui::on(cdArgCombo, &ui::ComboBox::Click, this, &cdForm::cdArgCombo_Click);
    ui::on(cdValCombo, &ui::ComboBox::Click, this, &cdForm::cdValCombo_Click);
    ui::on(cdOpCombo, &ui::ComboBox::Click, this, &cdForm::cdOpCombo_Click);
    cdSpecCombo.on(&ui::ComboBox::Click, this, &cdForm::cdSpecCombo_Click);
    ui::on(cdColTranspCombo, &ui::ComboBox::Click, this, &cdForm::cdColTranspCombo_Click);
}

// Fills in everything that depends on the language texts and places the panels in the tab strip.
// OK, Cancel and the close box merely hide the window, so this does not run again each time the
// window is shown.
void cdForm::Form_Load()
{
    setCaption(txGetText(3385, 0));
    OkButt->setCaption(txGetText(3, 0));
    CancelButt->setCaption(txGetText(4, 0));
    cdButt(2)->setCaption(txGetText(3387, 0));
    cdButt(3)->setCaption(txGetText(3387, 1));

    for (ui::PictureBox* panel : cdFrame.members())
        glPlaceTabPanel(*panel, *MainTab);
    glSetThemePanel(*PiePic);
    for (ui::PictureBox* strip : cdSpecPic.members())
        glSetThemePanel(*strip);
    NoDSPic->setBackColor(cdFrame(typePage)->BackColor());

    fillFixedLists();

    // Format presets: 0..10 label formats as they stand, 11..14 pie formats and 0..3 axis formats
    // with their line-break mark.
    LabelFormatCombo->Clear();
    PieFormatCombo->Clear();
    axisFormatText->Clear();
    // One text group serves three lists: the first four presets go into both the label and the
    // axis list, and the last four into the pie list only.
    for (int16_t i = 0; i <= 14; ++i) {
        const QString preset = txGetText(3360, i);
        // Replacing changes a string in place, so it works on a copy; the label list needs the
        // preset with its mark untouched.
        const QString withBreak = QString(preset).replace(QStringLiteral("[*]"), QStringLiteral("[br]"));
        if (i <= 10)
            LabelFormatCombo->AddItem(preset);
        else
            PieFormatCombo->AddItem(withBreak);
        if (i <= 3)
            axisFormatText->AddItem(withBreak);
    }

    // The space is part of the unit, so the degree text stands apart from the number while the
    // percent sign follows it directly.
    const QString degrees = QLatin1Char(' ') + txGetText(3370, 0);
    const QString percent = QStringLiteral("%");
    glFillNumberCombo(*cd3DSlider, 0, 20, 2, percent);
    glFillNumberCombo(*pieSlider(0), 0, 85, 5, degrees);
    glFillNumberCombo(*pieSlider(1), 20, 80, 5, percent);
    glFillNumberCombo(*axisAngleCombo, 0, 90, 15, degrees);
    glFillNumberCombo(*cdMaxValCombo, 1, 40, 1, QString());
    glFillNumberCombo(*cdMaxLenCombo, 3, 30, 1, QLatin1Char(' ') + txGetText(3385, 2));
    glFillNumberCombo(*cdDateCombo(1), 1, 40, 1, QString());

    // Boxes take the width of their caption (within the room they were given), so that only a
    // click on the caption or the box toggles them.
    const auto fitCaption = [](QWidget& box) { box.resize(qMin(box.width(), box.sizeHint().width()), box.height()); };
    for (ui::OptionButton* option : cdDateOpt.members()) {
        // The caption has to be set before the box is fitted, because the size hint depends on it.
        // The control's index is also its text number, so renumbering a control means moving its
        // text.
        glSetCaptionOnPanel(*option, txGetText(3325, option->Index()));
        fitCaption(*option);
    }
    for (ui::CheckBox* box : cdCheck.members()) {
        glSetCaptionOnPanel(*box, txGetText(3375, box->Index()));
        fitCaption(*box);
    }
    for (ui::Label* label : cdLab.members()) {
        // As with the boxes above, the label's index picks its text from the group.
        label->setCaption(txGetText(3380, label->Index()));
        label->setBackStyle(0);
    }

    // The order matters: the preview is raised last and so lies above the message strip, while the
    // tab strip goes to the back so that it cannot cover the panels.
    cdPic(1)->raise();
    cdPic(0)->raise();
    MainTab->lower();
    Move((ui::Screen::Width() - Width()) / 2, (ui::Screen::Height() - Height()) / 2);
}

// Lists held in plain members come from the table; lists that belong to control arrays have no
// member pointer of their own and are filled one by one below. Entry i of a list is text i of its
// group, so the order of the texts is the order of the choices.
void cdForm::fillFixedLists()
{
    const FixedListTexts lists[] = {
        { &cdForm::cdOpCombo, 3330, 4 },
        { &cdForm::cdLegPosCombo, 3425, 4 },
        { &cdForm::cdColTranspCombo, 3350, 11 },
        { &cdForm::pieLocationCombo, 3390, 3 },
        { &cdForm::PieBackCombo, 3395, 5 },
    };
    const auto fill = [](ui::ComboBox& list, int16_t group, int16_t count) {
        // Emptying the list first keeps its entries from doubling if the form is loaded again.
        list.Clear();
        for (int16_t i = 0; i < count; ++i)
            list.AddItem(txGetText(group, i));
    };
    for (const FixedListTexts& list : lists)
        fill(*(this->*list.single), list.group, list.count);
    fill(*cdBorderCombo(0), 3427, 4);
    fill(*cdSpecCombo(0), 3340, 10);
    fill(*cdSpecCombo(1), 3405, 4);
    fill(*cdSpecCombo(3), 3345, 5);
    fill(*cdDateCombo(0), 3415, 4);
}

// The outcome is left in the Tag of the Cancel button: empty after OK, "1" after Cancel. The
// window is hidden, not unloaded, so that the Tag and the edited keys can still be read
// afterwards.
void cdForm::OkButt_Click()
{
    CancelButt->setTag(QString());
    Hide();
}

void cdForm::CancelButt_Click()
{
    CancelButt->setTag(QStringLiteral("1"));
    Hide();
}

// The close box counts as Cancel and only hides the window; the program's end unloads it.
void cdForm::Form_QueryUnload(int16_t& cancel, int16_t unloadMode)
{
    // Any other reason, such as the end of the program, goes through and lets the form unload.
    if (unloadMode != static_cast<int16_t>(ui::CloseReason::ControlMenu))
        return;
    cancel = 1;
    CancelButt_Click();
}

// Rebuilds the tabs to suit the chart type, but only when something they depend on has changed.
// Rebuilding goes back to the first tab, so without this check a call after a small change would
// take the user away from the current page.
void cdForm::UpdateMainTab()
{
    const int32_t type = ParGetNum(cdParSS, QStringLiteral("cd_type"));
    // The state is joined into one text: type 2 with "cd_date" 1 and the check box visible gives
    // "2,1,1". It is kept in the tab strip's Tag for the next comparison.
    const QString signature = QString::number(type) + QLatin1Char(',')
        + QString::number(ParGetNum(cdParSS, QStringLiteral("cd_date"))) + QLatin1Char(',')
        + QLatin1String(cdCheck(1)->Visible() ? "1" : "0");
    if (signature == MainTab->Tag())
        return;
    MainTab->ClearTabs();
    const auto add = [this](int16_t page, int16_t caption) {
        // The page number travels in the tab's key, "cdop6" for page 6, and MainTab_Click reads it
        // back. The caption has a number of its own because the same page can carry different
        // titles.
        MainTab->AddTab(txGetText(3300, caption), QStringLiteral("cdop") + QString::number(page));
    };
    add(0, 0);
    // Type 4 has no axes, so tabs 3 and 4 are left out, as is tab 2; page 5 stays under another
    // caption.
    if (type == 4) {
        add(1, 7);
        add(6, 8);
        add(5, 6);
    } else {
        add(1, 1);
        // Date charts offer the date page where other charts have the order page, so the two are
        // not shown together.
        if (cdIsDateChart(cdParSS))
            add(7, 9);
        else
            add(6, 8);
        add(2, 2);
        add(3, 3);
        add(4, 4);
        add(5, 5);
    }
    // Stored before the page is shown, so that a call of UpdateMainTab from there would find the
    // tabs up to date and return.
    MainTab->setTag(signature);
    MainTab->setSelectedIndex(1);
    MainTab_Click();
}

void cdForm::MainTab_Click()
{
    const int selected = MainTab->SelectedIndex();
    // Tabs count from 1. Without a selection the page becomes -1, which matches no panel, so the
    // pages are hidden and no axis is current.
    const int32_t page = selected > 0 ? suKeyNumber(MainTab->TabKey(selected)) : -1;
    for (ui::PictureBox* panel : cdFrame.members())
        panel->setVisible(panel->Index() == page || (page == 4 && panel->Index() == axisPage));
    // Both axis tabs use the one panel axisPage, and CurAxis tells them apart with the letter that
    // ends the axis keys. It must be set before loadAxisControls fills the panel for that axis.
    CurAxis = page == 3 ? QStringLiteral("x") : page == 4 ? QStringLiteral("y") : QString();
    if (!CurAxis.isEmpty())
        loadAxisControls();
}

// Computes the chart from the edited keys and draws it in the preview, with the message of the
// computation above it if there is one.
void cdForm::Redraw(int16_t keepUpTo)
{
    // While Loading is -1 nothing is computed or drawn, so controls can be filled without a redraw
    // for each one.
    if (Loading == -1)
        return;
    VarStore vars;
    // The preview has its own data and starts with a fresh variable store, so the points of the
    // folder's chart in the main window stay as they are.
    cdComputeChartData(cdParSS, gChartState.chartPreviewData, vars, gDatabase.curRecord, keepUpTo);
    const QString& message = gChartState.chartPreviewData.LastMessage;
    if (!message.isEmpty())
        cdPicLab->setCaption(txGetText(3430, 0) + QStringLiteral("\r\n") + message);
    // Must come before the size is read, because a message makes the preview lower.
    placePreview(!message.isEmpty());

    ui::PictureBox& preview = *cdPic(0);
    const double width = preview.Width() / gProgram.twipsPerPixelX;
    const double height = preview.Height() / gProgram.twipsPerPixelY;
    // A chart that cannot be drawn leaves an empty preview, not the picture of an earlier chart.
    preview.setPicture(QImage());
    cdDrawChart(preview, cdParSS, &gChartState.chartPreviewData, width, height);
    // The last pixel is one less than the size: a preview 420 pixels wide has its right border at
    // 419. Drawn after the chart, or the chart would cover it.
    preview.Line(0, 0, width - 1, height - 1, ui::rgb(150, 150, 150), ui::LineKind::Box);
}

void cdForm::placePreview(bool withMessage)
{
    ui::PictureBox& strip = *cdPic(1);
    // Measured from a page panel, so the preview keeps in line with the pages if the set-up has
    // resized them.
    const double panelHeight = cdFrame(dataSetPage)->Height();
    strip.setVisible(withMessage);
    cdPicLab->setHeight(strip.Height() - 60);
    // With a strip of 780 the preview starts 780 lower and is 780 shorter, so its bottom edge
    // stays where it is without a message.
    if (withMessage)
        cdPic(0)->Move(cdPic(0)->Left(), strip.Top() + strip.Height(), cdPic(0)->Width(),
            panelHeight - strip.Height() - 200);
    else
        cdPic(0)->Move(cdPic(0)->Left(), strip.Top(), cdPic(0)->Width(), panelHeight - 200);
}

// The one settings window, created at the first call and reused with its controls afterwards. The
// QPointer turns null when the form is destroyed, so a later call creates a new one instead of
// using a dead pointer.
cdForm& sharedChartForm()
{
    static QPointer<cdForm> form;
    if (!form) {
        form = new cdForm;
        // Deletes the form while the application object is being torn down, since a widget should
        // not outlive it until the static variables are destroyed. If the form is already gone,
        // the pointer is null and the delete does nothing.
        qAddPostRoutine([] { delete form; });
    }
    // Creation does not load the form, and an existing form may have been unloaded, so both cases
    // are caught here before it is handed out.
    if (!form->isLoaded())
        form->load();
    return *form;
}

} // namespace korva
