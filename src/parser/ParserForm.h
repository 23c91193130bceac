// The parser editor: one window in which the parsers of one source type are listed, created,
// copied, deleted and edited key by key on a copy (psParSS), with a sample text on which the
// field definitions are tested after every change of the field list. Openers set psSourceTypeI,
// call Init, show the window modally and read CancelButt's Tag ("1" cancelled, "" OK).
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

namespace grid {
class Grid;
}
namespace ui {
class Menu;
class TabStrip;
} // namespace ui

class ParserForm final : public ui::Form {
    Q_OBJECT
public:
    explicit ParserForm(QWidget* parent = nullptr);

    // Rebuilds the tabs and the parser list for psSourceTypeI and shows its last parser; the
    // argument (a parser id) has no effect.
    void Init(int32_t parserId = -1);
    // Lists the parsers of psSourceTypeI in PsCombo (item data: their index in gParsers).
    void SetListOfParsers();
    // Shows the parser at the index of gParsers, saving the one shown so far first.
    void SetParser(int16_t parserIndex);
    // Puts psParSS back into gParsers at the shown parser's index (nothing when none is shown).
    void SaveChanges();
    // Runs the field definitions of the parser over the sample text in test mode; the results
    // land in gParserTestResults. The parser and the current record are not changed.
    void TestParserFields(const QString& parser);

    // The parser being edited; gParsers gets it back only through SaveChanges.
    QString psParSS;
    // The source type whose parsers are edited: 0 chosen by keywords, 1 web page, 2 text file,
    // 3 word-processor document, 4 mail folder.
    int16_t psSourceTypeI = 0;
    // -1: OK asks first whether the sample text is to be parsed now.
    int16_t AskUseOnOk = 0;

    // Top row, tab strip, sample text and buttons.
    ui::ControlArray<ui::Label> genLab{this, QStringLiteral("genLab")};
    ui::ComboBox* PsCombo{};
    ui::PictureBox* psButtPic{};
    ui::ControlArray<ui::Button> psButt{this, QStringLiteral("psButt")}; // 0 new, 1 delete, 2 test
    ui::PictureBox* VSepPic{};
    ui::TabStrip* MainTab{};
    // 0 line above the buttons, 1 sample-text header, 2..7 the panels keyw, fields, main, src,
    // actions, outlook.
    ui::ControlArray<ui::PictureBox> SepPic{this, QStringLiteral("SepPic")};
    ui::TextBox* IncomeText{};
    ui::Button* HelpButt{};
    ui::Button* OkButt{};
    ui::Button* CancelButt{};

    // Main panel.
    ui::TextBox* NameText{};
    ui::ComboBox* BehCombo{};
    ui::CheckBox* SepCheck{};
    ui::TextBox* SepText{};
    ui::CheckBox* SkipFirstCheck{};
    ui::ComboBox* FormCombo{};
    ui::CheckBox* RootCheck{};
    ui::Button* RootButt{};

    // Fields panel.
    ui::ControlArray<ui::Label> FLab{this, QStringLiteral("FLab")};
    grid::Grid* fieldsList{};
    ui::Button* fieldAdd{};
    ui::Button* fieldEdit{};
    ui::Button* fieldDel{};
    ui::CheckBox* IndependentCheck{};

    // Keywords panel: 0 allowed, 1 disallowed.
    ui::ControlArray<ui::PictureBox> kwPic{this, QStringLiteral("kwPic")};
    ui::ControlArray<ui::TextBox> kwText{this, QStringLiteral("kwText")};
    ui::ControlArray<ui::Label> kwLab{this, QStringLiteral("kwLab")};

    // Source panel.
    ui::ControlArray<ui::Label> NewPSLab{this, QStringLiteral("NewPSLab"), 1};
    ui::ControlArray<ui::OptionButton> NewPSOpt2{this, QStringLiteral("NewPSOpt2")}; // 0 ask, 1 fixed
    ui::ControlArray<ui::TextBox> NewPSText{this, QStringLiteral("NewPSText")};
    ui::ControlArray<ui::Button> NewPsButt{this, QStringLiteral("NewPsButt")}; // 0 "...", 1 fetch

