// The saved-query editor: the saved queries listed under their forms on the left, the chosen
// one on four tabs on the right (folder, rules, sort and distinct field; where and how the
// result shows; the operations after the query and its scripts; menu, message and limit
// switches). Every change goes at once into gSavedQueries and gRuleSets; closing saves the
// database head. Opened modally by suOpenQueryEditor, to edit or to choose a query.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "querywindows/RuleListGrid.h"

#include <QString>

#include <cstdint>

class QTreeWidgetItem;

namespace korva {

namespace grid {
class Grid;
}

namespace ui {
class Menu;
class TabStrip;
class TreeView;
} // namespace ui

class ReportForm final : public ui::Form {
    Q_OBJECT
public:
    explicit ReportForm(QWidget* parent = nullptr);

    // Set by the launcher before activation. DefaultQueryID is also the chosen query after OK.
    int32_t DefaultQueryID = 0;
    int32_t FilterFormID = -1; // -1: every query is listed

    ui::PictureBox* BorderPic {};
    ui::TreeView* RepList {};
    ui::ControlArray<ui::Button> qButt { this, QStringLiteral("qButt") };
    ui::Menu* mnuNewQuery {}; // the menu of qButt(1)
    ui::Label* Label1 {};
    ui::TextBox* NameText {};
    ui::TabStrip* TabStrip1 {};
    ui::PictureBox* RepFrame {};
    ui::PictureBox* Add2Frame {};
    ui::PictureBox* AddFrame {};
    ui::PictureBox* add3Frame {};
    ui::ControlArray<ui::PictureBox> qSepPic { this, QStringLiteral("qSepPic") };
    ui::Button* TestButt {};
    ui::Button* OkButt {};
    ui::Button* HelpButt {};
    ui::Button* CancelButt {}; // its Tag: "1" closed without choosing, "" chosen with OK
    ui::Label* RepIDLab {};
    ui::TextBox* actText {}; // a change activates the window

    // "general"
    ui::Label* Label2 {};
    ui::Button* FolderButt {};
    ui::CheckBox* SubCheck {};
    ui::Label* Label4 {};
    grid::Grid* RulesGrid {};
    ui::ControlArray<ui::Button> ruleButt { this, QStringLiteral("ruleButt") };
    ui::ControlArray<ui::Button> ruleBuffButt { this, QStringLiteral("ruleBuffButt") };
    ui::Label* Label5 {};
    ui::Button* SortButt {};
    ui::CheckBox* DistinctCheck {};
    ui::ComboBox* DistinctCombo {};
    // "add2"
    ui::Label* Label6 {};
    ui::CheckBox* WndCheck {};
    ui::ComboBox* WndCombo {};
    ui::CheckBox* ListOnlyCheck {};
    ui::Button* tsButt {};
    ui::CheckBox* TotalsCheck {};
    ui::Button* TotalsButt {};
    ui::CheckBox* ToolbarCheck {};
    ui::Button* ToolBarButt {};
    ui::CheckBox* RefreshCheck {};
    // "add"
    ui::ControlArray<ui::CheckBox> ReportAddOp { this, QStringLiteral("ReportAddOp") };
    ui::CheckBox* PrintCheck {};
    ui::ControlArray<ui::Button> actionButt { this, QStringLiteral("actionButt") };
    // "add3"
    ui::CheckBox* NoMenuCheck {};
    ui::CheckBox* NoRecWarnCheck {};
    ui::CheckBox* LimitCheck {};
    ui::TextBox* LimitText {};

    void FillQueryList();
    void AddQueryNode(int32_t index);
    void LoadQuery();
    void SelectFirstQuery();
    void NewQuery(bool copy);
    void EditTableStyle();

    // The shown query's index in gSavedQueries and its rule set's in gRuleSets (-1: missing).
    int32_t currentQuery() const { return m_query; }
    int32_t currentRuleSet() const { return m_ruleSet; }

private:
    void createList();
    void createTabs();
    void createGeneralPanel();
    void createShowPanel();
    void createOperationsPanel();
    void createSwitchesPanel();
    void loadCaptions();
    QString& params();
    void setKey(const QString& key, int32_t value);
    void setCheck(ui::CheckBox* box, const char* key);
    void selectQueryRow(const QString& key);
    void enableRuleEditing(bool on);
    RuleGridButtons ruleButtons() { return { ruleButt, ruleBuffButt }; }
    void renewCaptions();

    void Form_Load();
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode);
    void actText_Change();
    void RepList_NodeClick(QTreeWidgetItem* node);
    void qButt_Click(int16_t Index);
    void mnuNewQuery_Click(int16_t item);
    void NameText_Change();
    void TabStrip1_Click();
    void FolderButt_Click();
    void SubCheck_Click();
    void SortButt_Click();
    void DistinctCheck_Click();
    void DistinctCombo_Click();
    void WndCheck_Click();
    void WndCombo_Click();
    void ListOnlyCheck_Click();
    void ToolbarCheck_Click();
    void RefreshCheck_Click();
    void TotalsCheck_Click();
    void PrintCheck_Click();
    void NoMenuCheck_Click();
    void NoRecWarnCheck_Click();
    void LimitCheck_Click();
    void LimitText_Change();
    void ReportAddOp_Click(int16_t Index);
    void actionButt_Click(int16_t Index);
    void tsButt_Click();
    void TotalsButt_Click();
    void ToolBarButt_Click();
    void RulesGrid_RowChange();
    void RulesGrid_DblClick();
    void ruleButt_Click(int16_t Index);
    void ruleBuffButt_Click(int16_t Index);
    void TestButt_Click();
    void OkButt_Click();
    void CancelButt_Click();
    void HelpButt_Click();

    int32_t m_query = -1;
    int32_t m_ruleSet = -1;
    bool m_loading = false; // the controls are being filled from the current query
};

// The window the launcher opens; made on first use.
ReportForm& gReportForm();

} // namespace korva
