/*
 * Builds and fills a modal picker window that shows a folder tree, either alone or beside the
 * records of the selected folder. The constructor creates the controls and connects the events,
 * Init then turns the settings string into flags, filters, tree nodes and captions, and layOut
 * places whatever those flags show. Selecting a node goes through SelectRootNode, which in
 * record-input mode also moves the combo, refills the record list and sets CurRoot. The tree is
 * filled lazily by folder id, and a node can only be added once its parent is there, so levels are
 * filled from the top down. The rule filter and the last window size live in the global
 * gRecordsState, not in the form.
 */
#include "records/SelectRootForm.h"

#include "actions/TextFormulaVars.h"
#include "base/LanguageTexts.h"
#include "base/TextCodec.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/Fonts.h"
#include "dialogs/FormFieldLists.h"
#include "dialogs/SmallServices.h"
#include "exchange/ImportState.h"
#include "folderview/FolderTree.h"
#include "mainwindow/MainForm.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "query/RuleTest.h"
#include "records/PickerState.h"
#include "records/RecordsState.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderAccess.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordList.h"
#include "store/FormDef.h"
#include "store/IdList.h"
#include "store/MenuIcons.h"
#include "store/MenuImages.h"
#include "store/RecordAccess.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/RuleSets.h"
#include "store/TableStyleList.h"
#include "store/UserRights.h"
#include "store/ValueType.h"
#include "tableview/CellActions.h"
#include "tableview/GridRows.h"
#include "tableview/GroupedRows.h"
#include "tableview/TableStyleApply.h"

#include <QIcon>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QTreeWidgetItem>

#include <algorithm>
#include <vector>

