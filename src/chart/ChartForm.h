// The chart settings window: a tab strip of pages that edit a copy of a chart's "cd_" keys, and a
// live preview computed and drawn from them. Each control writes its key at once and redraws the
// preview from the first pipeline stage the key affects. Callers put the string in with Init,
// show the window modally and read cdParSS back unless CancelButt's Tag is "1".
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"

#include <QString>

#include <cstdint>

namespace korva {

namespace ui {
class ListBox;
class TabStrip;
} // namespace ui

class cdForm final : public ui::Form {
    Q_OBJECT
public:
    // The page panels (cdFrame indexes); both axis pages share the axis panel.
    static constexpr int16_t typePage = 0, dataSetPage = 1, legendPage = 2, axisPage = 3, plotPage = 5,
                             orderPage = 6, datePage = 7;
    // The size of a page panel in the tab strip, in twips.
    static constexpr double pageWidth = 7860, pageHeight = 6025;

    explicit cdForm(QWidget* parent = nullptr);

    // Prepares the window for one chart (the string is copied into cdParSS) without showing it.
    // A new chart gets the defaults first and, before Init returns, the choice of its first
    // data source.
    void Init(const QString& chartParams);
    // Recomputes what keepUpTo (0..6, the last pipeline stage whose results stay) does not keep
    // and draws the preview; nothing while Loading.
    void Redraw(int16_t keepUpTo);
    // Rebuilds the tabs when the chart type, the time-based flag or that box's visibility changed.
    void UpdateMainTab();
    // Shows the data set CurDS on the data-set page.
    void SetCurDS();
    // Refills the order page's list from the data sets and selects the entry of "cd_order".
    void FillOrderList();
    void UpdateFilterCaption();

    QString cdParSS;
    int16_t CurDS = 0;
    QString CurAxis; // "x" or "y" on the axis pages, else ""
    int16_t Loading = 0;

    ui::TabStrip* MainTab{};
    ui::ControlArray<ui::PictureBox> cdFrame{this, QStringLiteral("cdFrame")};
    ui::ControlArray<ui::PictureBox> cdPic{this, QStringLiteral("cdPic")}; // 0 preview, 1 message strip
    ui::Label* cdPicLab{};
    ui::PictureBox* TempPic{}; // hidden, pixel scale: the chart drawing measures texts on it
    ui::Button* OkButt{};
    ui::Button* CancelButt{};

    ui::ControlArray<ui::Label> cdLab{this, QStringLiteral("cdLab")};
    ui::ControlArray<ui::CheckBox> cdCheck{this, QStringLiteral("cdCheck")};
    ui::ControlArray<ui::PictureBox> cdColPic{this, QStringLiteral("cdColPic")};
    ui::ControlArray<ui::Button> cdFontButt{this, QStringLiteral("cdFontButt")};
    ui::ControlArray<ui::Button> cdButt{this, QStringLiteral("cdButt")};

    // Chart type page.
    ui::ListBox* cdTypeList{};
    ui::ComboBox* cd3DSlider{};

    // Data-set page.
    ui::TextBox* cdNameText{};
    ui::ComboBox* cdArgCombo{};
    ui::ComboBox* cdValCombo{};
    ui::ComboBox* cdOpCombo{};
    ui::ComboBox* cdColTranspCombo{};
    ui::ControlArray<ui::PictureBox> cdSpecPic{this, QStringLiteral("cdSpecPic")}; // 0 bar shape, 1 lines
    ui::ControlArray<ui::ComboBox> cdSpecCombo{this, QStringLiteral("cdSpecCombo")};
    ui::PictureBox* NoDSPic{};

    // Legend page.
    ui::ComboBox* cdLegPosCombo{};
    ui::ControlArray<ui::ComboBox> cdBorderCombo{this, QStringLiteral("cdBorderCombo")};

    // Axis pages.
    ui::TextBox* AxisTitleText{};
    ui::ComboBox* axisAngleCombo{};
    ui::ComboBox* axisFormatText{};
    ui::ComboBox* cdMaxLenCombo{};

