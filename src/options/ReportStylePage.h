// The report-style pages of the settings dialog (mode 3): "rs_gen" (name, default and system
// flags, sorting and grouping), "rs_lay" (title page, one record a page, columns) and "rs_prn"
// (printer and margins). Every handler writes at once into the form's working copy prnTmpSS;
// the launcher stores it into the style after OK.
#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace korva {

namespace ui {
class Button;
class CheckBox;
class ComboBox;
} // namespace ui

class OptionsForm;

inline constexpr int16_t optionsReportStyleMode = 3;
inline constexpr int16_t reportStyleMarginCount = 4; // left, right, top, bottom

class ReportStylePage final : public QObject {
    Q_OBJECT
public:
    explicit ReportStylePage(OptionsForm& form);

    // "rs_gen" on RSFrame1.
    ui::ControlArray<ui::PictureBox> RSSep; // 0 sorting and grouping, 1 the style
    ui::ControlArray<ui::Label> RSLab; // 0 the name (on RSFrame1), 2 the columns (on RSFrame3)
    ui::TextBox* RSText {};
    ui::CheckBox* RSDefCheck {};
    ui::CheckBox* RSSysCheck {};
    ui::CheckBox* RSSortCheck {};
    ui::Button* RSSortButt {};
    ui::CheckBox* RSGroupCheck {};
    ui::ComboBox* prnGroupCombo {};
    ui::CheckBox* RSGroupBreakCheck {};
    // "rs_prn" on RSFrame2, and the strips of "rs_lay" (2 and 3).
    ui::ControlArray<ui::PictureBox> prnSep; // 0 printer, 1 margins, 2 columns, 3 the page
    ui::TextBox* prnInfoText {};
    ui::Button* prnInfoButt {};
    ui::Button* PrinterButt {};
    ui::ControlArray<ui::Label> marLab;
    ui::ControlArray<ui::TextBox> marText;
    // "rs_lay" on RSFrame3.
    ui::CheckBox* TitleCheck {};
    ui::CheckBox* OneRecPageCheck {};
    ui::ComboBox* RSColCombo {};
    ui::Button* RSColHelp {};
    ui::ControlArray<ui::OptionButton> ColOpt; // 0 top to bottom, 1 left to right

    // The captions and list entries that do not depend on the style (at the window's load).
    void loadTexts();
    // Mode 3 set-up: the three tabs.
    void setup();
    // The controls and prnTmpSS from the style; the dialog's caption too.
    void load(const QString& styleName, const QString& styleOptions);
    // The style's name and options as the pages leave them after OK: prnTmpSS with the margins
    // in twips, "sort_on", "each_group_on_new_page" and the final "group_by".
    QString storedOptions() const;

    void prnInfoButt_Click();

private:
    void prnGroupCombo_Click();
    void RSGroupCheck_Click();
    void RSSortCheck_Click();
    void RSSortButt_Click();
    void RSColCombo_Click();
    void RSColHelp_Click();
    void ColOpt_Click(int16_t index);
    void OneRecPageCheck_Click();
    void marText_Change(int16_t index);
    void PrinterButt_Click();
    void RSDefCheck_Click();
    void RSSysCheck_Click();
    void TitleCheck_Click();
    int32_t styleFormId() const;
    // The column controls usable unless one record a page is ticked; true when they are.
    bool offerColumns();

    OptionsForm& m_form;
};

} // namespace korva