namespace korva {

namespace {

// The style Init gives the list before a folder is known; listFolderRecords replaces it with the
// folder's own style or the one from the settings.
constexpr int32_t plainListStyleId = 1001;
// Sizes and positions in this form are in twips and become pixels only where Qt or the grid takes
// them directly.
constexpr double selectRootFormDesignWidth = 8085;
constexpr double selectRootFormDesignHeight = 5370;
constexpr double treeWidthRecordMode = 3000;
constexpr double selectRootFormButtonWidth = 1215;
constexpr double selectRootFormButtonHeight = 375;
// A default folder deeper than this below the main folder is not reached at start (the walk
// up also ends there when a damaged parent chain loops).
constexpr int maxPathLength = 129;

// The cast drops a fraction, so a setting of "1.9" counts as 1 in the tests against 1.
int32_t settingNumber(const QString& settings, const char* key)
{
    return int32_t(mathSafeVal(ParGet(settings, QString::fromLatin1(key)), true));
}

// A negative index means the form id is unknown, which gives an empty name instead of an access
// outside the form table.
QString formName(int32_t formId)
{
    const int16_t index = frFormIndex(formId);
    return index >= 0 ? formAt(index).Name : QString();
}

// Gives an empty string for an unknown id. SetRecordListStyle still accepts that, as it adds its
// own two columns when the style brings no "-2" column.
QString tableStyleOfId(int32_t styleId)
{
    const int32_t index = tsFindStyleById(gDbHead.TableStyles.data(), gDbHead.TableStyleCount, styleId);
    return index >= 0 ? gDbHead.TableStyles[size_t(index)] : QString();
}

// Accepts a null node, so the result of AddNode can be passed in directly. Without an image for
// the key the node simply keeps no icon.
void setNodeIcon(QTreeWidgetItem* node, const QString& iconKey)
{
    if (const QImage image = menuImage(iconKey); node && !image.isNull())
        node->setIcon(0, QIcon(QPixmap::fromImage(image)));
}

// Width in twips a control needs for its text in its own font.
double textTwips(const QWidget* widget, const QString& text)
{
    return ui::twipsFromPixels(widget->fontMetrics().horizontalAdvance(text));
}

} // namespace

// The positions given here are only starting values, since layOut moves the controls at the end of
// Init and on each resize. NewRootButt and NewRecButt start on the same spot, which is harmless
// because Init shows the first only in folder mode and the second only in record-input mode.
SelectRootForm::SelectRootForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("SelectRootForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setFontName(QStringLiteral("Arial"));
    setFontSize(8.25);
    resize(ui::pixelsFromTwips(selectRootFormDesignWidth), ui::pixelsFromTwips(selectRootFormDesignHeight));

    CommentLab = ui::placeControl<ui::Label>(this, "CommentLab", 120, 120, 7800, 375);
    CommentLab->setWordWrap(true);
    // Never shown: its tag carries a window title, which Init takes when the settings give none.
    Comments = ui::placeControl<ui::Label>(this, "Comments", 0, 0, 100, 100);
    Comments->setVisible(false);
    RootList = ui::placeControl<ui::TreeView>(this, "RootList", 120, 120, treeWidthRecordMode, 4200);
    RootList->setHeaderHidden(true);
    // Gets no place here, because the grid takes pixels and layOut sets its geometry, in
    // record-input mode only.
    RecordList = new grid::Grid(this);
    RecordList->setObjectName(QStringLiteral("RecordList"));
    RecordList->setLastColumnStretched(true);
    RootComboLab = ui::placeControl<ui::Label>(this, "RootComboLab", 3240, 120, 900, 315);
    RootCombo = ui::placeControl<ui::ComboBox>(this, "RootCombo", 4200, 120, 3600, 315);
    RootCombo->setStyle(2);
    QueryLab = ui::placeControl<ui::Label>(this, "QueryLab", 3240, 480, 900, 315);
    QueryText = ui::placeControl<ui::TextBox>(this, "QueryText", 4200, 480, 3600, 315);
    NewRootButt = ui::placeControl<ui::Button>(this, "NewRootButt", 120, 4800, selectRootFormButtonWidth + 300, selectRootFormButtonHeight);
    NewRecButt = ui::placeControl<ui::Button>(this, "NewRecButt", 120, 4800, selectRootFormButtonWidth, selectRootFormButtonHeight);
    OkButt = ui::placeControl<ui::Button>(this, "OkButt", 5400, 4800, selectRootFormButtonWidth, selectRootFormButtonHeight);
    CancelButt = ui::placeControl<ui::Button>(this, "CancelButt", 6700, 4800, selectRootFormButtonWidth, selectRootFormButtonHeight);
    CancelButt->setCancel(true);
    // Everything that depends on the mode or the settings starts hidden, and Init shows what
    // applies.
    for (QWidget* hidden : std::initializer_list<QWidget*>{CommentLab, RootComboLab, RootCombo, QueryLab, QueryText,
             NewRootButt, NewRecButt, RecordList})
        hidden->setVisible(false);

    ui::on(this, &ui::Form::Load, this, &SelectRootForm::Form_Load);
    ui::on(this, &ui::Form::Activate, this, &SelectRootForm::Form_Activate);
    ui::on(this, &ui::Form::Resize, this, &SelectRootForm::Form_Resize);
    ui::on(this, &ui::Form::QueryUnload, this, &SelectRootForm::Form_QueryUnload);
    ui::on(OkButt, &ui::Button::Click, this, &SelectRootForm::OkButt_Click);
    ui::on(CancelButt, &ui::Button::Click, this, &SelectRootForm::CancelButt_Click);
    ui::on(NewRootButt, &ui::Button::Click, this, &SelectRootForm::NewRootButt_Click);
    ui::on(NewRecButt, &ui::Button::Click, this, &SelectRootForm::NewRecButt_Click);
    ui::on(RootList, &ui::TreeView::NodeClick, this, &SelectRootForm::RootList_NodeClick);
    ui::on(RootList, &ui::TreeView::Expand, this, &SelectRootForm::RootList_Expand);
    ui::on(RootList, &QTreeWidget::itemDoubleClicked, this, &SelectRootForm::RootList_DblClick);
    ui::on(RootList->events(), &ui::ControlEvents::KeyDown, this, &SelectRootForm::RootList_KeyDown);
    ui::on(RootCombo, &ui::ComboBox::Click, this, &SelectRootForm::RootCombo_Click);
    ui::on(QueryText->events(), &ui::ControlEvents::KeyDown, this, &SelectRootForm::QueryText_KeyDown);
    ui::on(RecordList, &grid::Grid::keyDown, this, &SelectRootForm::RecordList_KeyDown);
    ui::on(RecordList, &grid::Grid::keyPress, this, &SelectRootForm::RecordList_KeyPress);
    ui::on(RecordList, &grid::Grid::cellAction, this, [](SelectRootForm* f, int, int) { tsGridCellAction(f, *f->RecordList, 0); });
    ui::on(RecordList, &grid::Grid::mouseDown, this, &SelectRootForm::RecordList_MouseDown);
    ui::on(RecordList, &grid::Grid::doubleClicked, this, &SelectRootForm::RecordList_DblClick);
}

// layOut measures the caption of NewRootButt to size the button, so the text has to be set before
// the layout runs.
void SelectRootForm::Form_Load()
{
    OkButt->setCaption(txGetText(3, 0));
    CancelButt->setCaption(txGetText(4, 0));
    NewRootButt->setCaption(txGetText(100, 0) + QStringLiteral("..."));
}

// Applies the style, then makes sure the list has a "-2" column: a column number of 0 means the
// style brought none, and an ID column and the "-2" column are added. The selection mode is set
// after each style change, so the choice passed to Init holds whatever the style is.
void SelectRootForm::SetRecordListStyle(const QString& style)
{
    tsSet(this, *RecordList, style);
    if (RecordList->columnNumber(QStringLiteral("-2")) == 0) {
        RecordList->setColumnWidth(RecordList->addColumn(QStringLiteral("-7"), QStringLiteral("ID")), 900);
        RecordList->addColumn(QStringLiteral("-2"), txGetText(1070, 4));
    }
    RecordList->setSelectionMode(m_multiSelect ? grid::SelectionMode::Multiple : grid::SelectionMode::Single);
}

// The order of the steps matters: the flags come first, then the tree, then the selection that
// fills the list, then the parts that rely on CurRoot or on listed rows, and the layout last.
void SelectRootForm::Init(int32_t defaultFolderId, int32_t defaultRecordId, bool isRecordInput, bool multiSelect,
    int32_t formFilterId, bool showNewRecordButton, const QString& settings, const QString& recordList)
{
    load();
    // Must be set before SetRecordListStyle, which reads it for the selection mode.
    m_multiSelect = multiSelect;
    SetRecordListStyle(tableStyleOfId(plainListStyleId));

    m_settings = settings;
    // A missing, zero or negative setting ends up as the main folder, since smaller ids are raised
    // to mainFolderId.
    m_topFolder = std::max<int32_t>(settingNumber(settings, "inputrec_roottop"), mainFolderId);
    SelectedRecord = QString::number(defaultRecordId);
    RootList->setTag(QString::number(defaultFolderId));
    CancelButt->setTag(QStringLiteral("0"));
    m_formFilter = formFilterId;
    m_recordInput = isRecordInput;

    m_style = settingNumber(settings, "inputrec_ts_use") == 1 ? txDecodeString(ParGet(settings, QStringLiteral("inputrec_ts")))
                                                              : QString();

    // The rule filter: records of the list that fail it hide as their rows load.
    const int32_t slot = std::clamp<int32_t>(sRFSelectedRecordI, 0, pickerContextSlots - 1);
    // The slot is clamped into the array, so an index of -1 uses slot 0 and one past the end uses
    // the last slot. The record there is the context for both the rule filter and the comment
    // formula.
    const RecordData& context = gRecordsState.pickerContext[size_t(slot)];
    // Both values are global and outlive the form, so they are cleared first; otherwise the filter
    // of an earlier picker would still apply when this one has no rules.
    gRecordsState.pickerFilterGrid.clear();
    gRecordsState.pickerRuleFilter = CompiledRuleSet{};
    if (const QString ruleText = ParGet(settings, QStringLiteral("inputrec_ruleset")); !ruleText.isEmpty()) {
        RuleSet rules;
        // A filter cut short filters nothing, as one that does not compile, rather than hide by a
        // part of its conditions.
        if (frRuleSetFromText(rules, ruleText, false)) {
            gRecordsState.pickerRuleFilter = qeCompileRuleSet(rules, context, {}, true, gPickerVars, false);
            // The grid's name is stored only after a compile without errors. In every other case
            // it stays empty.
            if (!gRecordsState.pickerRuleFilter.ErrorFlag)
                gRecordsState.pickerFilterGrid = RecordList->objectName();
        }
    }

    m_commentShown = settingNumber(settings, "inputrec_comment_show") == 1 && m_recordInput;
    CommentLab->setVisible(m_commentShown);
    CommentLab->setCaption(ieExpandTextFormula(ParGet(settings, QStringLiteral("inputrec_comment")), context, gPickerVars));

    // The tree, from the top folder, one level ahead of what shows.
    if (!neIsFolder(m_topFolder))
        m_topFolder = mainFolderId;
    RootList->Clear();
    FolderInfo top;
    neLoadRoot(m_topFolder, top, false);
    // The icon is made available before setNodeIcon asks for its image, as that function skips an
    // image it can't get.
    suEnsureMenuIcon(top.IconKey);
    setNodeIcon(RootList->AddNode(QString(), ui::Relation::Last, folderNodeKey(m_topFolder), top.Name), top.IconKey);
    // The sub-folders must be in the tree before the level below them, because AddSubRootNodes
    // does nothing for a folder without a node.
    AddSubRootNodes(m_topFolder);
    AddNextRootLevel(m_topFolder);

    // The folder shown first: one the user may read, else the main folder.
    int32_t shown = mainFolderId;
    // The first existing folder wins: the caller's default, then CurRoot as the opener left it,
    // then the database's current folder. That last one is passed over while an import source is
    // open.
    if (neIsFolder(defaultFolderId))
        shown = defaultFolderId;
    else if (neIsFolder(CurRoot))
        shown = CurRoot;
    else if (!gImportSourceOpen && neIsFolder(gDatabase.curFolder.Id))
        shown = gDatabase.curFolder.Id;
    FolderInfo shownFolder;
    neLoadRoot(shown, shownFolder, false);
    if (qeRootAccess(shownFolder, -1, accessNone) < accessRead || !neRootVisible(shownFolder))
        shown = mainFolderId;
    fillPathTo(shown);
    // The folder has no node when it lies outside the top folder's branch. With top folder 20 and
    // a folder 7 elsewhere, fillPathTo finds no parent to add to, the lookup gives null and node
    // 20 is selected.
    QTreeWidgetItem* shownNode = RootList->Node(folderNodeKey(shown));
    SelectRootNode(shownNode ? shownNode : RootList->Node(folderNodeKey(m_topFolder)));

    // A new record needs one definite form, so the button stays hidden for a filter of -1 (any
    // form).
    NewRecButt->setVisible(m_formFilter > 0 && m_recordInput && showNewRecordButton
        && mathSafeVal(ParGet(settings, QStringLiteral("inputrec_blocknew")), true) == 0);
    NewRecButt->setCaption(glFillPlaceholder(txGetText(745, 0), formName(m_formFilter)));
    const MainForm* main = MainForm::loaded();
    // Follows the visibility of the main form's mnuAdd, and stays hidden when no main form is
    // loaded.
    NewRootButt->setVisible(main && main->mnuAdd->Visible() && !m_recordInput && !gImportSourceOpen);

    m_comboShown = m_recordInput && settingNumber(settings, "inputrec_rootcombo") != 0;
    RootComboLab->setVisible(m_comboShown);
    RootCombo->setVisible(m_comboShown);
    RootComboLab->setCaption(txGetText(4700, 3));
    if (m_comboShown) {
        // Marks the combo as being set by code; the earlier value comes back at the end of the
        // block.
        QScopedValueRollback guard(m_filling, true);
        FillRootCombo(m_topFolder, 0);
        // CurRoot was set by the SelectRootNode call above, so the combo starts on the folder
        // selected in the tree. This can't be done before the combo is filled.
        glSelectByItemData(*RootCombo, CurRoot);
    }

    m_queryShown = m_recordInput && settingNumber(settings, "inputrec_allowquery") != 0;
    QueryText->setVisible(m_queryShown);
    QueryLab->setVisible(m_queryShown);
    QueryLab->setCaption(ParGet(settings, QStringLiteral("inputrec_query_comment")));
    QueryText->setText(QString());

    if (m_recordInput) {
        // A hidden tree is still filled and still drives the list; layOut only gives its space to
        // the list.
        m_treeHidden = settingNumber(settings, "inputrec_blockfolder") == 1;
        RootList->setVisible(!m_treeHidden);
        RecordList->setVisible(true);
        // Works on the rows that SelectRootNode has just listed, so it has to come after that
        // call.
        if (neRecordVisible(defaultRecordId))
            tsSelectRecordRow(*RecordList, defaultRecordId);
    } else {
        m_treeHidden = false;
        RecordList->setVisible(false);
        RootList->setVisible(true);
    }

    if (QTreeWidgetItem* topNode = RootList->Node(folderNodeKey(m_topFolder)))
        topNode->setExpanded(true);

    // A title from the settings wins. Otherwise the one left in the tag of Comments is used once
    // and cleared, so a later Init doesn't show it again.
    if (settingNumber(settings, "inputrec_title_show") == 1) {
        setCaption(ParGet(settings, QStringLiteral("inputrec_title")));
    } else if (!Comments->Tag().isEmpty()) {
        setCaption(Comments->Tag());
        Comments->setTag(QString());
    }

    // The variable node exists in folder mode only. In record-input mode SelectRootNode would try
    // to read a folder id from its key.
    if (!m_recordInput && settingNumber(settings, "allow_var") > 0) {
        QTreeWidgetItem* varNode
            = RootList->AddNode(QString(), ui::Relation::Last, SelectRootForm::varNodeKey, QStringLiteral("..."), QStringLiteral("var"));
        setNodeIcon(varNode, QStringLiteral("var"));
        SetVarRootCaption();
        if (gRecordsState.varChoice.startsWith(SelectRootForm::varNodeKey))
            SelectRootNode(varNode);
    }

    // The height counts only together with a positive width; a width alone leaves the height as it
    // is.
    if (settingNumber(settings, "inputrec_custom_size") == 1) {
        const double width = mathSafeVal(ParGet(settings, QStringLiteral("inputrec_custom_w")), true);
        const double height = mathSafeVal(ParGet(settings, QStringLiteral("inputrec_custom_h")), true);
        if (width > 0) {
            setWidth(width);
            if (height > 0)
                setHeight(height);
        }
    }

    // Comes after the node selection, which would otherwise overwrite these rows with the folder's
    // records. Selecting another node later lists that folder's records again.
    if (!recordList.isEmpty()) {
        std::vector<int32_t> ids;
        int32_t count = 0;
        pvParseIdList(recordList, ids, count, QStringLiteral(" "));
        tsSetRecordRowsPlain(*RecordList, ids, count, true);
    }
    // Runs last because it depends on the captions and on the flags for the comment, combo, query
    // box and hidden tree.
    layOut();
}

// Can be called again for the same folder: sub-folders that already have a node are skipped, and a
// folder without a node is left alone.
void SelectRootForm::AddSubRootNodes(int32_t folderId)
{
    const QString parentKey = folderNodeKey(folderId);
    if (!RootList->Node(parentKey))
        return;
    FolderInfo folder;
    neLoadRoot(folderId, folder, false);
    for (int32_t i = 0; i < folder.SubFolderCount; ++i) {
        const int32_t subId = folder.SubFolderIds[size_t(i)];
        const QString key = folderNodeKey(subId);
        // One node per folder id also keeps a damaged tree, where a folder turns up below itself,
        // from adding nodes twice.
        if (RootList->Node(key))
            continue;
        FolderInfo sub;
        neLoadRoot(subId, sub, false);
        // A folder hidden from the user's group is not offered, as in the main folder tree.
        if (sub.Unreadable == folderMissing || !neRootVisible(sub))
            continue;
        suEnsureMenuIcon(sub.IconKey);
        // The number is the folder's full record count, as in "Bills (12)". The list may show
        // fewer, since listFolderRecords can drop records by form or access right.
        const QString text = sub.Name + QStringLiteral(" (") + QString::number(sub.RecordCount) + QLatin1Char(')');
        setNodeIcon(RootList->AddNode(parentKey, ui::Relation::Child, key, text), sub.IconKey);
    }
}

// Adds the grandchildren of the folder. A sub-folder that was left out as hidden has no node, so
// nothing is added below it either.
void SelectRootForm::AddNextRootLevel(int32_t folderId)
{
    FolderInfo folder;
    neLoadRoot(folderId, folder, false);
    for (int32_t i = 0; i < folder.SubFolderCount; ++i)
        AddSubRootNodes(folder.SubFolderIds[size_t(i)]);
}

// Walks up by ParentId, then fills from the top down. For main > 10 > 25 > 40 with the tree filled
// down to 25, the path is 40, 25, 10; taken backwards, the step for 10 adds 40 below 25, and the
// steps for 25 and 40 add the two levels below it.
void SelectRootForm::fillPathTo(int32_t folderId)
{
    if (folderId <= mainFolderId || RootList->Node(folderNodeKey(folderId)))
        return;
    std::vector<int32_t> path;
    for (int32_t id = folderId; id > mainFolderId && neIsFolder(id) && int(path.size()) < maxPathLength;) {
        path.push_back(id);
        if (id == m_topFolder)
            break;
        FolderInfo folder;
        neLoadRoot(id, folder, false);
        id = folder.ParentId;
    }
    // Upward order would fail, because the lower folders have no parent node yet.
    for (auto it = path.rbegin(); it != path.rend(); ++it)
        AddNextRootLevel(*it);
}

// A null node changes nothing. In folder mode CurRoot keeps its value and only the selection
// moves; in record-input mode the combo, the list and CurRoot all follow the node.
void SelectRootForm::SelectRootNode(QTreeWidgetItem* node)
{
    if (!node)
        return;
    RootList->setSelectedItem(node);
    RootList->scrollToItem(node);
    if (m_recordInput) {
        const int32_t folderId = suKeyNumber(ui::TreeView::NodeKey(node));
        // During a first Init this flag is still false, as the combo isn't filled yet; Init
        // selects the entry itself afterwards.
        if (m_comboShown) {
            QScopedValueRollback guard(m_filling, true);
            glSelectByItemData(*RootCombo, folderId);
        }
        listFolderRecords(folderId);
        CurRoot = folderId;
    }
    QueryText->setText(QString());
    // No new record can be started from the picker while CurRoot is the main folder.
    NewRecButt->setEnabled(CurRoot != mainFolderId);
}

// Lists the records in one of two ways. By default the ids go to the grid as plain rows; with
// "inputrec_loadallrecs" at 1 each record is loaded at once, and only readable ones of the wanted
// form get a row.
void SelectRootForm::listFolderRecords(int32_t folderId)
{
    FolderInfo folder;
    neLoadRoot(folderId, folder, false);
    SetRecordListStyle(m_style.isEmpty() ? tableStyleOfId(folder.TableStyleId) : m_style);
    // The smaller of the stored count and the real number of ids, so the loop can't run past the
    // end of RecordIds.
    const int32_t count = std::min<int32_t>(folder.RecordCount, int32_t(folder.RecordIds.size()));
    if (settingNumber(m_settings, "inputrec_loadallrecs") != 1) {
        tsSetRecordRowsPlain(*RecordList, folder.RecordIds, count, true);
        return;
    }
    // Redrawing is off while rows are added one by one and must be switched on again before the
    // visible rows are filled.
    RecordList->setRedraw(false);
    RecordList->removeAllRows();
    for (int32_t i = 0; i < count; ++i) {
        const int32_t id = folder.RecordIds[size_t(i)];
        RecordData record;
        // The access test comes first, so a record the user may not read isn't even loaded.
        if (qeRecordAccessById(id, false, -1) < accessRead || !neLoadQeRec(id, record, false, false))
            continue;
        if (m_formFilter == -1 || record.FormId == m_formFilter)
            tsLoadRow(*RecordList, RecordList->positionOfRow(tsAddRecordRow(*RecordList, id)));
    }
    RecordList->setRedraw(true);
    tsFillVisibleRows(*RecordList, false);
}

// Recursive, with each folder entered before its sub-folders. A hidden folder is skipped with its
// whole branch, but the starting folder at level 0 is entered in any case.
void SelectRootForm::FillRootCombo(int32_t folderId, int32_t level)
{
    if (level == 0)
        RootCombo->Clear();
    FolderInfo folder;
    neLoadRoot(folderId, folder, false);
    if (level > 0 && !neRootVisible(folder))
        return;
    // Two blanks per level show the depth, so a folder at level 3 is indented by six.
    RootCombo->AddItem(QString(2 * level, QLatin1Char(' ')) + folder.Name);
    // Takes the entry just added to be the last one, which holds only as long as the combo isn't
    // sorted.
    RootCombo->setItemData(RootCombo->ListCount() - 1, folderId);
    // A damaged tree whose sub-folders lead back up would never end.
    if (level >= maxPathLength)
        return;
    for (int32_t i = 0; i < folder.SubFolderCount; ++i)
        FillRootCombo(folder.SubFolderIds[size_t(i)], level + 1);
}

// Init must have added the variable node first; without it nothing happens.
void SelectRootForm::SetVarRootCaption()
{
    QTreeWidgetItem* node = RootList->Node(SelectRootForm::varNodeKey);
    if (!node)
        return;
    // The 4 is the length of varNodeKey, so a choice of "variAmount" passes "Amount" to
    // pvMakeVarRef. If the key changes, this number must change with it.
    node->setText(0,
        gRecordsState.varChoice.startsWith(SelectRootForm::varNodeKey)
            ? txGetText(1070, 5) + QLatin1Char(' ') + pvMakeVarRef(gRecordsState.varChoice.mid(4))
            : txGetText(1070, 3));
}

// Works in twips from the client size. In window state 1 nothing is moved and the remembered size
// stays as it was.
void SelectRootForm::layOut()
{
    if (WindowState() == 1)
        return;
    const double clientWidth = ui::twipsFromPixels(clientSize().width());
    const double clientHeight = ui::twipsFromPixels(clientSize().height());
    const double treeLeft = RootList->Left();
    const double okHeight = OkButt->Height();
    if (m_recordInput) {
        const double commentRow = m_commentShown ? CommentLab->Height() + 120 : 0;
        const double comboRow = m_comboShown ? RootCombo->Height() + 120 : 0;
        const double queryRow = m_queryShown ? QueryText->Height() + 120 : 0;
        const double treeTop = commentRow + 120;
        // The 200 is added after the cut at zero, so the tree never gets lower than 200. With a
        // client height of 5370, no comment and a button height of 375, it is 5370 - 120 - 375 -
        // 400 + 200 = 4675; the buttons start at 4895 and end at 5270, 100 above the bottom edge.
        const double treeHeight = std::max(0.0, clientHeight - treeTop - okHeight - 400) + 200;
        RootList->Move(treeLeft, treeTop, treeWidthRecordMode, treeHeight);
        // Beside the tree the list starts at 120 + 3000 + 120 = 3240; with the tree hidden it
        // moves to the tree's own left edge.
        const double gridLeft = m_treeHidden ? treeLeft : treeLeft + treeWidthRecordMode + 120;
        const double gridTop = treeTop + comboRow + queryRow;
        const double gridWidth = std::max(0.0, clientWidth - gridLeft - 325) + 200;
        // The combo and query rows are taken off the height as well as added to the top, so the
        // list ends level with the tree.
        const double gridHeight = std::max(0.0, treeHeight - comboRow - queryRow);
        RecordList->setGeometry(ui::pixelsFromTwips(gridLeft), ui::pixelsFromTwips(gridTop),
            ui::pixelsFromTwips(gridWidth), ui::pixelsFromTwips(gridHeight));
        const double gridRight = gridLeft + gridWidth;
        CommentLab->Move(treeLeft, 120, gridRight - treeLeft);

        const double comboLabelWidth = textTwips(RootComboLab, RootComboLab->Caption()) + 60;
        RootComboLab->Move(gridLeft, treeTop + 45, comboLabelWidth);
        const double comboLeft = gridLeft + comboLabelWidth + 60;
        RootCombo->Move(comboLeft, treeTop, std::max(0.0, gridRight - comboLeft));

        // Without a caption the query box starts at the list's left edge, and the label shrinks to
        // a width of 15.
        const double queryLabelWidth = QueryLab->Caption().isEmpty() ? 0 : textTwips(QueryLab, QueryLab->Caption()) + 60;
        QueryLab->Move(gridLeft, treeTop + comboRow + 45, std::max(queryLabelWidth, 15.0));
        const double queryLeft = queryLabelWidth > 0 ? gridLeft + queryLabelWidth + 120 : gridLeft;
        QueryText->Move(queryLeft, treeTop + comboRow, std::max(0.0, gridRight - queryLeft));

        const double buttonTop = treeTop + treeHeight + 100;
        // The buttons are placed from right to left, each from the left edge of the one before, so
        // this order must stay. NewRecButt gets its width before its move, since its position
        // depends on it.
        CancelButt->Move(gridRight - CancelButt->Width(), buttonTop);
        OkButt->Move(CancelButt->Left() - 100 - OkButt->Width(), buttonTop);
        NewRecButt->setWidth(std::max(selectRootFormButtonWidth, textTwips(NewRecButt, NewRecButt->Caption()) + 300));
        NewRecButt->Move(OkButt->Left() - 300 - NewRecButt->Width(), buttonTop);
        // A list that has grown may show rows that aren't filled yet.
        tsFillVisibleRows(*RecordList, false);
    } else {
        const double treeTopBefore = RootList->Top();
        const double treeHeight = std::max(0.0, clientHeight - treeTopBefore - okHeight - 400) + 200;
        // Leaves 125 free on the right: a client width of 8085 puts the edge at 7960, the same as
        // the list's right edge in record-input mode.
        RootList->Move(treeLeft, 120, clientWidth - treeLeft - 125, treeHeight);
        const double treeRight = treeLeft + RootList->Width();
        const double buttonTop = RootList->Top() + treeHeight + 100;
        CancelButt->Move(treeRight - CancelButt->Width(), buttonTop);
        OkButt->Move(CancelButt->Left() - 100 - OkButt->Width(), buttonTop);
        NewRootButt->setWidth(std::max(selectRootFormButtonWidth, textTwips(NewRootButt, NewRootButt->Caption()) + 300));
        NewRootButt->Move(OkButt->Left() - 200 - NewRootButt->Width(), buttonTop);
    }
    // Kept in both modes and after each layout, so the global state holds the latest size in whole
    // twips.
    gRecordsState.pickerLastWidth = int32_t(Width());
    gRecordsState.pickerLastHeight = int32_t(Height());
}

void SelectRootForm::Form_Resize() { layOut(); }

// The focus goes to where the user starts: the query box if shown, else the record list, or the
// tree in folder mode. This happens at each activation, not just the first.
void SelectRootForm::Form_Activate()
{
    suApplyCharset(RootList);
    suApplyCharset(RecordList);
    if (m_recordInput && m_queryShown)
        QueryText->setFocus();
    else if (m_recordInput)
        RecordList->setFocus();
    else
        RootList->setFocus();
}

} // namespace korva
