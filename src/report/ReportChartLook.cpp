/*
 * Runs the settings dialog for the look of a report chart. repEditChartLook creates the form, has
 * Init fill the controls from the settings text and shows it; Look turns the controls back into a
 * RepChartLook. Edits end in Look_Change, which redraws the sample unless Init is still filling,
 * and both the sample and OK write that look into a copy of the settings received. The Tag of
 * CancelButt carries the outcome: empty means confirmed.
 */
#include "report/ReportChartLook.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/DialogsState.h"
#include "dialogs/FontDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextBox.h"
#include "report/ReportChartControl.h"

#include <QApplication>
#include <QScopedValueRollback>

#include <algorithm>

namespace korva {

namespace {

constexpr int lookClientWidth = 9120;
constexpr int lookClientHeight = 5880;
constexpr double lookLabelLeft = 120;
constexpr double lookFieldLeft = 1680;
constexpr double lookFieldWidth = 3120;
constexpr double lookRowHeight = 285;
constexpr double lookSeriesTop = 2220;
constexpr double lookSeriesStep = 390;
constexpr double lookButtonTop = 5340;
constexpr double lookButtonWidth = 1335;
constexpr double lookButtonHeight = 375;

// The chart types the option buttons offer, in their order: type and horizontal bars.
struct LookType {
    const char* caption;
    const char* type;
    bool horizontal;
};
// Init ticks the option by this table and Look reads the choice back from it. The constructor
// places the options by the same index, so a new or moved row needs its left and width there too.
constexpr LookType lookTypes[] = {
    {"Bars", "bar", false}, {"Horizontal bars", "bar", true}, {"Lines", "line", false}, {"Pie", "pie", false}};
constexpr int16_t lookTypeCount = int16_t(std::size(lookTypes));

ui::Label* lookLabel(QWidget* parent, const char* name, const char* caption, double top, double left = lookLabelLeft)
{
    // The label sits 30 twips lower than its row, and with the usual left its width of 1680 - 180
    // = 1500 ends it at 1620, 60 short of the fields.
    auto* label = ui::placeControl<ui::Label>(parent, name, left, top + 30, lookFieldLeft - 180, lookRowHeight);
    label->setCaption(QString::fromUtf8(caption));
    return label;
}

} // namespace

ChartLookForm::ChartLookForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("ChartLookForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::pixelsFromTwips(lookClientWidth), ui::pixelsFromTwips(lookClientHeight));
    setCaption(QStringLiteral("Chart look"));

    TypeFrame = ui::placeControl<ui::Frame>(this, "TypeFrame", lookLabelLeft, 60, 4680, 690);
    TypeFrame->setCaption(QStringLiteral("Chart type"));
    for (int16_t i = 0; i < lookTypeCount; ++i) {
        const double left = i == 0 ? 120 : i == 1 ? 900 : i == 2 ? 2640 : 3660;
        const double width = i == 1 ? 1680 : 960;
        ui::OptionButton* option = ui::placeMember(TypeOpt, i, TypeFrame, left, 300, width, lookRowHeight);
        option->setCaption(QString::fromUtf8(lookTypes[i].caption));
    }

    lookLabel(this, "TitleLab", "Title:", 900);
    TitleText = ui::placeControl<ui::TextBox>(this, "TitleText", lookFieldLeft, 900, lookFieldWidth, lookRowHeight + 30);
    lookLabel(this, "XTitleLab", "Category axis:", 1290);
    XTitleText = ui::placeControl<ui::TextBox>(this, "XTitleText", lookFieldLeft, 1290, lookFieldWidth, lookRowHeight + 30);
    lookLabel(this, "YTitleLab", "Value axis:", 1680);
    YTitleText = ui::placeControl<ui::TextBox>(this, "YTitleText", lookFieldLeft, 1680, lookFieldWidth, lookRowHeight + 30);

    lookLabel(this, "SeriesLab", "Series:", lookSeriesTop);
    for (int16_t i = 0; i < repChartSeriesMax; ++i) {
        const double top = lookSeriesTop + lookSeriesStep * i;
        ui::PictureBox* swatch = ui::placeMember(SerColPic, i, this, lookFieldLeft, top, 315, lookRowHeight + 30);
        swatch->setCursor(Qt::PointingHandCursor);
        ui::placeMember(SerNameText, i, this, lookFieldLeft + 420, top, lookFieldWidth - 420, lookRowHeight + 30);
    }

    // From here each top builds on the one before: 2220 + 4 × 390 + 60 = 3840 for the check boxes,
    // 4260 for the depth row, 4680 for the font row. A higher repChartSeriesMax pushes these down,
    // while the form height and the OK and Cancel buttons stay put.
    const double checkTop = lookSeriesTop + lookSeriesStep * repChartSeriesMax + 60;
    LegendCheck = ui::placeControl<ui::CheckBox>(this, "LegendCheck", lookLabelLeft, checkTop, 1500, lookRowHeight);
    LegendCheck->setCaption(QStringLiteral("Legend"));
    LabelsCheck = ui::placeControl<ui::CheckBox>(this, "LabelsCheck", lookFieldLeft, checkTop, 1500, lookRowHeight);
    LabelsCheck->setCaption(QStringLiteral("Value labels"));
    GridCheck = ui::placeControl<ui::CheckBox>(this, "GridCheck", 3300, checkTop, 1500, lookRowHeight);
    GridCheck->setCaption(QStringLiteral("Grid lines"));

    const double depthTop = checkTop + 420;
    lookLabel(this, "DepthLab", "3D depth:", depthTop);
    DepthText = ui::placeControl<ui::TextBox>(this, "DepthText", lookFieldLeft, depthTop, 600, lookRowHeight + 30);
    lookLabel(this, "BackColLab", "Background:", depthTop, 2460);
    BackColPic = ui::placeControl<ui::PictureBox>(this, "BackColPic", 3660, depthTop, 315, lookRowHeight + 30);
    BackColPic->setCursor(Qt::PointingHandCursor);

    const double fontTop = depthTop + 420;
    FontButt = ui::placeControl<ui::Button>(this, "FontButt", lookLabelLeft, fontTop - 30, 1380, lookButtonHeight);
    FontButt->setCaption(QStringLiteral("Font..."));
    FontLab = ui::placeControl<ui::Label>(this, "FontLab", lookFieldLeft, fontTop + 30, lookFieldWidth, lookRowHeight);

    PreviewPic = ui::placeControl<ui::PictureBox>(this, "PreviewPic", 5040, 120, 3960, 5040);
    PreviewPic->setAutoRedraw(true);
    PreviewPic->setBackColor(0xFFFFFF);

    OkButt = ui::placeControl<ui::Button>(this, "OkButt", 6180, lookButtonTop, lookButtonWidth, lookButtonHeight);
    OkButt->setDefault(true);
    CancelButt = ui::placeControl<ui::Button>(this, "CancelButt", 7665, lookButtonTop, lookButtonWidth, lookButtonHeight);
    CancelButt->setCancel(true);

    TypeOpt.on(&ui::OptionButton::Click, this, &ChartLookForm::TypeOpt_Click);
    SerColPic.on(&ui::PictureBox::Click, this, &ChartLookForm::SerColPic_Click);
    SerNameText.on(&ui::TextBox::Change, this, &ChartLookForm::SerNameText_Change);
    for (ui::TextBox* text : {TitleText, XTitleText, YTitleText, DepthText})
        ui::on(text, &ui::TextBox::Change, this, &ChartLookForm::Look_Change);
    for (ui::CheckBox* check : {LegendCheck, LabelsCheck, GridCheck})
        ui::on(check, &ui::CheckBox::Click, this, &ChartLookForm::Look_Change);
    ui::on(BackColPic, &ui::PictureBox::Click, this, &ChartLookForm::BackColPic_Click);
    ui::on(FontButt, &ui::Button::Click, this, &ChartLookForm::FontButt_Click);
    ui::on(OkButt, &ui::Button::Click, this, &ChartLookForm::OkButt_Click);
    ui::on(CancelButt, &ui::Button::Click, this, &ChartLookForm::CancelButt_Click);
}

void ChartLookForm::Init(const QString& settings)
{
    // Setting the controls can raise their change events; while the flag is up Look_Change ignores
    // them, so no sample is drawn from half-filled controls. The guard puts the flag back when
    // Init returns.
    QScopedValueRollback guard(m_filling, true);
    OkButt->setCaption(txGetText(3, 0));
    CancelButt->setCaption(txGetText(4, 0));
    m_settings = settings;
    OutSettings = settings;
    const RepChartLook look = repReadChartLook(settings);
    m_type = look.type;
    // Type and direction must both match, as the first two rows share "bar" and differ only in
    // horizontal. A type outside the table leaves every option off.
    for (int16_t i = 0; i < lookTypeCount; ++i)
        TypeOpt(i)->setValue(look.type == QLatin1String(lookTypes[i].type) && look.horizontal == lookTypes[i].horizontal);
    TitleText->setText(look.title);
    XTitleText->setText(look.xTitle);
    YTitleText->setText(look.yTitle);
    for (int16_t i = 0; i < repChartSeriesMax; ++i) {
        SerNameText(i)->setText(look.seriesNames[size_t(i)]);
        SerColPic(i)->setBackColor(look.seriesColors[size_t(i)]);
    }
    LegendCheck->setValue(look.legend ? 1 : 0);
    LabelsCheck->setValue(look.dataLabels ? 1 : 0);
    GridCheck->setValue(look.grid ? 1 : 0);
    DepthText->setText(QString::number(look.depth));
    BackColPic->setBackColor(look.background);
    m_font = look.font;
    FontLab->setCaption(suFontCaption(m_font, true));
    // Only OK clears this Tag, so leaving the dialog in any other way counts as cancelled.
    CancelButt->setTag(QStringLiteral("1"));
    // Called directly, since Look_Change still does nothing at this point.
    ShowPreview();
}

RepChartLook ChartLookForm::Look() const
{
    RepChartLook look;
    // m_type stands only while no option is on; a chosen option replaces both type and direction
    // below.
    look.type = m_type;
    look.horizontal = false;
    for (int16_t i = 0; i < lookTypeCount; ++i) {
        if (TypeOpt(i)->Value()) {
            look.type = QString::fromLatin1(lookTypes[i].type);
            look.horizontal = lookTypes[i].horizontal;
        }
    }
    look.title = TitleText->Text();
    look.xTitle = XTitleText->Text();
    look.yTitle = YTitleText->Text();
    for (int16_t i = 0; i < repChartSeriesMax; ++i) {
        look.seriesNames[size_t(i)] = SerNameText(i)->Text();
        look.seriesColors[size_t(i)] = SerColPic(i)->BackColor();
    }
    // A check box counts as on only at value 1; any other value reads as off.
    look.legend = LegendCheck->Value() == 1;
    look.dataLabels = LabelsCheck->Value() == 1;
    look.grid = GridCheck->Value() == 1;
    // The depth is typed freely, so it is rounded and held to 0 to 30: 45 gives a depth of 30,
    // while the box goes on showing 45.
    look.depth = std::clamp(repRoundToLong(mathSafeVal(DepthText->Text(), true)), 0, repChartDepthMax);
    look.background = BackColPic->BackColor();
    look.font = m_font;
    return look;
}

void ChartLookForm::TypeOpt_Click(int16_t)
{
    Look_Change();
}

void ChartLookForm::SerColPic_Click(int16_t index)
{
    // The chooser reports cancelling through a global and not through its result, so the flag is
    // read right after the call. The swatch's BackColor is where the form keeps the series colour;
    // Look reads it from there.
    const int32_t color = suPickColor(SerColPic(index)->BackColor());
    if (gChooserCancelled)
        return;
    SerColPic(index)->setBackColor(color);
    Look_Change();
}

void ChartLookForm::SerNameText_Change(int16_t)
{
    Look_Change();
}

void ChartLookForm::BackColPic_Click()
{
    const int32_t color = suPickColor(BackColPic->BackColor());
    if (gChooserCancelled)
        return;
    BackColPic->setBackColor(color);
    Look_Change();
}

void ChartLookForm::FontButt_Click()
{
    const FontSpec font = suPickFont(m_font);
    // The font dialog has a cancel mark of its own: any text in fontDialogCancelled means
    // cancelled, and m_font stays as it was.
    if (!gDialogsState.fontDialogCancelled.isEmpty())
        return;
    // The label shows only a caption of the font; m_font is what Look hands on.
    m_font = font;
    FontLab->setCaption(suFontCaption(m_font, true));
    Look_Change();
}

void ChartLookForm::OkButt_Click()
{
    // Writing starts from the text received, so keys the dialog does not show survive.
    OutSettings = m_settings;
    repWriteChartLook(Look(), OutSettings);
    // The outcome is set before Hide, so it is in place when Show returns in repEditChartLook.
    CancelButt->setTag({});
    Hide();
}

void ChartLookForm::CancelButt_Click()
{
    CancelButt->setTag(QStringLiteral("1"));
    Hide();
}

void ChartLookForm::Look_Change()
{
    if (!m_filling)
        ShowPreview();
}

// The sample shows as many series as have a name, at least one.
void ChartLookForm::ShowPreview()
{
    const RepChartLook look = Look();
    // Only the number of names counts, not their places: names in the first and fourth fields give
    // 2, and no names give 1 below. A name of blanks counts as filled.
    const auto named = std::count_if(look.seriesNames.cbegin(), look.seriesNames.cend(),
        [](const QString& name) { return !name.isEmpty(); });
    // The sample is drawn from settings text written just as OK would write it, in a copy, so
    // m_settings stays as received however often this runs.
    QString settings = m_settings;
    repWriteChartLook(look, settings);
    PreviewPic->Cls();
    RepChartControl::drawSample(settings, *PreviewPic, 0, 0, PreviewPic->width(), PreviewPic->height(),
        int16_t(std::max<qsizetype>(named, 1)), repChartSamplePoints, false);
    PreviewPic->Refresh();
}

bool repEditChartLook(QString& legacySettings)
{
    ChartLookForm form;
    form.Init(legacySettings);
    form.Move((ui::Screen::Width() - form.Width()) / 2, (ui::Screen::Height() - form.Height()) / 2);
    form.Show(true, QApplication::activeWindow());
    // Tag and OutSettings belong to the form, so both are read before it is unloaded.
    const bool confirmed = form.CancelButt->Tag().isEmpty();
    if (confirmed)
        legacySettings = form.OutSettings;
    form.unload();
    return confirmed;
}

} // namespace korva