    // Mail panel.
    ui::ControlArray<ui::CheckBox> outCheck{this, QStringLiteral("outCheck")};
    ui::ControlArray<ui::TextBox> outText{this, QStringLiteral("outText")};
    ui::ControlArray<ui::Button> outButt{this, QStringLiteral("outButt")};

    // Actions panel.
    ui::ControlArray<ui::CheckBox> actCheck{this, QStringLiteral("actCheck"), 1};
    ui::ControlArray<ui::Button> ActButt{this, QStringLiteral("ActButt")};

    // The drop-down menus of psButt 0 and 2 and the sample text's pop-up menu; their entries
    // are numbered from 1 as the handlers count them (the pop-up's separators are 0).
    ui::Menu* mnuNew{};
    ui::Menu* mnuTest{};
    ui::Menu* mnuSample{};
    ui::Menu* mnuEntry(ui::Menu* menu, int16_t entry) const;

private:
    // Creating the controls, in the window's and their panels' twips.
    void createTopRow();
    void createMainPanel();
    void createFieldsPanel();
    void createKeywordsPanel();
    void createSourcePanel();
    void createMailPanel();
    void createActionsPanel();
    void createMenus();
    void wireHandlers();

    // Captions and layout.
    void Form_Load();
    void Form_Resize();
    void setSourceCaptions();
    void setBehaviourCaptions();
    void showSelectedPanel();

    // Loading the shown parser into the controls (no key is written while m_loading).
    void loadControls();
    void loadFormCombo();
    void applyEnabling();
    // The key the control edits gets the value unless a parser is being loaded.
    void store(const char* key, const QString& value);
    void storeFlag(const char* key, const ui::CheckBox& box);
    // Shows the last entry of PsCombo after the list changed.
    void showLastParser();

    // The window and its list of parsers.
    void Form_QueryUnload(int16_t& cancel, int16_t unloadMode);
    void Form_Unload(int16_t& cancel);
    void MainTab_Click();
    void PsCombo_Click();
    void psButt_Click(int16_t index);
    void mnuNew_Click(int16_t entry);
    void mnuTest_Click(int16_t entry);
    void OkButt_Click();
    void CancelButt_Click();
    void HelpButt_Click();
    void newParserThroughWizard();
    void copyParser();
    void deleteParser();
    void parseSampleText();

    // Keys of the main, source, mail and actions panels.
    void NameText_Change();
    void BehCombo_Click();
    void SepCheck_Click();
    void SepText_Change();
    void SkipFirstCheck_Click();
    void FormCombo_Click();
    void RootCheck_Click();
    void RootButt_Click();
    void NewPSOpt2_Click(int16_t index);
    void NewPSText_Change(int16_t index);
    void NewPsButt_Click(int16_t index);
    void outCheck_Click(int16_t index);
    void outText_Change(int16_t index);
    void outButt_Click(int16_t index);
    void actCheck_Click(int16_t index);
    void ActButt_Click(int16_t index);

    // The field list, the keywords and the sample text.
    void RefreshFieldsList();
    void SetupFieldsList();
    void fieldsList_RowChange();
    void fieldsList_DblClick();
    // The definition number of the current row; -1 when there is none.
    int32_t currentFieldIndex() const;
    void selectFieldRow(int32_t index);
    void fieldAdd_Click();
    void fieldEdit_Click();
    void fieldDel_Click();
    void IndependentCheck_Click();
    void kwText_Change(int16_t index);
    void IncomeText_Change();
    void IncomeText_MouseUp(int16_t button, int16_t shift, double x, double y);
    void mnuSample_Click(int16_t entry);
    QString GetSampleSelection(bool trim, bool keepLineBreaks);
    void takeSelectionAsBoundary(bool left);
    void newFieldFromSelection();
    void addSelectionToKeywords(int16_t box);
    void takeSelectionAsSeparator();
    // Opens the wizard's field page on definition i; true when the user finished it.
    bool editFieldOnWizard(int32_t index);
    void selectTab(const QString& key);

    // The slot under which the sample text's own context menu is switched off.
    static constexpr int32_t sampleTextHookSlot = 600;

    int16_t psParserI = -1;
    int32_t psFormId = 0;
    int16_t psFormI = -1;
    bool m_loading = false;
};

// The one parser editor of the program, created on first use and kept (hidden) until the
// program ends.
ParserForm& sharedParserForm();

} // namespace korva
