// The task wizard window: one modal window that hosts the guided tasks, each a numbered mode,
// with its pages stacked on the right of the wizard picture, the step machine behind Back,
// Next and Finish, and the start page.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Color.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "store/RecordData.h"
#include "store/RuleSets.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QTreeWidgetItem;

namespace korva {

namespace grid {
class Grid;
}

struct TextOutput;

namespace ui {
class ListView;
}

class WizardForm final : public ui::Form {
    Q_OBJECT
public:
    explicit WizardForm(QWidget* parent = nullptr);

    static constexpr int32_t pageColor = ui::rgb(255, 255, 255); // the window and its pages are white
    static constexpr int enterKey = 13;

    // The opening's values; every set-up resets them.
    int16_t WizMode = 0;
    int16_t StepNow = 0;
    int16_t StepCount = 1;
    bool FinishOnActivate = false; // the next activation runs Finish once

    // Written by the launcher before the set-up, for the modes that read them.
    QString psParSS;
    int16_t psFieldI = 0;
    int16_t tsGroupI = 0;
    int16_t toGroupNowI = 0;
    int16_t psSourceTypeI = 0;

    // The activation box: its Tag holds the mode as text, and a new text sets the window up.
    ui::TextBox* actText {};
    ui::PictureBox* WizPic {}; // the wizard picture; its Tag holds the launcher's input text
    ui::PictureBox* StepPic {}; // the strip the step caption is drawn on
    ui::Label* StepLab {}; // hidden; holds the step caption and measures it
    ui::Button* CancelButt {}; // its Tag is the Cancel mark: "1" cancelled, "" confirmed
    ui::Button* BackButt {};
    ui::Button* NextButt {};
    ui::Button* FinButt {};
    ui::Button* GetHelpButt {};

    // The page panels, stacked on each other; only the current step's panel shows.
    ui::ControlArray<ui::PictureBox> WelcomeFrame { this, QStringLiteral("WelcomeFrame") };
    ui::PictureBox* UseWizFrame {};
    ui::ControlArray<ui::PictureBox> frFrame { this, QStringLiteral("frFrame") };
    ui::ControlArray<ui::PictureBox> tmpFrame { this, QStringLiteral("tmpFrame") };
    ui::PictureBox* FormFieldsFrame {};
    ui::ControlArray<ui::PictureBox> QueryFrame { this, QStringLiteral("QueryFrame") };
    ui::ControlArray<ui::PictureBox> ChartFrame { this, QStringLiteral("ChartFrame") };
    ui::ControlArray<ui::PictureBox> RootFrame { this, QStringLiteral("RootFrame") };
    ui::PictureBox* NetCFrame {};
    ui::PictureBox* NetSFrame {};
    ui::PictureBox* toFrame {};
    ui::PictureBox* newTOFrame {};
    ui::ControlArray<ui::PictureBox> NewDBFrame { this, QStringLiteral("NewDBFrame") };
    ui::PictureBox* RuleFrame {};
    ui::PictureBox* psFrame {};
    ui::PictureBox* ImportFrame {};
    ui::PictureBox* GroupFrame {};
    ui::ControlArray<ui::PictureBox> NewPSFrame { this, QStringLiteral("NewPSFrame") };

    // The shared choice page: 0 start empty, 1 be guided, with its picture below.
    ui::ControlArray<ui::OptionButton> UseWizOpt { this, QStringLiteral("UseWizOpt") };
    ui::PictureBox* IsWizPic {};

    // The start page: 0 new database, 1 example database, 2 recent database or another file,
    // 3 networked database.
    ui::ControlArray<ui::OptionButton> WelcomeOpt { this, QStringLiteral("WelcomeOpt") };
    ui::Label* WelcomeLab {};
    ui::Label* ClearFilesLab {};
    grid::Grid* WelcomeFiles2 {}; // the recent files as an icon list, keyed "file-1", "file0".."file31"

    // The group-summaries page (mode 15): rows 0 to 5 of title, field and operation under the
    // headings field (0), operation (1) and title (2), and the header placement below them.
    ui::ControlArray<ui::Label> GroupLab { this, QStringLiteral("GroupLab") };
    ui::ControlArray<ui::ComboBox> GroupFieldCombo { this, QStringLiteral("GroupFieldCombo") };
    ui::ControlArray<ui::ComboBox> GroupOpCombo { this, QStringLiteral("GroupOpCombo") };
    ui::ControlArray<ui::TextBox> GroupTitleText { this, QStringLiteral("GroupTitleText") };
    ui::CheckBox* GroupCheck {};

