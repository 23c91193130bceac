// The chart settings window's pages other than the data sets: what each control writes and how
// much of the preview it recomputes (the keep number, the last pipeline stage whose results
// stay: 0 everything, 3 the filtered records, 4 the values, 5 the order, 6 only a redraw).
#include "chart/ChartForm.h"

#include "base/FontText.h"
#include "common/ParamString.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/FontDialogs.h"
#include "dialogs/NumberCombos.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"

#include <QScopedValueRollback>

namespace korva {

namespace {

// Keys by control index; a key ending in "+" is per axis. "" for an index no key belongs to.
const char* const cdCheckKeys[] = { "cd_3d", "cd_date", "cd_legend", "cd_axis_tick+", "cd_axis_val+",
    "cd_axis_draw+", "cd_axis_bold+", "cd_plot_backg", "cd_plot_edge", "cd_plot_hgrid", "cd_plot_back",
    "cd_plot_vgrid", "cd_label", "cd_label_rotate", "cd_pie_transp", "", "cd_pie_line", "", "cd_orderza" };
// The position is the index of the swatch in cdColPic. Entry 0 is empty because colourKey builds
// that key from the current data set.
const char* const cdColourKeys[] = { "", "cd_legend_back", "cd_legend_fore", "cd_axis_col2+", "cd_axis_col+",
    "cd_axis_tcol+", "cd_plot_backc", "cd_plot_backgc", "cd_plot_edgec", "cd_plot_hgridc", "cd_plot_vgridc",
    "cd_label_col", "cd_pie_labcol", "cd_pie_col" };
const char* const cdFontKeys[] = { "cd_legend_font", "cd_axis_font+", "cd_axis_tfont+", "cd_label_font",
    "cd_pie_font" };

// The key of a table entry; a per-axis key is "" while no axis page is shown.
template <size_t N>
QString chartControlKey(const char* const (&keys)[N], int16_t index, const QString& axis)
{
    // An index outside the table gives the same empty key as an unused one, and the click handlers
    // stop at an empty key.
    if (index < 0 || size_t(index) >= N)
        return {};
    QString key = QLatin1String(keys[index]);
    if (!key.endsWith(QLatin1Char('+')))
        return key;
    // With axis "x", "cd_axis_font+" becomes "cd_axis_fontx". Without an axis the answer is empty,
    // so that no key lacking its axis letter gets written.
    return axis.isEmpty() ? QString() : key.chopped(1) + axis;
}

// The number of the chosen entry of a number list; -1 when none is chosen.
int32_t cdChosenNumber(const ui::ComboBox& list)
{
    // The callers test for >= 0, so an empty choice leaves the stored value alone.
    return list.ListIndex() < 0 ? -1 : numberAtStart(list.List(list.ListIndex()));
}

} // namespace

// Unlike chartControlKey this does not check CurAxis. With an empty axis it would answer the bare
// key, so the handlers test CurAxis before they store.
QString cdForm::axisKey(const char* key) const { return QLatin1String(key) + CurAxis; }

QString cdForm::checkKey(int16_t index) const { return chartControlKey(cdCheckKeys, index, CurAxis); }

QString cdForm::fontKey(int16_t index) const { return chartControlKey(cdFontKeys, index, CurAxis); }

QString cdForm::colourKey(int16_t index) const
{
    if (index == 0)
        return dataSetKey("cd_ds_col");
    return chartControlKey(cdColourKeys, index, CurAxis);
}

// The key is written before Redraw, so the preview is recomputed with the new value.
void cdForm::store(const QString& key, const QString& value, int16_t keepUpTo)
{
    ParSet(cdParSS, key, value);
    Redraw(keepUpTo);
}

void cdForm::storeNumber(const QString& key, int32_t value, int16_t keepUpTo)
{
    store(key, QString::number(value), keepUpTo);
}

void cdForm::showTypeDependentParts()
{
    // An absent "cd_type" reads 0, so such a chart gets the parts for bars.
    const int32_t type = ParGetNum(cdParSS, QStringLiteral("cd_type"));
    // The bar types 0, 1, 7 and 8 show the shape strip and lines (2) the line strip; areas (3, 5,
    // 6) and pies (4) show neither.
    cdSpecPic(0)->setVisible(type == 0 || type == 1 || type == 7 || type == 8);
    cdSpecPic(1)->setVisible(type == 2);
    cdCheck(1)->setVisible(type != 1 && type != 4);
    PiePic->setVisible(type == 4);
    if (type == 4)
        PiePic->raise();
}

void cdForm::cdTypeList_Click()
{
    const int index = cdTypeList->ListIndex();
    if (index < 0)
        return;
    // The type comes from the entry's ItemData, so the list may be in any order. It must be stored
    // first, because showTypeDependentParts reads it back from cdParSS.
    ParSet(cdParSS, QStringLiteral("cd_type"), QString::number(cdTypeList->ItemData(index)));
    showTypeDependentParts();
    UpdateMainTab();
    Redraw(0);
}

void cdForm::cdCheck_Click(int16_t index)
{
    const QString key = checkKey(index);
    if (key.isEmpty())
        return;
    // Any state other than 1 is stored as "0".
    const int16_t value = cdCheck(index)->Value() == 1 ? 1 : 0;
    ParSet(cdParSS, key, QString::number(value));
    if (index == 0)
        cd3DSlider->setEnabled(value == 1);
    if (index == 1)
        UpdateMainTab();
    // Time-based or not changes how records are grouped into values, so only the filtered records
    // stay (3). Descending order keeps the values (4), and the other boxes only change the look
    // (6).
    Redraw(index == 1 ? 3 : index == 18 ? 4 : 6);
}

void cdForm::cdColPic_Click(int16_t index)
{
    const QString key = colourKey(index);
    if (key.isEmpty())
        return;
    ui::PictureBox& box = *cdColPic(index);
    const int32_t colour = suPickColor(box.BackColor());
    glDrawColorBox(box, colour, false);
    storeNumber(key, colour, 6);
}

void cdForm::cdFontButt_Click(int16_t index)
{
    const QString key = fontKey(index);
    if (key.isEmpty())
        return;
    const FontSpec font = suPickFont(suTextToFont(ParGet(cdParSS, key)));
    ParSet(cdParSS, key, suFontToText(font));
    // The caption is made from the text just stored, not from the picked font, so it shows the
    // font as it will be read back.
    cdFontButt(index)->setCaption(suFontCaption(suTextToFont(ParGet(cdParSS, key)), false));
    Redraw(6);
}

void cdForm::cd3DSlider_Click()
{
    if (const int32_t level = cdChosenNumber(*cd3DSlider); level >= 0)
        storeNumber(QStringLiteral("cd_3dval"), level, 6);
}

void cdForm::cdLegPosCombo_Click()
{
    if (cdLegPosCombo->ListIndex() >= 0)
        storeNumber(QStringLiteral("cd_legend_pos"), cdLegPosCombo->ListIndex(), 6);
}

void cdForm::cdBorderCombo_Click(int16_t index)
{
    // The index only picks the list to read; the key is the same for any member.
    if (cdBorderCombo(index)->ListIndex() >= 0)
        storeNumber(QStringLiteral("cd_legend_border"), cdBorderCombo(index)->ListIndex(), 6);
}

void cdForm::AxisTitleText_Change()
{
    if (!CurAxis.isEmpty())
        store(axisKey("cd_axis_title"), AxisTitleText->Text(), 6);
}

void cdForm::axisAngleCombo_Click()
{
    if (const int32_t angle = cdChosenNumber(*axisAngleCombo); angle >= 0 && !CurAxis.isEmpty())
        storeNumber(axisKey("cd_axis_angle"), angle, 6);
}

void cdForm::axisFormatText_Change()
{
    if (!CurAxis.isEmpty())
        store(axisKey("cd_axis_format"), axisFormatText->Text(), 6);
}

void cdForm::cdMaxLenCombo_Click()
{
    // The length key has no axis letter, so CurAxis needs no test here.
    if (const int32_t length = cdChosenNumber(*cdMaxLenCombo); length >= 0)
        storeNumber(QStringLiteral("cd_arglen"), length, 5);
}

void cdForm::LabelFormatCombo_Change() { store(QStringLiteral("cd_label_format"), LabelFormatCombo->Text(), 6); }

void cdForm::pieSlider_Click(int16_t index)
{
    if (const int32_t value = cdChosenNumber(*pieSlider(index)); value >= 0)
        storeNumber(QLatin1String(index == 0 ? "cd_pie_angle" : "cd_pie_size"), value, 6);
}

void cdForm::pieLocationCombo_Click()
{
    const int index = pieLocationCombo->ListIndex();
    if (index < 0)
        return;
    // Joining lines can be set only for places 0 and 1; the stored "cd_pie_line" is left as it is.
    cdCheck(16)->setEnabled(index < 2);
    storeNumber(QStringLiteral("cd_pie_location"), index, 6);
}

void cdForm::PieFormatCombo_Change() { store(QStringLiteral("cd_pie_format"), PieFormatCombo->Text(), 6); }

void cdForm::PieBackCombo_Click()
{
    if (PieBackCombo->ListIndex() >= 0)
        storeNumber(QStringLiteral("cd_pie_backstyle"), PieBackCombo->ListIndex(), 6);
}

void cdForm::cdMaxValCombo_Click()
{
    // The limit applies to the ordered points, so the order is kept (5).
    if (const int32_t count = cdChosenNumber(*cdMaxValCombo); count >= 0)
        storeNumber(QStringLiteral("cd_maxval"), count, 5);
}

void cdForm::cdOtherText_Change() { store(QStringLiteral("cd_other"), cdOtherText->Text(), 5); }

void cdForm::cdDateOpt_Click(int16_t index)
{
    // An option that has just lost its mark is ignored; only the chosen one writes its index.
    if (!cdDateOpt(index)->Value())
        return;
    ParSet(cdParSS, QStringLiteral("cd_date_user"), QString::number(index));
    cdDateCombo(1)->setEnabled(index == 0);
}

void cdForm::cdDateCombo_Click(int16_t index)
{
    ui::ComboBox& list = *cdDateCombo(index);
    // List 1 holds the interval count, read as a number from the entry. List 0 holds the grouping,
    // stored as its index.
    if (index == 1) {
        if (const int32_t count = cdChosenNumber(list); count >= 0)
            storeNumber(QStringLiteral("cd_date_intervaln"), count, 5);
        return;
    }
    const int interval = list.ListIndex();
    if (interval < 0)
        return;
    ParSet(cdParSS, QStringLiteral("cd_date_interval"), QString::number(interval));
    // A new grouping brings its usual label format; the weekdays keep the one there is.
    const char* const formats[] = { "yyyy-mm-dd", "mmm, yyyy", " yyyy" };
    // While the window loads (Loading is -1) the stored format must survive. The test for < 3 also
    // keeps weekdays (3) from reading past the three formats. Choosing months (1) sets "mmm,
    // yyyy".
    if (Loading != -1 && interval < 3) {
        // Loading is -1 only within this block and then gets its former value back. The format is
        // stored explicitly below, and the one Redraw(3) at the end covers both keys.
        const QScopedValueRollback<int16_t> loading(Loading, -1);
        cdDateText(0)->setText(QLatin1String(formats[interval]));
        ParSet(cdParSS, QStringLiteral("cd_date_format"), cdDateText(0)->Text());
    }
    Redraw(3);
}

void cdForm::cdDateText_Change(int16_t index) { store(QStringLiteral("cd_date_format"), cdDateText(index)->Text(), 3); }

} // namespace korva
