/*
 * Runs the dialog that edits the saved queries: a tree of queries by form on the left and four tab
 * panels on the right. LoadQuery fills the controls from the selected query, and the handlers
 * write each change straight back into that query's fields or parameter text in the database head.
 * m_query and m_ruleSet, both negative when there is none, tell the handlers what they work on. A
 * change of the hidden actText starts a session; the buttons end it by hiding the window, and the
 * cancel path saves the head.
 */
#include "querywindows/ReportForm.h"

#include "actions/ParValueDescription.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/DatabaseToolLaunchers.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/FolderPicker.h"
#include "dialogs/Fonts.h"
#include "dialogs/FormFieldLists.h"
#include "dialogs/Help.h"
#include "dialogs/ScriptEdit.h"
#include "dialogs/SmallServices.h"
#include "dialogs/SortDialog.h"
#include "dialogs/TableViewColumns.h"
#include "dialogs/WizardLaunch.h"
#include "folderview/SavedQueryMenu.h"
#include "mainwindow/UserButtonBars.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TreeView.h"
#include "query/SavedQueryRecords.h"
#include "querywindows/SavedQueryRun.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/HeadLists.h"
#include "store/HeadStream.h"
#include "store/MenuImages.h"
#include "store/NewObjects.h"
#include "store/RecordData.h"
#include "store/RuleSets.h"
#include "store/ToolbarText.h"
#include "store/UserRights.h"
#include "store/ValueType.h"
#include "wizard/GroupSummaryPage.h"

#include <QIcon>
#include <QCoreApplication>
#include <QPixmap>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTreeWidgetItem>

#include <cmath>