    // The one-condition page (mode 10): labels 0 to 4 in the left column (field, operator, kind,
    // operand prompt, second prompt) and 5, the rule's text, across the foot; the field (0),
    // operator (1) and kind (2) lists; the operand controls of the seven kinds.
    ui::ControlArray<ui::Label> RuleLab { this, QStringLiteral("RuleLab") };
    ui::ControlArray<ui::ComboBox> RuleField { this, QStringLiteral("RuleField") };
    ui::Button* Rule1FormulaButt {}; // its Tag holds the left operand (formula or variable name)
    ui::CheckBox* RuleNotCheck {};
    ui::TextBox* Rule2Text {};
    ui::Button* Rule2CustomStringButt {};
    ui::CheckBox* RuleEmptyFlag {};
    // 0 another field, 1 and 2 a record type and its field, 3 a field of the chosen record
    // (its Tag holds that record's type id).
    ui::ControlArray<ui::ComboBox> Rule2FieldCombo { this, QStringLiteral("Rule2FieldCombo") };
    ui::Button* Rule2RecordButt {}; // its Tag holds the record id
    ui::Button* Rule2FormulaButt {}; // its Tag holds the encoded formula
    Rule RuleNow; // the working copy, rebuilt after every change
    int16_t RuleFormI = -1; // the rule set's record type, an index in gForms; -1 none
    bool RuleLoading = false; // the set-up is filling the controls

    // The parser field-rule page (mode 13) edits rule psFieldI of the parser psParSS: labels 0
    // left and 1 right boundary, 2 field, 3 format, 4 variable, 5 the result's heading and 6 the
    // result; boxes 0 left and 1 right boundary, 2 variable, 3 format; "..." 0 variable, 1 format.
    ui::ControlArray<ui::Label> psLab { this, QStringLiteral("psLab") };
    ui::ControlArray<ui::TextBox> psText { this, QStringLiteral("psText") };
    ui::ControlArray<ui::Button> psButt { this, QStringLiteral("psButt") };
    ui::ComboBox* psFieldsCombo {}; // ItemData: the field's id, 0 for "-"
    // Runs the rule as the boxes give it over the parser editor's sample text and shows the result.
    void testParserFieldRule();

    // The new-query page (mode 16): the heading (3), the name (0), the record type (1) and the
    // way of showing results (2) with its picture.
    ui::ControlArray<ui::Label> qLab { this, QStringLiteral("qLab") };
    ui::ControlArray<ui::TextBox> qText { this, QStringLiteral("qText") };
    ui::ControlArray<ui::ComboBox> qCombo { this, QStringLiteral("qCombo") };
    ui::ControlArray<ui::PictureBox> qPic { this, QStringLiteral("qPic") };

    // The report-style pages (mode 3): the kind (tmpFrame(2)), the record type and its marked
    // fields in column order (FormFieldsFrame), the template with its preview (tmpFrame(0)), and
    // grouping, totals, columns of forms, the name and the designer choice (tmpFrame(1)).
    ui::ControlArray<ui::OptionButton> tmpOpt { this, QStringLiteral("tmpOpt") }; // 0 table, 1 forms
    ui::ControlArray<ui::Label> tmpLab { this, QStringLiteral("tmpLab") };
    ui::ControlArray<ui::Label> FFLab { this, QStringLiteral("FFLab") };
    ui::ComboBox* FFCombo {};
    ui::ListBox* FFList {}; // the marked entries are the chosen fields
    ui::ControlArray<ui::Button> FFButt { this, QStringLiteral("FFButt") }; // 0 up, 1 down
    ui::ComboBox* tmpSelCombo {}; // ItemData: the template's style id in the templates database
    ui::PictureBox* TmpBackPic {};
    ui::ControlArray<ui::PictureBox> tmpViewPic { this, QStringLiteral("tmpViewPic") };
    ui::ControlArray<ui::PictureBox> tmpWizMorePic { this, QStringLiteral("tmpWizMorePic") }; // 0 table, 1 forms
    ui::ComboBox* tmpGroupCombo {}; // ItemData 0: no grouping
    ui::ComboBox* tmpSubTotalCombo {};
    ui::ComboBox* tmpColCombo {};
    // 0 a subtotal in every group, 1 totals of the number columns, 2 no margin between forms.
    ui::ControlArray<ui::CheckBox> tmpCheck { this, QStringLiteral("tmpCheck") };
    ui::TextBox* tmpNamText {};
    ui::ComboBox* tmpFCombo {}; // the record type of an empty style
    ui::CheckBox* TmpEditCheck {};