    // Plot area page and the pie panel over it.
    ui::ComboBox* LabelFormatCombo{};
    ui::PictureBox* PiePic{};
    ui::ControlArray<ui::ComboBox> pieSlider{this, QStringLiteral("pieSlider")}; // 0 tilt, 1 size
    ui::ComboBox* pieLocationCombo{};
    ui::ComboBox* PieFormatCombo{};
    ui::ComboBox* PieBackCombo{};

    // Order page.
    ui::ComboBox* cdOrderCombo{};
    ui::ComboBox* cdMaxValCombo{};
    ui::TextBox* cdOtherText{};

    // Date page.
    ui::ControlArray<ui::OptionButton> cdDateOpt{this, QStringLiteral("cdDateOpt")};
    ui::ControlArray<ui::ComboBox> cdDateCombo{this, QStringLiteral("cdDateCombo")}; // 0 interval, 1 count
    ui::ControlArray<ui::TextBox> cdDateText{this, QStringLiteral("cdDateText")};

private:
    void createTypePage();
    void createDataSetPage();
    void createLegendPage();
    void createAxisPage();
    void createPlotPage();
    void createPiePanel();
    void createOrderPage();
    void createDatePage();
    void wireHandlers();
    void fillFixedLists();

    // Loading the controls from the chart (their handlers write the same values back).
    void loadControls();
    void loadAxisControls();

    void Form_Load();
    void Form_QueryUnload(int16_t& cancel, int16_t unloadMode);
    void MainTab_Click();
    void OkButt_Click();
    void CancelButt_Click();

    // Pages other than the data sets.
    void cdTypeList_Click();
    void cdCheck_Click(int16_t index);
    void cdColPic_Click(int16_t index);
    void cdFontButt_Click(int16_t index);
    void cd3DSlider_Click();
    void cdLegPosCombo_Click();
    void cdBorderCombo_Click(int16_t index);
    void AxisTitleText_Change();
    void axisAngleCombo_Click();
    void axisFormatText_Change();
    void cdMaxLenCombo_Click();
    void LabelFormatCombo_Change();
    void pieSlider_Click(int16_t index);
    void pieLocationCombo_Click();
    void PieFormatCombo_Change();
    void PieBackCombo_Click();
    void cdOrderCombo_Click();
    void cdMaxValCombo_Click();
    void cdOtherText_Change();
    void cdDateOpt_Click(int16_t index);
    void cdDateCombo_Click(int16_t index);
    void cdDateText_Change(int16_t index);

    // Data-set page.
    void cdButt_Click(int16_t index);
    void newDataSet();
    void deleteDataSet();
    void chooseDataSource();
    void editFilter();
    void cdNameText_Change();
    void cdArgCombo_Click();
    void cdValCombo_Click();
    void cdOpCombo_Click();
    void cdSpecCombo_Click(int16_t index);
    void cdColTranspCombo_Click();
    void fillFieldLists();

    // The key of a page control; per-axis keys get CurAxis appended.
    QString axisKey(const char* key) const;
    QString dataSetKey(const char* key) const;
    // Writes the value under the key and redraws with the keep number.
    void store(const QString& key, const QString& value, int16_t keepUpTo);
    void storeNumber(const QString& key, int32_t value, int16_t keepUpTo);
    // The key a colour box or a font button edits, and the key of a check box.
    QString colourKey(int16_t index) const;
    QString fontKey(int16_t index) const;
    QString checkKey(int16_t index) const;
    void showTypeDependentParts();
    // Selects a list's entry afresh (so that its handler runs): by index, or by leading number;
    // none when the list has no such entry.
    static void selectStoredIndex(ui::ComboBox& list, int32_t index);
    static void selectStoredNumber(ui::ComboBox& list, int32_t number);
    void placePreview(bool withMessage);

    bool m_newChart = false;
};

// The one chart settings window of the program, created on first use and kept (hidden) until
// the program ends; TempPic is reached through it.
cdForm& sharedChartForm();

} // namespace korva
