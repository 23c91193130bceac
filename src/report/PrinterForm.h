// The print dialog: which records, which record type, which report style, the style's variable
// texts, printer and paper, groups only, and a live preview of the page as the printer gets it.
// The caller sets the inputs (the "where" text in WhereCombo's Tag, the requested style in
// TmpCombo's Tag, "1" in PrintButt(0)'s Tag to print at once, HideFrame1) and writes a new text
// into actText, which prepares the dialog; then it shows the dialog modally unless it printed at
// once. Cancel only hides the window, so zoom, page choice and panels carry over to the next use.
#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QString>

#include <array>
#include <cstdint>
#include <map>

namespace korva {

namespace ui {
class Button;
class ComboBox;
class Label;
class OptionButton;
class PictureBox;
class ProgressBar;
class ScrollBar;
class TextBox;
} // namespace ui

class PrinterForm final : public ui::Form {
    Q_OBJECT
public:
    explicit PrinterForm(QWidget* parent = nullptr);

    // Record panel.
    ui::PictureBox* Frame1{};
    ui::Label* Label7{};
    ui::ComboBox* WhereCombo{};
    ui::Label* Label6{};
    ui::ComboBox* FormCombo{};
    ui::Label* Label5{};
    ui::ComboBox* TmpCombo{};
    ui::Button* addTmpButt{};
    // Print panel.
    ui::PictureBox* Frame2{};
    ui::PictureBox* prnInfoPic{};
    ui::Button* arEditButt{};
    ui::ControlArray<ui::OptionButton> PrintOpt;
    ui::Button* PrinterButt{};
    ui::Button* HelpButt{};
    ui::Button* CancelButt{};
    ui::ControlArray<ui::Button> PrintButt;
    // Variable-text panel: the rows live in the inner box addPic.
    ui::PictureBox* Frame3{};
    ui::PictureBox* addPic{};
    ui::ControlArray<ui::Label> addLab;
    ui::ControlArray<ui::TextBox> addText;
    ui::Button* addUpdateButt{};
    ui::ScrollBar* addScroll{};
    // Tool row of the preview.
    ui::PictureBox* ToolPic{};
    ui::Button* PageButt1{};
    ui::Button* PageButt2{};
    ui::Label* PageLab{};
    ui::Button* PageButt3{};
    ui::Button* PageButt4{};
    ui::Button* ScPlusButt{};
    ui::Button* ScMinusButt{};
    ui::Button* GroupButt{};
    // Preview area: the page at full size (hidden), the page shown, its shadow, scroll bars.
    ui::PictureBox* BackPic{};
    ui::PictureBox* PagePic{};
    ui::PictureBox* PageImage{};
    ui::Label* ShadowX{};
    ui::Label* ShadowY{};
    ui::ScrollBar* HScroll1{};
    ui::ScrollBar* VScroll1{};
    ui::Label* AlertLab{};
    // Progress panel.
    ui::PictureBox* PWPic{};
    ui::Label* PWLab{};
    ui::ProgressBar* PWBar{};
    ui::Label* PWLab2{};
    ui::TextBox* actText{};

    // The details of the caller's record-set text: what follows its first blank.
    QString prnRecordSetVarSS;
    // True: the record panel is hidden for this activation.
    bool HideFrame1 = false;

    // The zoom step 0 to 4: the page shown at 20 % to 100 %.
    int16_t zoomStep() const { return m_zoomStep; }
    // Id of the style shown in the preview, -1 after an activation until one is shown.
    int32_t shownStyleId() const { return m_shownStyleId; }

    // Shows the dialog's own progress panel (0 to 99) or hides it (100 and more); false when
    // the dialog is not shown, so the caller shows the main window's progress instead.
    bool showProgressPanel(int16_t percent);

    // Preview (the page shown, its zoom, scroll bars and shadow).
    void ShowPage();
    void UpdatePageButtons();
    void ApplyZoom();
    void UpdateScrollRanges();
    void PlacePage();
    void PlaceShadow();

private:
    void createRecordPanel();
    void createPrintPanel();
    void createTextPanel();
    void createPreview();
    void createProgressPanel();

    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_QueryUnload(int16_t& cancel, int16_t unloadMode);
    void actText_Change();
    void WhereCombo_Click();
    void FormCombo_Click();
    void TmpCombo_Click();
    void addText_Change(int16_t index);
    void addText_KeyPress(int16_t index, int& keyAscii);
    void addUpdateButt_Click();
    void addTmpButt_Click();
    void arEditButt_Click();
    void PrinterButt_Click();
    void GroupButt_Click();
    void PrintButt_Click(int16_t index);
    void HelpButt_Click();
    void CancelButt_Click();
    void PageButt1_Click();
    void PageButt2_Click();
    void PageButt3_Click();
    void PageButt4_Click();
    void ScPlusButt_Click();
    void ScMinusButt_Click();

    void FillStyles();
    void SetPreviewEnabled(bool enabled);
    void UpdateGroupButton();
    bool CheckPrinter();
    // Prepares and shows the chosen style (the style's Click).
    void prepareStyle();
    void listVariableTexts();
    void drawPrinterStrip();
    // Prints every page, or the page shown, onto the printer.
    void printReport(bool allPages);
    // The progress of a preparation: this window's panel while it is shown, else the main
    // window's.
    void showProgress(int16_t percent);
    bool progressShown() const;
    // Opens the task wizard to make a report style for the chosen record type; true when it made one.
    bool createStyleForRecordType();
    int32_t chosenFormId() const;
    void placePanels();
    void layOut();
    void layOutTextRows();
    // The variable texts typed and the printer set-up chosen since the dialog loaded, put into
    // the run's copy of the style and areas after each preparation.
    void applyPrintChoices();

    int16_t m_zoomStep = 2;
    int32_t m_shownStyleId = -1;
    bool m_everActivated = false;
    // Record types (0-based form index) that occur in the record set.
    std::array<bool, 257> m_formFlags{};
    // Typed variable texts by "area id-element index".
    std::map<QString, QString> m_typedTexts;
    // The "prn_" keys chosen in the printer set-up, by style id.
    std::map<int32_t, QString> m_printerChoices;
};

// The print dialog, made on first use.
PrinterForm& gPrinterForm();
// The dialog when it has been made, else null (the progress display asks without making it).
PrinterForm* gPrinterFormIfMade();

} // namespace korva