    // The connect page (mode 6): the server's address (0) and port (1), the database password
    // (0) and the login (1); labels 0 address, 1 password, 2 login, 3 the login heading, 4 port;
    // the links that save a connection file and open the help, and the label shown while the
    // connection is made.
    ui::ControlArray<ui::ComboBox> netCCombo { this, QStringLiteral("netCCombo") };
    ui::ControlArray<ui::TextBox> NetCText { this, QStringLiteral("NetCText") };
    ui::ControlArray<ui::Label> netCLab { this, QStringLiteral("netCLab") };
    ui::Label* netSaveButt {};
    ui::Label* NetCHelpLab {};
    ui::Label* NetCLogLab {};
    // Lists the recent server addresses and shows the newest.
    void FillAddressCombo();
    // The ports to choose from, the default one shown.
    static void FillPortList(ui::ComboBox& box);

    // The share page (mode 9): the port, the backup (0) and monitor (1) choices, the port's
    // label, the links to the users (0) and the help (1), and this computer's addresses under
    // their heading (netSIPsLab 0 the heading, 1 the list).
    ui::ComboBox* netSPort {};
    ui::ControlArray<ui::CheckBox> netSCheck { this, QStringLiteral("netSCheck") };
    ui::ControlArray<ui::Label> netSLab { this, QStringLiteral("netSLab") };
    ui::ControlArray<ui::Label> NetSLinkLab { this, QStringLiteral("NetSLinkLab") };
    ui::ControlArray<ui::Label> netSIPsLab { this, QStringLiteral("netSIPsLab") };

    // The report-chart pages (modes 11 and 12): the data page (ChartFrame(0)) and the type
    // page (ChartFrame(1)).
    QString ChartParSS; // the chart parameter string being edited
    ui::ControlArray<ui::Label> chartLab { this, QStringLiteral("chartLab") };
    ui::ComboBox* chartFormCombo {};
    ui::ComboBox* chartArgCombo {};
    ui::ControlArray<ui::ComboBox> ChartValCombo { this, QStringLiteral("ChartValCombo") };
    // 0 the argument, 1 to 4 the value fields; the chosen one shows "A-Z" or "Z-A".
    ui::ControlArray<ui::OptionButton> ChartSortOpt { this, QStringLiteral("ChartSortOpt") };
    ui::ControlArray<ui::OptionButton> ChartTypeOpt { this, QStringLiteral("ChartTypeOpt") };
    ui::PictureBox* ChartPic {};
    // Sorts by the option's field: a first click ascending, each further click flips it.
    void SetChartSort(int16_t n);

    // The new-record-type pages (mode 4): the templates with the chosen one's fields
    // (frFrame(1)), and the name with the options for a folder and a relation (frFrame(2)).
    grid::Grid* frList1a {}; // the templates as an icon list, each row keyed "form" and its id
    ui::ListView* frList1 {}; // never shown: the same templates, each tagged with its field list
    // 2 the name, 3 the fields, 4 the folder name, 5 the record type, 6 the relation, 9 the templates.
    ui::ControlArray<ui::Label> frLab { this, QStringLiteral("frLab"), 2 };
    // 0 the name, 1 the chosen template's fields, 2 the folder name.
    ui::ControlArray<ui::TextBox> frText { this, QStringLiteral("frText") };
    ui::PictureBox* frAdvPic {}; // the options panel
    ui::ControlArray<ui::CheckBox> frCheck { this, QStringLiteral("frCheck") }; // 0 folder, 1 relation
    // 0 the record type to relate to (ItemData its id), 1 the kind of relation.
    ui::ControlArray<ui::ComboBox> frCombo { this, QStringLiteral("frCombo") };
    // Lists the templates database's record types in both template lists and chooses the first.
    void FillTemplateList();
    // Rewrites the relation kinds that name the two record types.
    void FillRelationTypeTexts();
    QString GetPluralName(const QString& name, const QString& emptyText) const;
    void AddRelation(int32_t formIndex, const int32_t& otherIndex, const bool& multiple);