namespace korva {

namespace {

// Positions and sizes are in twips and are turned into pixels when the controls are placed.
constexpr double windowWidth = 10320;
constexpr double windowHeight = 5985;
constexpr double listWidth = 3255;
constexpr double rightLeft = 3375;
constexpr double buttonTop = 5490;
constexpr double reportFormButtonHeight = 375;
constexpr double panelWidth = 6735;
// The user right needed to see queries that are marked to stay out of the menu.
constexpr int rightNoMenuQueries = 33;
constexpr int16_t folderDescription = 101;
constexpr int16_t sortDescription = 130;
constexpr int16_t newQueryWizardPage = 16;
constexpr int16_t resultToolbar = 2;
constexpr int32_t limitMax = 1000000;
// A query's row has this prefix and the query's index as its key, so index 3 is "repr3". The
// prefix also tells query rows from form rows, whose keys start with "form".
const QString queryKeyPrefix = QStringLiteral("repr");

void setNodeImage(QTreeWidgetItem* node, const QString& key)
{
    // A missing node or image leaves the row without an icon.
    if (const QImage image = menuImage(key); node && !image.isNull())
        node->setIcon(0, QIcon(QPixmap::fromImage(image)));
}

ui::CheckBox* placeCheck(QWidget* parent, const char* name, double left, double top, double width)
{
    return ui::placeControl<ui::CheckBox>(parent, name, left, top, width, 285);
}

} // namespace

ReportForm& gReportForm()
{
    // The pointer becomes null when the window is destroyed, so the next call builds a new one.
    static QPointer<ReportForm> window;
    if (!window) {
        window = new ReportForm;
        // Runs while the application object is being destroyed; a widget left to static
        // destruction would outlive the application. If the window is already gone, the pointer is
        // null and the delete does nothing.
        qAddPostRoutine([] { delete window; });
    }
    return *window;
}

ReportForm::ReportForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("ReportForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::pixelsFromTwips(windowWidth), ui::pixelsFromTwips(windowHeight));

    // Never shown: its Change event is the signal that starts actText_Change.
    actText = ui::placeControl<ui::TextBox>(this, "actText", 0, 0, 100, 100);
    actText->hide();
    createList();
    // Makes the four frames that the next four calls put their controls in, so it has to run
    // before them.
    createTabs();
    createGeneralPanel();
    createShowPanel();
    createOperationsPanel();
    createSwitchesPanel();

    TestButt = ui::placeControl<ui::Button>(this, "TestButt", rightLeft, buttonTop, 1455, reportFormButtonHeight);
    OkButt = ui::placeControl<ui::Button>(this, "OkButt", 6315, buttonTop, 1215, reportFormButtonHeight);
    HelpButt = ui::placeControl<ui::Button>(this, "HelpButt", 7650, buttonTop, 1215, reportFormButtonHeight);
    CancelButt = ui::placeControl<ui::Button>(this, "CancelButt", 8985, buttonTop, 1215, reportFormButtonHeight);
    CancelButt->setCancel(true);
    RepIDLab = ui::placeControl<ui::Label>(this, "RepIDLab", 4920, buttonTop + 60, 1200, 255);
    RepIDLab->hide();

    // The handlers are connected last, when all controls exist, so that building the window does
    // not run them.
    ui::on(this, &ui::Form::Load, this, &ReportForm::Form_Load);
    ui::on(this, &ui::Form::QueryUnload, this, &ReportForm::Form_QueryUnload);
    ui::on(actText, &ui::TextBox::Change, this, &ReportForm::actText_Change);
    ui::on(RepList, &ui::TreeView::NodeClick, this, &ReportForm::RepList_NodeClick);
    qButt.on(&ui::Button::Click, this, &ReportForm::qButt_Click);
    ui::on(NameText, &ui::TextBox::Change, this, &ReportForm::NameText_Change);
    ui::on(TabStrip1, &ui::TabStrip::Click, this, &ReportForm::TabStrip1_Click);
    ui::on(FolderButt, &ui::Button::Click, this, &ReportForm::FolderButt_Click);
    ui::on(SubCheck, &ui::CheckBox::Click, this, &ReportForm::SubCheck_Click);
    ui::on(SortButt, &ui::Button::Click, this, &ReportForm::SortButt_Click);
    ui::on(DistinctCheck, &ui::CheckBox::Click, this, &ReportForm::DistinctCheck_Click);
    // Both events lead to one handler, so the stored field follows the combo however its entry
    // changes.
    ui::on(DistinctCombo, &ui::ComboBox::Click, this, &ReportForm::DistinctCombo_Click);
    ui::on(DistinctCombo, &ui::ComboBox::Change, this, &ReportForm::DistinctCombo_Click);
    ui::on(WndCheck, &ui::CheckBox::Click, this, &ReportForm::WndCheck_Click);
    ui::on(WndCombo, &ui::ComboBox::Click, this, &ReportForm::WndCombo_Click);
    ui::on(ListOnlyCheck, &ui::CheckBox::Click, this, &ReportForm::ListOnlyCheck_Click);
    ui::on(ToolbarCheck, &ui::CheckBox::Click, this, &ReportForm::ToolbarCheck_Click);
    ui::on(RefreshCheck, &ui::CheckBox::Click, this, &ReportForm::RefreshCheck_Click);
    ui::on(TotalsCheck, &ui::CheckBox::Click, this, &ReportForm::TotalsCheck_Click);
    ui::on(PrintCheck, &ui::CheckBox::Click, this, &ReportForm::PrintCheck_Click);
    ui::on(NoMenuCheck, &ui::CheckBox::Click, this, &ReportForm::NoMenuCheck_Click);
    ui::on(NoRecWarnCheck, &ui::CheckBox::Click, this, &ReportForm::NoRecWarnCheck_Click);
    ui::on(LimitCheck, &ui::CheckBox::Click, this, &ReportForm::LimitCheck_Click);
    ui::on(LimitText, &ui::TextBox::Change, this, &ReportForm::LimitText_Change);
    ReportAddOp.on(&ui::CheckBox::Click, this, &ReportForm::ReportAddOp_Click);
    actionButt.on(&ui::Button::Click, this, &ReportForm::actionButt_Click);
    ui::on(tsButt, &ui::Button::Click, this, &ReportForm::tsButt_Click);
    ui::on(TotalsButt, &ui::Button::Click, this, &ReportForm::TotalsButt_Click);
    ui::on(ToolBarButt, &ui::Button::Click, this, &ReportForm::ToolBarButt_Click);
    ui::on(RulesGrid, &grid::Grid::selectionChanged, this, &ReportForm::RulesGrid_RowChange);
    ui::on(RulesGrid, &grid::Grid::doubleClicked, this, &ReportForm::RulesGrid_DblClick);
    ruleButt.on(&ui::Button::Click, this, &ReportForm::ruleButt_Click);
    ruleBuffButt.on(&ui::Button::Click, this, &ReportForm::ruleBuffButt_Click);
    ui::on(TestButt, &ui::Button::Click, this, &ReportForm::TestButt_Click);
    ui::on(OkButt, &ui::Button::Click, this, &ReportForm::OkButt_Click);
    ui::on(CancelButt, &ui::Button::Click, this, &ReportForm::CancelButt_Click);
    ui::on(HelpButt, &ui::Button::Click, this, &ReportForm::HelpButt_Click);
}

void ReportForm::createList()
{
    BorderPic = ui::placeControl<ui::PictureBox>(this, "BorderPic", 0, 0, listWidth, windowHeight);
    BorderPic->setBorderStyle(0);
    RepList = ui::placeControl<ui::TreeView>(BorderPic, "RepList", 120, 120, listWidth - 240, 5235);
    RepList->setHeaderHidden(true);
    // Button 0 makes a new query, the narrow button 1 opens the menu beside it and button 2
    // deletes.
    qButt(0)->setParent(BorderPic);
    qButt(0)->Move(120, buttonTop, 1260, reportFormButtonHeight);
    qButt.Load(1)->Move(1380, buttonTop, 300, reportFormButtonHeight);
    qButt(1)->setCaption(QStringLiteral("\u25BE"));
    qButt.Load(2)->Move(1815, buttonTop, 1320, reportFormButtonHeight);
    for (ui::Button* button : qButt.members())
        button->show();
    mnuNewQuery = new ui::Menu(this);
    mnuNewQuery->setObjectName(QStringLiteral("mnuNewQuery"));
    mnuNewQuery->setVisible(false);
    for (int16_t item = 1; item <= 2; ++item) {
        auto* entry = new ui::Menu(mnuNewQuery);
        entry->setObjectName(QStringLiteral("mnuNewQuery%1").arg(item));
        entry->setTag(QString::number(item));
        // The item number is captured by value, so each entry passes its own: 1 for a new query, 2
        // for a copy.
        ui::on(entry, &ui::Menu::Click, this, [item](ReportForm* self) { self->mnuNewQuery_Click(item); });
    }
}

void ReportForm::createTabs()
{
    Label1 = ui::placeControl<ui::Label>(this, "Label1", rightLeft, 165, 1400, 255);
    NameText = ui::placeControl<ui::TextBox>(this, "NameText", rightLeft + 1440, 120, panelWidth - 1380, 315);
    TabStrip1 = ui::placeControl<ui::TabStrip>(this, "TabStrip1", rightLeft, 540, panelWidth + 90, 4830);
    // The frames share one place and start hidden; TabStrip1_Click shows the one that belongs to
    // the selected tab.
    const auto panel = [this](const char* name) {
        auto* box = ui::placeControl<ui::PictureBox>(this, name, rightLeft, 900);
        box->setBorderStyle(0);
        box->hide();
        return box;
    };
    RepFrame = panel("RepFrame");
    Add2Frame = panel("Add2Frame");
    AddFrame = panel("AddFrame");
    add3Frame = panel("add3Frame");
    // The order matters: loadCaptions gives the strips their texts by the same positions.
    const struct {
        ui::PictureBox* frame;
        double top;
    } strips[] = { { RepFrame, 60 }, { RepFrame, 3240 }, { AddFrame, 60 }, { Add2Frame, 60 }, { add3Frame, 60 } };
    for (int16_t i = 0; i < 5; ++i) {
        ui::PictureBox* strip = i == 0 ? qSepPic(0) : qSepPic.Load(i);
        strip->setParent(strips[i].frame);
        strip->setBorderStyle(0);
        strip->Move(60, strips[i].top, panelWidth - 120, 300);
        strip->show();
    }
}

void ReportForm::createGeneralPanel()
{
    Label2 = ui::placeControl<ui::Label>(RepFrame, "Label2", 120, 450, 1200, 255);
    FolderButt = ui::placeControl<ui::Button>(RepFrame, "FolderButt", 1320, 405, 3255, 345);
    SubCheck = placeCheck(RepFrame, "SubCheck", 4680, 435, 1995);
    Label4 = ui::placeControl<ui::Label>(RepFrame, "Label4", 120, 840, 1200, 255);
    RulesGrid = tsMakeRuleGrid(RepFrame, 120, 1095, 4695, 2055);
    const struct {
        int16_t index;
        double left, top, width;
    } rules[] = { { 0, 4920, 1095, 1740 }, { 1, 4920, 1095, 300 }, { 2, 4920, 1455, 1740 }, { 3, 4920, 1815, 1740 },
        { 4, 4920, 2175, 1740 }, { 5, 4920, 2535, 840 }, { 6, 5820, 2535, 840 } };
    // Buttons 0 and 1 share one place. Button 1 stays hidden and gets no caption, but its number
    // must stay taken, since ruleButt_Click passes the index on as the command.
    for (const auto& r : rules) {
        ui::Button* button = r.index == 0 ? ruleButt(0) : ruleButt.Load(r.index);
        button->setParent(RepFrame);
        button->Move(r.left, r.top, r.width, 330);
        button->setVisible(r.index != 1);
    }
    ruleButt(5)->setCaption(QStringLiteral("("));
    ruleButt(6)->setCaption(QStringLiteral(")"));
    // The tags are the commands that ruleBuffButt_Click hands to the rule clipboard.
    const char* tags[] = { "cut", "copy", "paste" };
    for (int16_t i = 0; i < 3; ++i) {
        ui::Button* button = i == 0 ? ruleBuffButt(0) : ruleBuffButt.Load(i);
        button->setParent(RepFrame);
        button->setTag(QString::fromLatin1(tags[i]));
        // Copy lands at 4920 and paste at 5820. The cut button is placed further left but stays
        // hidden.
        button->Move(4920 + (i - 1) * 900, 2895, 840, 330);
        button->setVisible(i != 0);
    }
    Label5 = ui::placeControl<ui::Label>(RepFrame, "Label5", 120, 3690, 1200, 255);
    SortButt = ui::placeControl<ui::Button>(RepFrame, "SortButt", 1320, 3645, 5340, 345);
    DistinctCheck = placeCheck(RepFrame, "DistinctCheck", 120, 4095, 3000);
    DistinctCombo = ui::placeControl<ui::ComboBox>(RepFrame, "DistinctCombo", 3240, 4050, 3420, 315);
    DistinctCombo->setStyle(2);
}

void ReportForm::createShowPanel()
{
    Label6 = ui::placeControl<ui::Label>(Add2Frame, "Label6", 120, 450, 6540, 255);
    WndCheck = placeCheck(Add2Frame, "WndCheck", 120, 780, 3000);
    WndCombo = ui::placeControl<ui::ComboBox>(Add2Frame, "WndCombo", 3240, 750, 3420, 315);
    WndCombo->setStyle(2);
    ListOnlyCheck = placeCheck(Add2Frame, "ListOnlyCheck", 360, 1200, 3000);
    RefreshCheck = placeCheck(Add2Frame, "RefreshCheck", 360, 1560, 3000);
    ToolbarCheck = placeCheck(Add2Frame, "ToolbarCheck", 360, 1920, 3000);
    ToolBarButt = ui::placeControl<ui::Button>(Add2Frame, "ToolBarButt", 3480, 1890, 1935, 330);
    TotalsCheck = placeCheck(Add2Frame, "TotalsCheck", 360, 2310, 3000);
    TotalsButt = ui::placeControl<ui::Button>(Add2Frame, "TotalsButt", 3480, 2280, 1935, 330);
    tsButt = ui::placeControl<ui::Button>(Add2Frame, "tsButt", 120, 2820, 2535, 375);
}

void ReportForm::createOperationsPanel()
{
    // Boxes 0 to 2 are plain options; boxes 3 to 5 switch on the scripts that the three buttons
    // below edit.
    for (int16_t i = 0; i <= 5; ++i) {
        ui::CheckBox* box = i == 0 ? ReportAddOp(0) : ReportAddOp.Load(i);
        box->setParent(AddFrame);
        box->Move(120, 450 + i * 360, 4560, 285);
        box->show();
    }
    // Takes the seventh row, at 450 + 6 * 360 = 2610, right below the script boxes.
    PrintCheck = placeCheck(AddFrame, "PrintCheck", 120, 450 + 6 * 360, 4560);
    for (int16_t i = 0; i <= 2; ++i) {
        ui::Button* button = i == 0 ? actionButt(0) : actionButt.Load(i);
        button->setParent(AddFrame);
        // Button i stands beside box i + 3: button 0 is at 1500, box 3 at 1530.
        button->Move(4800, 420 + (i + 3) * 360, 1815, 330);
        button->show();
    }
}

void ReportForm::createSwitchesPanel()
{
    NoMenuCheck = placeCheck(add3Frame, "NoMenuCheck", 120, 450, 6480);
    NoRecWarnCheck = placeCheck(add3Frame, "NoRecWarnCheck", 120, 810, 6480);
    LimitCheck = placeCheck(add3Frame, "LimitCheck", 120, 1170, 3600);
    LimitText = ui::placeControl<ui::TextBox>(add3Frame, "LimitText", 3840, 1140, 1335, 315);
}

// Once per load: captions, panels placed in the tab strip, strips drawn.
void ReportForm::Form_Load()
{
    loadCaptions();
    glShadeRightEdge(*BorderPic);
    suApplyCharset(RepList);
}

void ReportForm::loadCaptions()
{
    OkButt->setCaption(txGetText(3, 0));
    CancelButt->setCaption(txGetText(8, 0));
    HelpButt->setCaption(txGetText(5, 0));
    TestButt->setCaption(txGetText(1204, 0));
    qButt(0)->setCaption(txGetText(1205, 1));
    qButt(2)->setCaption(txGetText(1205, 2));
    mnuNewQuery->findChild<ui::Menu*>(QStringLiteral("mnuNewQuery1"))->setCaption(txGetText(1205, 1));
    mnuNewQuery->findChild<ui::Menu*>(QStringLiteral("mnuNewQuery2"))->setCaption(txGetText(1205, 4));

    // Cleared first, so that a repeated load does not add the tabs twice.
    TabStrip1->ClearTabs();
    // The keys are what TabStrip1_Click compares; their order here is the order of the tabs, which
    // is why the text items are not in sequence.
    const struct {
        const char* key;
        int16_t item;
    } tabs[] = { { "general", 0 }, { "add2", 2 }, { "add", 1 }, { "add3", 4 } };
    for (const auto& tab : tabs)
        TabStrip1->AddTab(txGetText(1202, tab.item), QString::fromLatin1(tab.key));
    for (ui::PictureBox* panel : { RepFrame, Add2Frame, AddFrame, add3Frame })
        glPlaceTabPanel(*panel, *TabStrip1);
    // The tab strip and the left border go behind their siblings, as they would otherwise cover
    // the panels placed over the same area.
    TabStrip1->lower();
    BorderPic->lower();

    // One text for each strip, in the order createTabs made them: two for the general panel, then
    // one for each of the other three.
    const std::pair<int16_t, int16_t> strips[] = { { 1203, 1 }, { 1203, 2 }, { 1202, 1 }, { 1202, 2 }, { 1202, 4 } };
    for (int16_t i = 0; i < 5; ++i)
        SetSeparator(*qSepPic(i), txGetText(strips[i].first, strips[i].second), false, false, false,
            QStringLiteral("arsel"), -1);

    Label1->setCaption(txGetText(1203, 0));
    for (ui::Label* label : { Label2, Label4, Label5, Label6 })
        label->setBackStyle(0);
    const std::pair<ui::Control*, QString> captions[] = {
        { Label2, txGetText(1206, 0) },
        { Label4, txGetText(1206, 3) },
        { Label5, txGetText(1214, 0) },
        { Label6, txGetText(1214, 1) },
        { tsButt, txGetText(1214, 2) },
        { ToolBarButt, txGetText(1216, 1) },
        { DistinctCheck, txGetText(1208, 0) },
        { NoMenuCheck, txGetText(1223, 0) },
        { WndCheck, txGetText(1223, 1) },
        { ListOnlyCheck, txGetText(2821, 1) },
        { TotalsCheck, txGetText(1237, 0) },
        { TotalsButt, txGetText(1237, 1) },
        { NoRecWarnCheck, txGetText(1223, 2) },
        { ToolbarCheck, txGetText(1216, 0) },
        { RefreshCheck, txGetText(3040, 1) },
        { SubCheck, txGetText(1206, 1) },
        { PrintCheck, txGetText(1220, 0) },
        { LimitCheck, txGetText(1227, 0) },
    };
    for (const auto& [control, caption] : captions)
        glSetCaptionOnPanel(*control, caption);
    for (int16_t i = 0; i <= 4; ++i) {
        // Button 1 has no text, so the items after it move down by one: button 2 takes item 1 and
        // button 4 item 3.
        if (i != 1)
            glSetCaptionOnPanel(*ruleButt(i), txGetText(1244, int16_t(i == 0 ? 0 : i - 1)));
    }
    ruleBuffButt(1)->setCaption(txGetText(1244, 4));
    ruleBuffButt(2)->setCaption(txGetText(1244, 5));
    for (int16_t i = 0; i <= 2; ++i) {
        glSetCaptionOnPanel(*actionButt(i), txGetText(1350, 2));
        // Boxes 3 to 5 get their captions here; those of boxes 0 to 2 are set by LoadQuery.
        glSetCaptionOnPanel(*ReportAddOp(int16_t(i + 3)), txGetText(1351, i));
    }
    WndCombo->Clear();
    WndCombo->AddItem(txGetText(1224, 0));
    WndCombo->AddItem(txGetText(1224, 1));
}

// Starts a session: rebuilds the tree, selects the query named by DefaultQueryID or else the first
// one, loads it and goes to the first tab. The caller has to set DefaultQueryID and FilterFormID
// before it changes the text, because both are read here.
void ReportForm::actText_Change()
{
    load();
    // Stays "1" unless OkButt_Click clears it, so after the window is hidden the tag tells whether
    // OK was used.
    CancelButt->setTag(QStringLiteral("1"));
    FillQueryList();
    const QString key = queryKeyPrefix + QString::number(qeFindSavedQuery(DefaultQueryID, false));
    // The default query has no row when it no longer exists or when AddQueryNode left it out.
    if (RepList->Node(key))
        selectQueryRow(key);
    else
        SelectFirstQuery();
    LoadQuery();
    // With the first tab already selected, its handler is called directly, so the panels are set
    // up in both cases.
    if (TabStrip1->SelectedIndex() == 1)
        TabStrip1_Click();
    else
        TabStrip1->setSelectedIndex(1);
    // Users without the right do not see the box, just as AddQueryNode does not list the queries
    // that have it ticked.
    NoMenuCheck->setVisible(suHasRight(rightNoMenuQueries));
}

// Row keys hold list indexes, so the tree has to be rebuilt whenever queries are added or deleted;
// old keys could then point at other queries.
void ReportForm::FillQueryList()
{
    RepList->Clear();
    for (int32_t i = 0; i < gDatabase.head.SavedQueryCount; ++i)
        AddQueryNode(i);
    RepList->expandAll();
}

// Adds the query under the row of its form. The form's row is made when the first listed query
// needs it, so forms without listed queries do not appear.
void ReportForm::AddQueryNode(int32_t index)
{
    const SavedQuery& query = gDatabase.head.SavedQueries[size_t(index)];
    if (ParGetNum(query.Params, QStringLiteral("nomenu")) == 1 && !suHasRight(rightNoMenuQueries))
        return;
    // -1 means that no form filter is set.
    if (FilterFormID != -1 && FilterFormID != query.FormId)
        return;
    const QString formKey = QStringLiteral("form") + QString::number(query.FormId);
    if (!RepList->Node(formKey)) {
        const int16_t formIndex = frFormIndex(query.FormId);
        // A query whose form is unknown is still listed, under a row without a name or an icon, so
        // that it can be opened or deleted.
        const QString formName = formIndex >= 0 ? formAt(formIndex).Name : QString();
        QTreeWidgetItem* node = RepList->AddNode({}, ui::Relation::Last, formKey,
            txGetText(1601, 0) + QLatin1Char(' ') + formName);
        if (formIndex >= 0)
            setNodeImage(node, formAt(formIndex).IconKey);
    }
    QTreeWidgetItem* node = RepList->AddNode(formKey, ui::Relation::Child,
        queryKeyPrefix + QString::number(index), query.Name);
    setNodeImage(node, QStringLiteral("query"));
}

void ReportForm::selectQueryRow(const QString& key)
{
    if (QTreeWidgetItem* node = RepList->Node(key))
        RepList->setSelectedItem(node);
}

void ReportForm::SelectFirstQuery()
{
    for (QTreeWidgetItemIterator it(RepList); *it; ++it) {
        // Form rows are passed over, as they carry no query. When no query row exists, the
        // selection and the loaded query stay as they are.
        if (ui::TreeView::NodeKey(*it).startsWith(queryKeyPrefix)) {
            RepList->setSelectedItem(*it);
            LoadQuery();
            return;
        }
    }
}

// The parameter text of the loaded query, by reference, so that callers change the stored query
// itself. m_query must not be negative: callers check it, or run after LoadQuery has set it.
QString& ReportForm::params()
{
    return gDatabase.head.SavedQueries[size_t(m_query)].Params;
}

void ReportForm::setKey(const QString& key, int32_t value)
{
    // Without a loaded query the change is dropped, so a handler can run at that time without
    // harm.
    if (m_query >= 0)
        ParSet(params(), key, QString::number(value));
}

// A check box shows its key: 0 unchecked, anything else checked.
void ReportForm::setCheck(ui::CheckBox* box, const char* key)
{
    box->setValue(ParGetNum(params(), QString::fromLatin1(key)) != 0 ? 1 : 0);
}

// Describes the stored folder and sort on their buttons; to be called after either value has
// changed.
void ReportForm::renewCaptions()
{
    FolderButt->setCaption(pvDescribeParValue(folderDescription, ParGet(params(), QStringLiteral("folder"))));
    SortButt->setCaption(pvDescribeParValue(sortDescription, ParGet(params(), QStringLiteral("sort"))));
}

// Shows the selected query in all controls. The values are set first, and some handlers are then
// called by hand to bring the enabled states in line with them. The rule set comes last, because a
// missing one ends the method early with the rest already filled in.
void ReportForm::LoadQuery()
{
    if (gDatabase.head.SavedQueryCount <= 0) {
        // An empty list opens the wizard. NewQuery loads what it made; if there is still no query,
        // nothing can be shown.
        NewQuery(false);
        if (gDatabase.head.SavedQueryCount <= 0)
            return;
    }
    const QString key = ui::TreeView::NodeKey(RepList->SelectedItem());
    // A selected form row, or no row at all, leaves the query shown before in place.
    if (!key.startsWith(queryKeyPrefix))
        return;
    const int32_t index = suKeyNumber(key);
    if (index < 0 || index >= gDatabase.head.SavedQueryCount)
        return;
    m_query = index;
    // The check boxes' handlers write their keys as they are set; none loads the query again.
    const QScopedValueRollback loading(m_loading, true);
    // Done before the fields are read, so the controls show the repaired query.
    qeRepairSavedQuery(m_query);
    SavedQuery& query = gDatabase.head.SavedQueries[size_t(m_query)];

    NameText->setText(query.Name);
    SubCheck->setValue(query.WithSubFolders != 0 ? 1 : 0);
    renewCaptions();
    PrintCheck->setValue(ParGetNum(params(), QStringLiteral("auto_print")) > 0 ? 1 : 0);
    for (int16_t i = 0; i <= 2; ++i) {
        ReportAddOp(i)->setValue(ParGetNum(params(), QStringLiteral("add_op") + QString::number(i)) != 0 ? 1 : 0);
        glSetCaptionOnPanel(*ReportAddOp(i), txGetText(1221, i));
    }
    RepIDLab->setCaption(QStringLiteral("ID=") + QString::number(query.Id));
    setCheck(ReportAddOp(3), "action");
    setCheck(ReportAddOp(4), "actionq");
    setCheck(ReportAddOp(5), "actionb");
    // Called by hand because it also sets which boxes and script buttons are enabled, whatever the
    // values were before.
    ReportAddOp_Click(3);
    // The key is stored the other way round: nownd 1 means an unticked box, as in WndCheck_Click.
    WndCheck->setValue(ParGetNum(params(), QStringLiteral("nownd")) != 0 ? 0 : 1);
    setCheck(NoMenuCheck, "nomenu");
    setCheck(ListOnlyCheck, "listonly");
    // The combo has two entries, so a stored value outside 0 to 1 is moved to the nearer one.
    WndCombo->setListIndex(std::clamp(ParGetNum(params(), QStringLiteral("wndtype")), 0, 1));
    setCheck(ToolbarCheck, "rep_toolbar_show");
    setCheck(TotalsCheck, "show_totals");
    setCheck(RefreshCheck, "refresh_show");
    setCheck(NoRecWarnCheck, "norecwarn");
    setCheck(LimitCheck, "limitrec");
    LimitText->setText(QString::number(ParGetNum(params(), QStringLiteral("limitrecn"))));
    WndCombo_Click();
    LimitCheck_Click();

    DistinctCombo->Clear();
    const int32_t distinct = ParGetNum(params(), QStringLiteral("distinct"));
    glFillFieldsCombo(ListControl(*DistinctCombo), query.FormId, true, false, distinct, false, false);
    // A stored field that is not in the form's list counts as not set: the first entry is
    // selected, the box is unticked and DistinctCheck_Click then stores 0.
    const bool found = distinct > 0 && glSelectByItemData(ListControl(*DistinctCombo), distinct);
    if (!found && DistinctCombo->ListCount() > 0)
        DistinctCombo->setListIndex(0);
    DistinctCheck->setValue(found ? 1 : 0);
    DistinctCheck_Click();

    m_ruleSet = frFindRuleSet(query.RuleSetId);
    // The other settings can still be edited. The negative index keeps the rule handlers from
    // touching any set, and the disabled controls show it.
    if (m_ruleSet < 0) {
        suMsgBox(QStringLiteral("ERROR: No ruleset for query"), MsgBoxOkOnly);
        RulesGrid->removeAllRows();
        enableRuleEditing(false);
        return;
    }
    enableRuleEditing(true);
    tsFillRuleGrid(*RulesGrid, gDatabase.ruleSets[size_t(m_ruleSet)]);
    RulesGrid_RowChange();
    tsUpdatePasteButton(ruleButtons());
}

// Without a rule set the list has nothing to show or edit.
void ReportForm::enableRuleEditing(bool on)
{
    RulesGrid->setEnabled(on);
    for (ui::Button* button : ruleButt.members())
        button->setEnabled(on);
    for (ui::Button* button : ruleBuffButt.members())
        button->setEnabled(on);
}

// Makes a query with the wizard or as a copy of the loaded one, then rebuilds the tree and loads
// the last query in the list. A cancelled wizard or name prompt returns early and changes nothing
// here.
void ReportForm::NewQuery(bool copy)
{
    // One slot is kept free: with n slots, no query is added once there are n - 1.
    if (gDatabase.head.SavedQueryCount >= savedQuerySlots - 1) {
        suMsgBox(txGetText(1212, 0), MsgBoxExclamation);
        return;
    }
    if (!copy) {
        QString par;
        QString tag;
        if (!suOpenWizardPage(newQueryWizardPage, par, tag))
            return;
    } else {
        if (m_query < 0 || m_ruleSet < 0)
            return;
        const SavedQuery& current = gDatabase.head.SavedQueries[size_t(m_query)];
        const QString name = suInputBox(txGetText(1212, 1), current.Name + txGetText(13, 0));
        // The input box reports a cancel through this global, so it has to be read right after the
        // call, before another dialog can change it.
        if (gProgram.dialogCancelled == QLatin1String("1"))
            return;
        // The first unused slot. It is filled completely before the count goes up at the end, so
        // the list never includes a half-made query.
        const int16_t slot = gDatabase.head.SavedQueryCount;
        neInitSavedQuery(gDbHead, slot, current.FormId);
        SavedQuery& made = gDatabase.head.SavedQueries[size_t(slot)];
        // Copying the whole query overwrites these two ids, so they are kept aside and put back.
        // With the old rule set id both queries would share one set, and editing the rules of one
        // would change the other.
        const int32_t ownId = made.Id;
        const int32_t ownRuleSet = made.RuleSetId;
        made = gDatabase.head.SavedQueries[size_t(m_query)];
        made.Id = ownId;
        made.RuleSetId = ownRuleSet;
        const int32_t setIndex = frFindRuleSet(ownRuleSet);
        if (setIndex >= 0) {
            RuleSet& set = gDatabase.ruleSets[size_t(setIndex)];
            const int32_t setId = set.Id;
            // The rules are copied into the new query's own set, which keeps its id so that
            // RuleSetId still finds it.
            set = gDatabase.ruleSets[size_t(m_ruleSet)];
            set.Id = setId;
        }
        made.Name = name;
        ++gDatabase.head.SavedQueryCount;
    }
    FillQueryList();
    // The new query is the last one, at count - 1. If a filter hides it, no row has this key and
    // the selection does not move.
    selectQueryRow(queryKeyPrefix + QString::number(gDatabase.head.SavedQueryCount - 1));
    LoadQuery();
}

// Administrators edit the full table settings, other users choose columns; either way the result
// replaces the whole parameter text.
void ReportForm::EditTableStyle()
{
    if (m_query < 0)
        return;
    if (neIsAdmin(false)) {
        // The editor is given the sort under a key of its own, so the query's sort is copied there
        // before and taken back after. Without the second copy a sort changed in the editor would
        // not reach the query.
        ParSet(params(), QStringLiteral("ts_sort"), ParGet(params(), QStringLiteral("sort")));
        params() = suEditTableViewSettings(params(), true, true, false, false, -1);
        ParSet(params(), QStringLiteral("sort"), ParGet(params(), QStringLiteral("ts_sort")));
    } else {
        params() = suChooseTableViewColumns(params());
    }
    // The sort may have changed with the table settings.
    renewCaptions();
}

void ReportForm::RepList_NodeClick(QTreeWidgetItem*)
{
    LoadQuery();
}

void ReportForm::qButt_Click(int16_t Index)
{
    if (Index == 0) {
        NewQuery(false);
    } else if (Index == 1) {
        // Opens right below the arrow button, in line with its left edge.
        PopupMenu(mnuNewQuery, qButt(1)->Left(), qButt(1)->Top() + qButt(1)->Height());
    } else if (Index == 2) {
        if (m_query < 0)
            return;
        int rows = 0;
        // Counts form rows as well as query rows. Two rows mean one form with one query, so the
        // last query listed cannot be deleted; a filter makes this the last one of that form.
        for (QTreeWidgetItemIterator it(RepList); *it; ++it)
            ++rows;
        if (rows == 2) {
            suMsgBox(txGetText(1212, 2), MsgBoxExclamation);
            return;
        }
        const QString question
            = glFillPlaceholder(txGetText(1212, 3), gDatabase.head.SavedQueries[size_t(m_query)].Name);
        if (suMsgBox(question, MsgBoxYesNo | MsgBoxQuestion) != AnswerYes)
            return;
        frDeleteSavedQuery(int16_t(m_query), false);
        // The indexes may now belong to other entries or to none, so they are dropped before the
        // tree is rebuilt. SelectFirstQuery then loads another query and sets them again.
        m_query = -1;
        m_ruleSet = -1;
        FillQueryList();
        SelectFirstQuery();
    }
}

void ReportForm::mnuNewQuery_Click(int16_t item)
{
    NewQuery(item == 2);
}

void ReportForm::NameText_Change()
{
    if (m_query < 0)
        return;
    // The name is stored with each change of the text, and the row in the tree follows it; there
    // is no separate step to apply it.
    gDatabase.head.SavedQueries[size_t(m_query)].Name = NameText->Text();
    if (QTreeWidgetItem* node = RepList->Node(queryKeyPrefix + QString::number(m_query)))
        node->setText(0, NameText->Text());
}

void ReportForm::TabStrip1_Click()
{
    const QString key = TabStrip1->TabKey(TabStrip1->SelectedIndex());
    RepFrame->setVisible(key == u"general");
    Add2Frame->setVisible(key == u"add2");
    AddFrame->setVisible(key == u"add");
    add3Frame->setVisible(key == u"add3");
}

void ReportForm::FolderButt_Click()
{
    if (m_query < 0)
        return;
    ParSet(params(), QStringLiteral("folder"), suPickFolderOrVariable(ParGet(params(), QStringLiteral("folder"))));
    // A full reload, which also puts the description of the new folder on the button.
    LoadQuery();
}

void ReportForm::SubCheck_Click()
{
    if (m_query < 0)
        return;
    // Stored as -1 for yes; readers test for a value other than 0.
    gDatabase.head.SavedQueries[size_t(m_query)].WithSubFolders = SubCheck->Value() == 1 ? -1 : 0;
    // LoadQuery sets this box itself. Without the test, that would start another load from inside
    // the first.
    if (!m_loading)
        LoadQuery();
}

void ReportForm::SortButt_Click()
{
    if (m_query < 0)
        return;
    int32_t formId = gDatabase.head.SavedQueries[size_t(m_query)].FormId;
    // The sort is stored before the captions are renewed, as they are made from the stored text.
    ParSet(params(), QStringLiteral("sort"), suShowSortDialog(ParGet(params(), QStringLiteral("sort")), formId, false));
    renewCaptions();
}

void ReportForm::DistinctCheck_Click()
{
    DistinctCombo->setEnabled(DistinctCheck->Value() == 1);
    // The key depends on the box and the combo together, so the combo's handler writes it for
    // both.
    DistinctCombo_Click();
}

void ReportForm::DistinctCombo_Click()
{
    const int entry = DistinctCombo->ListIndex();
    const int32_t field = entry >= 0 ? DistinctCombo->ItemData(entry) : 0;
    // Field 27 is stored as 27 while the box is ticked and as 0 when it is not; 0 means no
    // distinct field.
    setKey(QStringLiteral("distinct"), field * (DistinctCheck->Value() == 1 ? 1 : 0));
}

void ReportForm::WndCheck_Click()
{
    // A ticked box stores 0 and an unticked one 1, because the key says that no window is wanted.
    setKey(QStringLiteral("nownd"), 1 - WndCheck->Value());
}

void ReportForm::WndCombo_Click()
{
    const int kind = WndCombo->ListIndex();
    // No selection has index -1 and is stored as 0, the first entry.
    setKey(QStringLiteral("wndtype"), std::max(kind, 0));
    const bool largeArea = kind == 1;
    // The toolbar, totals, refresh and list-only options can be changed just for the second entry.
    // Their stored values are left alone when the first one is chosen, so they come back with the
    // second.
    for (ui::CheckBox* box : { ToolbarCheck, TotalsCheck, RefreshCheck, ListOnlyCheck })
        box->setEnabled(largeArea);
    ToolBarButt->setEnabled(largeArea && ToolbarCheck->Value() == 1);
    TotalsButt->setEnabled(largeArea && TotalsCheck->Value() == 1);
}

void ReportForm::ListOnlyCheck_Click()
{
    setKey(QStringLiteral("listonly"), ListOnlyCheck->Value());
}

void ReportForm::ToolbarCheck_Click()
{
    setKey(QStringLiteral("rep_toolbar_show"), ToolbarCheck->Value());
    // Needs the large area as well as the tick, the same condition as in WndCombo_Click, so that
    // the two handlers agree.
    ToolBarButt->setEnabled(WndCombo->ListIndex() == 1 && ToolbarCheck->Value() == 1);
}

void ReportForm::RefreshCheck_Click()
{
    setKey(QStringLiteral("refresh_show"), RefreshCheck->Value());
}

void ReportForm::TotalsCheck_Click()
{
    TotalsButt->setEnabled(TotalsCheck->Value() == 1);
    setKey(QStringLiteral("show_totals"), TotalsCheck->Value());
}

void ReportForm::PrintCheck_Click()
{
    setKey(QStringLiteral("auto_print"), PrintCheck->Value());
}

void ReportForm::NoMenuCheck_Click()
{
    setKey(QStringLiteral("nomenu"), NoMenuCheck->Value());
}

void ReportForm::NoRecWarnCheck_Click()
{
    setKey(QStringLiteral("norecwarn"), NoRecWarnCheck->Value());
}

void ReportForm::LimitCheck_Click()
{
    setKey(QStringLiteral("limitrec"), LimitCheck->Value());
    LimitText->setEnabled(LimitCheck->Value() == 1);
}

void ReportForm::LimitText_Change()
{
    const double value = mathSafeVal(LimitText->Text(), true);
    // The number is rounded and then held between 1 and limitMax: 2.6 is stored as 3, 0 as 1 and
    // 5000000 as 1000000. The text box itself is not changed, so it can show another number than
    // the one stored.
    setKey(QStringLiteral("limitrecn"), int32_t(glClamp(std::round(value), 1, limitMax)));
}

// Stores the option under the key for its index, then renews the script buttons. LoadQuery and
// actionButt_Click call it with 3 to refresh the dependent controls, which works because it reads
// the box and does not toggle it.
void ReportForm::ReportAddOp_Click(int16_t Index)
{
    const int16_t value = ReportAddOp(Index)->Value();
    if (Index <= 2) {
        setKey(QStringLiteral("add_op") + QString::number(Index), value);
    } else if (Index == 3) {
        setKey(QStringLiteral("action"), value);
        PrintCheck->setEnabled(value == 0);
        ReportAddOp(0)->setEnabled(value == 0);
        // The first script excludes automatic printing and option 0. Both boxes are cleared as
        // well as disabled, so that their handlers also reset the stored keys; unticking the
        // script enables them again but does not restore their ticks.
        if (value == 1) {
            PrintCheck->setValue(0);
            ReportAddOp(0)->setValue(0);
        }
    } else if (Index == 4) {
        setKey(QStringLiteral("actionq"), value);
    } else if (Index == 5) {
        setKey(QStringLiteral("actionb"), value);
    }
    // Done for any index: the button that edits a script is enabled while its box is ticked,
    // button 0 with box 3 and so on.
    for (int16_t i = 0; i <= 2; ++i)
        actionButt(i)->setEnabled(ReportAddOp(int16_t(i + 3))->Value() == 1);
}

void ReportForm::actionButt_Click(int16_t Index)
{
    if (m_query < 0)
        return;
    // In the order of the buttons, so Index has to be 0 to 2.
    static const char* const keys[] = { "actionss", "actionssq", "actionssb" };
    const QString key = QString::fromLatin1(keys[Index]);
    ParSet(params(), key, suEditScript(ParGet(params(), key), Index == 2 ? QStringLiteral("cancel") : QString()));
    if (Index == 0)
        ReportAddOp_Click(3);
}

void ReportForm::tsButt_Click()
{
    EditTableStyle();
}

void ReportForm::TotalsButt_Click()
{
    if (m_query < 0)
        return;
    // The wizard works on this global. The result is taken over when the page reports success, so
    // a cancelled wizard leaves the query's parameters as they were.
    gWizGroupCalcPar = params();
    QString group = QStringLiteral("77");
    QString tag;
    if (suOpenWizardPage(wizardSummaryPage, group, tag))
        params() = gWizGroupCalcPar;
}

// Edits the toolbar stored with the query. The toolbar editor works on a slot of the global button
// bars, so the query's bar is put into the result slot for the time of the edit, packed into the
// parameters afterwards, and the slot then gets its former bar back.
void ReportForm::ToolBarButt_Click()
{
    if (m_query < 0)
        return;
    ToolbarDef& bar = gButtonBars[size_t(resultToolbar)];
    // A copy, not a reference, because the slot itself is overwritten below.
    const ToolbarDef kept = bar;
    const QString stored = ParGet(params(), QStringLiteral("rep_toolbar"));
    ToolbarDef edited;
    if (!glUnpackToolbar(stored, edited)) {
        // A damaged bar is left as it is rather than replaced by what could be read of it.
        suMsgBox(txGetText(1216, 2), MsgBoxOkOnly | MsgBoxExclamation);
        return;
    }
    bar = edited;
    pvEditToolbar(resultToolbar, 0);
    ParSet(params(), QStringLiteral("rep_toolbar"), glPackToolbar(bar));
    // Without this the result slot would go on holding this query's bar after the edit.
    bar = kept;
}

void ReportForm::RulesGrid_RowChange()
{
    // Brings the rule buttons in line with the current row; the other rule handlers call it after
    // a command, as the rows or the current row may have changed.
    if (m_ruleSet >= 0)
        tsRuleGridRowChanged(ruleButtons(), *RulesGrid, gDatabase.ruleSets[size_t(m_ruleSet)]);
}

void ReportForm::RulesGrid_DblClick()
{
    if (m_ruleSet >= 0)
        tsRuleGridEditRow(*RulesGrid, gDatabase.ruleSets[size_t(m_ruleSet)]);
}

void ReportForm::ruleButt_Click(int16_t Index)
{
    if (m_ruleSet < 0)
        return;
    tsRuleGridCommand(*RulesGrid, gDatabase.ruleSets[size_t(m_ruleSet)], Index);
    RulesGrid_RowChange();
}

void ReportForm::ruleBuffButt_Click(int16_t Index)
{
    if (m_ruleSet < 0)
        return;
    tsRuleClipboard(
        ruleButtons(), *RulesGrid, gDatabase.ruleSets[size_t(m_ruleSet)], ruleBuffButt(Index)->Tag());
    // Run after the clipboard command, since cutting and pasting change the rows that the buttons
    // depend on.
    RulesGrid_RowChange();
}

void ReportForm::TestButt_Click()
{
    // Passes the query's id, not its index. The handlers have already written the edits into the
    // head, so no save is needed before the test.
    if (m_query >= 0)
        qeShowSavedQuery(gDatabase.head.SavedQueries[size_t(m_query)].Id, gDatabase.curRecord);
}

void ReportForm::OkButt_Click()
{
    // The cleared tag marks the session as ended with OK, and DefaultQueryID carries the chosen
    // query to the caller and to the next session.
    CancelButt->setTag(QString());
    if (m_query >= 0)
        DefaultQueryID = gDatabase.head.SavedQueries[size_t(m_query)].Id;
    Hide();
}

void ReportForm::CancelButt_Click()
{
    (void)neSaveHeadOrTell(); // a refusal was told; the head stays in memory for the next save
    // Queries may have been added, renamed or deleted here, so the menu is filled again from the
    // list.
    frFillSavedQueryMenu();
    Hide();
}

void ReportForm::HelpButt_Click()
{
    suShowHelp(QStringLiteral("reports.htm"));
}

// The close box saves as Cancel does and keeps the window loaded for the launcher to read;
// with no database open there is nothing to save and the window goes at once.
void ReportForm::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode)
{
    // Other ways of closing, such as the end of the program, are not held up; the window is then
    // unloaded without a save from here.
    if (UnloadMode != static_cast<int16_t>(ui::CloseReason::ControlMenu) || gDbClosed != 0)
        return;
    // Stops the unload, so that the cancel handler can hide the window with its controls and tag
    // still in place.
    Cancel = 1;
    CancelButt_Click();
}

} // namespace korva
