// The report chart control's own settings dialog, as the report-style designer opens it on a
// chart element's settings text (the older parameter form): chart type, titles, series names
// and colours, legend, value labels, grid, depth, background and font, with a sample of the look.
#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "report/ReportChartSettings.h"

#include <QString>

#include <cstdint>

namespace korva {

namespace ui {
class Button;
class CheckBox;
class Frame;
class Label;
} // namespace ui

class ChartLookForm final : public ui::Form {
    Q_OBJECT
public:
    explicit ChartLookForm(QWidget* parent = nullptr);

    // Fills the controls from the settings and arms the cancelled outcome (CancelButt's Tag "1").
    void Init(const QString& settings);
    // The look the controls show.
    RepChartLook Look() const;

    QString OutSettings; // after OK: the settings with the new look, in the older form

    ui::Frame* TypeFrame{};
    ui::ControlArray<ui::OptionButton> TypeOpt{this, QStringLiteral("TypeOpt")};
    ui::TextBox* TitleText{};
    ui::TextBox* XTitleText{};
    ui::TextBox* YTitleText{};
    ui::ControlArray<ui::PictureBox> SerColPic{this, QStringLiteral("SerColPic")};
    ui::ControlArray<ui::TextBox> SerNameText{this, QStringLiteral("SerNameText")};
    ui::CheckBox* LegendCheck{};
    ui::CheckBox* LabelsCheck{};
    ui::CheckBox* GridCheck{};
    ui::TextBox* DepthText{};
    ui::PictureBox* BackColPic{};
    ui::Button* FontButt{};
    ui::Label* FontLab{};
    ui::PictureBox* PreviewPic{};
    ui::Button* OkButt{};
    ui::Button* CancelButt{};

private:
    void TypeOpt_Click(int16_t index);
    void SerColPic_Click(int16_t index);
    void SerNameText_Change(int16_t index);
    void BackColPic_Click();
    void FontButt_Click();
    void OkButt_Click();
    void CancelButt_Click();
    void Look_Change();
    void ShowPreview();

    QString m_settings;
    FontSpec m_font;
    QString m_type; // a type the option buttons do not offer is kept while none is chosen
    bool m_filling = false;
};

// Shows the dialog on the settings; on OK writes the changed settings back (older form) and
// answers true, on Cancel leaves them and answers false.
bool repEditChartLook(QString& legacySettings);

} // namespace korva