    // Fills the operator list choosing the operator's entry, and the Not box by its sign.
    void FillRuleOperators(int16_t op);
    // Shows the record of kind 5 and lists the fields of its record type.
    void ShowRuleRecord();
    // Rebuilds RuleNow from the controls.
    void BuildRule();
    // Unless loading: rebuilds the rule and shows its text.
    void UpdateRuleText();

    // The new-template pages (mode 8): the style or output kind (NewTOCombo under newTOLab(0));
    // on newTOSpecPic the name (newTOText(0)), the title (newTOText(1)) or, on the plain route,
    // the record type (toNoWizFormsCombo), and the recipient of a mail style (newToMailCombo).
    ui::ControlArray<ui::Label> newTOLab { this, QStringLiteral("newTOLab") };
    ui::ComboBox* NewTOCombo {}; // ItemData: the style, or on the plain route the output kind
    ui::PictureBox* newTOSpecPic {};
    ui::ControlArray<ui::TextBox> newTOText { this, QStringLiteral("newTOText") };
    ui::ComboBox* newToMailCombo {};
    ui::ComboBox* toNoWizFormsCombo {}; // ItemData: the record type's id
    // The export page (mode 7): labels 0 the sources, 1 the record types, 2 the number of
    // records, 3 the templates, 4 the hint shown to administrators when there is no template,
    // 5 the output file; lists 0 the sources, 1 the record types (ItemData the id, -1 for no
    // records), 2 the templates (its Tag the id of the record type they were listed for);
    // buttons 0 edit the template, 1 make a new one, 2 choose the output file. toText shows the
    // output path, which its Tag holds.
    ui::ControlArray<ui::Label> toLabel { this, QStringLiteral("toLabel") };
    ui::ControlArray<ui::ComboBox> toCombo { this, QStringLiteral("toCombo") };
    ui::ControlArray<ui::Button> toButton { this, QStringLiteral("toButton") };
    ui::TextBox* toText {};
    ui::PictureBox* toFrameIn {}; // the template and file controls, shown while a record type is chosen
    std::vector<RecordData> ExportRecs; // the records of the chosen source
    int32_t ExportRecCount = 0;
    std::vector<RecordData> ExportFormRecs; // those of the chosen record type: exported
    int32_t ExportFormRecCount = 0;
    QString ExportExt; // the extension of the chosen template's output file
    // The new-parser pages (mode 19): the source (NewPSFrame(0)), the way of using the text
    // (NewPSFrame(1)) and the name, record type, separators and columns (NewPSFrame(2), with the
    // separators panel NewPSFrame(3)). Labels: 0 the way's question, 1 the source prompt, 2 the
    // test text, 3 the name, 4 the record type, 5 the separators, 6 the columns. Boxes: 0 the
    // source, 1 the test text, 2 the name. Buttons: 0 "..." (the source formula), 1 the test
    // import. Lists: 0 the record type, 1 the data separator, 2 the line separator. NewPSOpt2:
    // 0 ask for the source each time, 1 always the same source.
    ui::ControlArray<ui::Label> NewPSLab { this, QStringLiteral("NewPSLab") };
    ui::ControlArray<ui::TextBox> NewPSText { this, QStringLiteral("NewPSText") };
    ui::ControlArray<ui::Button> NewPsButt { this, QStringLiteral("NewPsButt") };
    ui::ControlArray<ui::ComboBox> NewPsCombo { this, QStringLiteral("NewPsCombo") };
    ui::ControlArray<ui::OptionButton> NewPSOpt2 { this, QStringLiteral("NewPSOpt2") };
    ui::ControlArray<ui::OptionButton> newPSOpt { this, QStringLiteral("newPSOpt") }; // the five ways
    ui::PictureBox* psPic {};
    ui::ListBox* NewPSList {}; // one row per column of the test text's first line
    QString NewPsFieldsParSS; // the columns' fields: key the column number, value the field id
    int16_t NewPSWay = 0;
    // Sets the source keys "src_ask", "src_url" and "src_type" of the parser.
    void WriteSourceKeys(QString& parser) const;
    // Guesses the separators from the test text, empties the associations and rebuilds the list.
    void DetectSeparators();
    // Rebuilds the association list from the test text, the separators and the associations.
    void SetNewPSList();

    // The import page (mode 14): labels 0 the source's prompt and 1 the item buttons' prompt,
    // the source database's path, ImportButt(0) "..." that takes a source and the item buttons
    // ImportButt(1) to ImportButt(8), and the button that saves the recorded answers as an
    // update file.
    ui::ControlArray<ui::Label> ImportLab { this, QStringLiteral("ImportLab") };
    ui::TextBox* ImportDBText {};
    ui::ControlArray<ui::Button> ImportButt { this, QStringLiteral("ImportButt") };
    ui::Button* ImportSaveButt {};
    // Set when an import session started since the set-up; the closing step clears it, so the
    // relations of one session are restored once.
    bool ImportSourceOpened = false;
    // Runs the Click of ImportButt with the number (0 to 8) exactly as a press.
    void EmulateImportButtClick(int16_t Index);
    // The import session's closing step: recording stops and, after a session, the relations of
    // everything imported are restored, the saved queries repaired, the main window's record
    // type, folder and user toolbar shown again and the logins to sources forgotten.
    void korvaImportOnClose();

    // Fills the start page's recent-files list and what depends on it.
    void SetWelcomeFiles();
    // Shows the shared choice page's picture of the selected choice.
    void SetUseWizPic();
    // The set-up of an opening for the mode in actText's Tag.
    void SetupMode();
    // Shows the page of StepNow, then the buttons and the step caption.
    void ShowStep();
    void ShowStepCaption();
    // The page panels, in the order they are listed.
    const std::vector<ui::PictureBox*>& pagePanels() const { return m_panels; }

protected:
    // Every showing counts as an activation, also where the window was still the active one.
    void showEvent(QShowEvent* event) override;

private:
    void createFrame();
    void createPanels();
    void createChoicePage();
    void createStartPage();
    void createSummaryPage();

    void Form_Load();
    void Form_Activate();
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode);
    void actText_Change();
    void NextButt_Click();
    void BackButt_Click();
    void FinButt_Click();
    void CancelButt_Click();
    void GetHelpButt_Click();
    void WizPic_Click();
    void UseWizOpt_Click(int16_t Index);
    void UseWizOpt_DblClick(int16_t Index);
    void UseWizOpt_KeyPress(int16_t Index, int& KeyAscii);

    // The start page (mode 0).
    void setupStartPage();
    bool finishStartPage();
    void WelcomeOpt_Click(int16_t Index);
    void WelcomeOpt_DblClick(int16_t Index);
    void WelcomeOpt_KeyPress(int16_t Index, int& KeyAscii);
    void WelcomeFiles2_GotFocus();
    void WelcomeFiles2_RowActivated(int Row);
    void ClearFilesLab_Click();
    void focusRecentFiles();
    // The path of the chosen row: "" for the first row (open another file). A recent file that
    // is gone is reported and offered for removal, and gives nothing.
    std::optional<QString> chosenRecentFile();

    // The group-summaries page (mode 15); each handler writes its key at once.
    void setupSummaryPage();
    void GroupFieldCombo_Click(int16_t Index);
    void GroupOpCombo_Click(int16_t Index);
    void GroupTitleText_Change(int16_t Index);
    void GroupCheck_Click();

    // The one-condition page (mode 10).
    void createRulePage();
    void setupRulePage();
    void finishRulePage();
    void loadRuleOperand();
    int32_t ruleFormId() const;
    void editRuleFormula(ui::Button& button);
    void RuleField_Click(int16_t Index);
    void Rule2FieldCombo_Click(int16_t Index);
    void Rule1FormulaButt_Click();
    void Rule2FormulaButt_Click();
    void Rule2RecordButt_Click();
    void Rule2CustomStringButt_Click();
    void Rule2Text_Change();
    void RuleNotCheck_Click();
    void RuleEmptyFlag_Click();

    // The parser field-rule page (mode 13).
    void createParserFieldPage();
    void setupParserFieldPage();
    void finishParserFieldPage();
    void psText_Change(int16_t Index);
    void psButt_Click(int16_t Index);

    // The new-query page (mode 16).
    void createNewQueryPage();
    void setupNewQueryPage();
    void finishNewQueryPage();
    void qCombo_Click(int16_t Index);

    // The connect page (mode 6).
    void createConnectPage();
    void setupConnectPage();
    void finishConnectPage();
    void netSaveButt_Click();
    void NetCHelpLab_Click();

    // The share page (mode 9).
    void createSharePage();
    void setupSharePage();
    void finishSharePage();
    void NetSLinkLab_Click(int16_t Index);

    // The report-style pages (mode 3).
    void createReportStylePages();
    void setupReportStylePages();
    void finishReportStylePages();
    // The step after Next or Back from the step before, by the mode's own rules; false to stay.
    bool reportStyleNext();
    void reportStyleBack();
    void showEmptyStyleChoice();
    void fillReportTemplates();
    void updateSubtotalChoice();
    void tmpOpt_Click(int16_t Index);
    void tmpSelCombo_Click();
    void FFCombo_Click();
    void FFButt_Click(int16_t Index);
    void tmpGroupCombo_Click();
    void tmpCheck_Click(int16_t Index);

    // The report-chart pages (modes 11 and 12).
    void createReportChartPages();
    void setupReportChartPages();
    void finishReportChartPages();
    void chartFormCombo_Click();
    void chartArgCombo_Click();
    void ChartValCombo_Click(int16_t Index);
    void ChartTypeOpt_Click(int16_t Index);
    void ChartSortOpt_MouseUp(int16_t Index);
    void ChartSortOpt_KeyUp(int16_t Index);
    void showChartValues(bool all);

    // The new-template pages (mode 8).
    void createNewTemplatePages();
    void setupNewTemplatePages();
    void showNewTemplateStep();
    bool newTemplateNext();
    void finishNewTemplatePages();
    void placeNewTemplateSpecPic();
    void NewTOCombo_Click();

    // The new-record-type pages (mode 4).
    void createNewRecordTypePages();
    void loadNewRecordTypePages();
    void setupNewRecordTypePages();
    void finishNewRecordTypePages();
    void frList1a_SelectionChanged();
    void frList1_ItemClick(QTreeWidgetItem* Item);
    void frText_Change(int16_t Index);
    void frText_KeyPress(int16_t Index, int& KeyAscii);
    void frCheck_Click(int16_t Index);
    void frCombo_Click(int16_t Index);

    // The export page (mode 7).
    void createExportPage();
    void loadExportPage();
    void setupExportPage();
    void finishExportPage();
    void toCombo_Click(int16_t Index);
    void toButton_Click(int16_t Index);
    void toText_KeyPress(int& KeyAscii);
    void exportRecordsChosen();
    void exportTypeChosen();
    void exportTemplateChosen();
    TextOutput* chosenExportTemplate();
    void showExportPath(const QString& path);
    // The save dialog for the output file; false when it was cancelled.
    bool chooseExportFile();
    // The import page (mode 14).
    void createImportPage();
    void loadImportPage();
    void setupImportPage();
    void ImportButt_Click(int16_t Index);
    void ImportSaveButt_Click();
    void takeImportSource();
    void closeEarlierImportSession(const QString& earlierSource);
    void showImportButtons();

    // The new-parser pages (mode 19).
    void createNewParserPages();
    void setupNewParserPages();
    void finishNewParserPages();
    // Next from the source step: false (after a message) without a test text.
    bool newParserNext() const;
    void placeNewParserTestText(bool enlarged);
    int32_t newParserFormId() const;
    void NewPSOpt2_Click(int16_t Index);
    void newPSOpt_Click(int16_t Index);
    void NewPSText_Change(int16_t Index);
    void NewPsButt_Click(int16_t Index);
    void NewPsCombo_Click(int16_t Index);
    void NewPsCombo_Change(int16_t Index);
    void NewPSList_DblClick();
    void NewPSList_MouseUp(int16_t Button);

    std::vector<ui::PictureBox*> m_panels;
};

} // namespace korva
