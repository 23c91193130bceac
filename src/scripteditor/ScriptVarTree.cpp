// The left pane's tab strip, the variables tree and the pop-up menu the two tree panes share,
// with its variable commands.
#include "scripteditor/ScriptForm.h"

#include "actions/StoredScript.h"
#include "actions/VarNameLists.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "dialogs/UserFunctionEditor.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Timer.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "store/Database.h"
#include "store/Timers.h"

#include <QTreeWidgetItemIterator>

#include <utility>

namespace korva {

namespace {

const QString varIcon = QStringLiteral("add_variable");
// Tag given to the variable nodes before the lists are read; a node that still has it afterwards
// is no longer in them.
const QString notConfirmed = QStringLiteral("1");

// One group of the variables tree: the key of its group node, the item of text 2270 that names it,
// and the prefix of its children's keys. Keys and prefixes are four letters long, which the
// left(4) and mid(4) cuts further down rely on.
struct VarGroup {
    const char* key;
    int16_t textItem;
    const char* prefix;
};
// The order here is the order of the groups on screen. SetScriptVars picks the entries by
// position, so a change of order must be repeated there.
constexpr VarGroup varGroups[] = {{"defn", 0, "vard"}, {"locl", 1, "varl"}, {"glob", 2, "varg"}, {"stat", 4, "vars"}};

} // namespace

void ScriptForm::WireTreesAndDebugger()
{
    ui::on(BrowseTree->events(), &ui::ControlEvents::DblClick, this, &ScriptForm::BrowseTree_DblClick);
    ui::on(ScriptTree->events(), &ui::ControlEvents::MouseUp, this, &ScriptForm::ScriptTree_MouseUp);
    ui::on(ScriptUFTree->events(), &ui::ControlEvents::MouseUp, this, &ScriptForm::ScriptUFTree_MouseUp);
    ui::on(ScriptUFTree->events(), &ui::ControlEvents::DblClick, this, &ScriptForm::ScriptUFTree_DblClick);
    // The editing part's timer handler runs first and carries out "editline"; the rest is ours.
    ui::on(mnuPTimer, &ui::Timer::Tick, this, &ScriptForm::mnuPTimer_TreeCommand);
    // A click only notes the command and starts the timer; the work is done at the tick, after the
    // click handler has returned. The lambda keeps the bare pointer, so the command must be a
    // string literal.
    const auto pending = [](const char* command) {
        return [command](ScriptForm* form) {
            form->PendingCommand = QLatin1String(command);
            form->mnuPTimer->setEnabled(true);
        };
    };
    ui::on(mnuPEdit, &ui::Menu::Click, this, pending("edit"));
    ui::on(mnuPNew, &ui::Menu::Click, this, pending("new"));
    ui::on(mnuPDel, &ui::Menu::Click, this, pending("del"));
    ui::on(mnuPGlob, &ui::Menu::Click, this, pending("glob"));
    ui::on(mnuPStat, &ui::Menu::Click, this, pending("stat"));
    mnuDebug2.on(&ui::Menu::Click, this, &ScriptForm::mnuDebug2_Click);
    ui::on(DebugBar, &ui::Toolbar::ButtonClick, this, &ScriptForm::DebugBar_ButtonClick);
    DebugButt.on(&ui::Button::Click, this, &ScriptForm::DebugButt_Click);
    ui::on(DebugVarsList, &grid::Grid::doubleClicked, this, &ScriptForm::DebugVarsList_DblClick);
    ui::on(mnuUFIns, &ui::Menu::Click, this, &ScriptForm::InsertUserFunctionCall);
    ui::on(mnuUFNew, &ui::Menu::Click, this, &ScriptForm::CreateUserFunction);
    ui::on(mnuUFEdit, &ui::Menu::Click, this, &ScriptForm::ModifyUserFunction);
    ui::on(mnuUFProps, &ui::Menu::Click, this, &ScriptForm::EditUserFunctionProps);
    ui::on(mnuUFDelete, &ui::Menu::Click, this, &ScriptForm::DeleteOwnUserFunction);
}

// Builds the tree from nothing. The group nodes must be there before SetScriptVars, which hangs
// the variables under them.
void ScriptForm::SetScriptTree()
{
    ScriptTree->Clear();
    for (const VarGroup& group : varGroups)
        ScriptTree->AddNode(QString(), ui::Relation::Last, QLatin1String(group.key), txGetText(2270, group.textItem), varIcon);
    SetScriptVars();
    fillUserFunctionTree();
}

// Brings the variable nodes in line with the lists without clearing the tree: every node is
// marked, SetVarNode takes the mark off those still listed, and the rest are removed. Group nodes
// stay in place throughout.
void ScriptForm::SetScriptVars()
{
    SetVL3();
    for (QTreeWidgetItemIterator it(ScriptTree); *it; ++it)
        ui::TreeView::setNodeTag(*it, notConfirmed);
    const std::pair<const StringList*, const VarGroup*> lists[] = {
        {&VarLists.Globals, &varGroups[2]}, {&VarLists.Statics, &varGroups[3]},
        {&VarLists.Locals, &varGroups[1]}, {&VarLists.Defined, &varGroups[0]}};
    for (const auto& [list, group] : lists) {
        // Bounded by both the count and the real size, so a count that runs ahead of the items
        // cannot read past the end.
        for (int32_t i = 0; i < list->Count && i < list->Items.size(); ++i)
            SetVarNode(QLatin1String(group->key), QLatin1String(group->prefix), list->Items[i]);
    }
    // Nodes whose names are gone still carry the mark; removed from the last to the first.
    QStringList stale;
    // The keys are gathered first so that the tree does not change under the iterator. Group nodes
    // are marked as well, but their keys, such as "glob", do not begin with "var" and so they
    // stay.
    for (QTreeWidgetItemIterator it(ScriptTree); *it; ++it) {
        const QString key = ui::TreeView::NodeKey(*it);
        if (key.startsWith(QLatin1String("var")) && ui::TreeView::NodeTag(*it) == notConfirmed)
            stale.prepend(key);
    }
    for (const QString& key : stale)
        ScriptTree->RemoveNode(key);
}

// Confirms or adds one variable: "varg" and "total" give the key "varg:total". A node with that
// key but another text is replaced. New nodes come after the marking pass and so do not carry the
// mark.
void ScriptForm::SetVarNode(const QString& groupKey, const QString& prefix, const QString& name)
{
    const QString key = prefix + u':' + name;
    if (QTreeWidgetItem* node = ScriptTree->Node(key)) {
        if (node->text(0) == name) {
            ui::TreeView::setNodeTag(node, QString());
            return;
        }
        ScriptTree->RemoveNode(key);
    }
    ScriptTree->AddNode(groupKey, ui::Relation::Child, key, name, varIcon);
}

// Shows at most one of the three trees, and none while ShowScriptTree is off, whichever tab is
// selected.
void ScriptForm::ShowSelectedTree()
{
    const QString tab = TreeStrip->TabKey(TreeStrip->SelectedIndex());
    BrowseTree->setVisible(ShowScriptTree && tab == u"browse");
    ScriptTree->setVisible(ShowScriptTree && tab == u"vars");
    ScriptUFTree->setVisible(ShowScriptTree && tab == u"ufs");
}

void ScriptForm::TreeStrip_Click() { ShowSelectedTree(); }

// Puts the shared menu into its starting state: edit, delete and new visible but disabled, the two
// conversions hidden. Callers then turn on what fits the node. The selected name is kept because
// the conversion commands run later, from the timer.
void ScriptForm::preparePopup(bool forVariables)
{
    for (ui::Menu* item : {mnuPEdit, mnuPDel, mnuPNew}) {
        item->setEnabled(false);
        item->setVisible(true);
    }
    mnuPGlob->setVisible(false);
    mnuPStat->setVisible(false);
    if (forVariables) {
        const QTreeWidgetItem* node = ScriptTree->SelectedItem();
        SelectedVarName = node ? node->text(0) : QString();
    }
}

// The menu is reset and the selected name stored on any mouse button; only the right button over a
// selected node goes on to show the menu.
void ScriptForm::ScriptTree_MouseUp(int16_t Button, int16_t, double, double)
{
    preparePopup(true);
    const QTreeWidgetItem* node = ScriptTree->SelectedItem();
    if (Button != rightMouseButton || !node)
        return;
    const QString key = ui::TreeView::NodeKey(node);
    const QString kind = key.left(4);
    const QString name = node->text(0);
    if (key == u"glob" || key == u"stat" || key == u"locl") {
        mnuPNew->setEnabled(true);
        // The group key in the tag tells RunTreeCommand which sort of variable to make.
        mnuPNew->setTag(key);
    } else if (kind == u"varg" || kind == u"vars") {
        (kind == u"varg" ? mnuPStat : mnuPGlob)->setVisible(true);
        mnuPDel->setEnabled(true);
        // The tag has no colon: "varg" and "total" give "vargtotal", which RunTreeCommand cuts
        // after four letters.
        mnuPDel->setTag(kind + name);
    } else if (kind == u"varl") {
        // A local variable can only be converted, to global or to static, so the other three items
        // are hidden rather than greyed.
        mnuPGlob->setVisible(true);
        mnuPStat->setVisible(true);
        mnuPEdit->setVisible(false);
        mnuPDel->setVisible(false);
        mnuPNew->setVisible(false);
    }
    // Nodes of the "defn" group reach this point with nothing enabled or shown, and get no menu.
    if (mnuPEdit->Enabled() || mnuPDel->Enabled() || mnuPNew->Enabled() || mnuPGlob->Visible() || mnuPStat->Visible())
        PopupMenu(mnuPUpEdit);
}

// A key that is not in the tree is ignored.
void ScriptForm::expandTreeNode(ui::TreeView* tree, const QString& key)
{
    if (QTreeWidgetItem* node = tree->Node(key))
        node->setExpanded(true);
}

void ScriptForm::mnuPTimer_TreeCommand()
{
    // The command is emptied before it runs, so a further tick while one of its dialogs is open
    // does not start it again.
    if (!PendingCommand.isEmpty())
        RunTreeCommand(std::exchange(PendingCommand, QString()));
}

// Carries out a menu command. What it acts on comes from the item tags and SelectedVarName, set
// when the menu was opened, not from the present selection.
void ScriptForm::RunTreeCommand(const QString& command)
{
    if (command == u"new") {
        const QString group = mnuPNew->Tag().left(4);
        if (group == u"glob" || group == u"stat") {
            const QString name = suInputBox(txGetText(2275, 0), QString()).trimmed().toLower();
            // Cancelling is read from the program-wide flag, not from the returned text.
            if (gProgram.dialogCancelled == u"1")
                return;
            // The tree is refreshed and the group opened only when the variable was made.
            if (group == u"glob" ? pvMakeVarGlobal(name) : pvMakeVarStatic(name)) {
                SetScriptVars();
                expandTreeNode(ScriptTree, group);
            }
        } else if (group == u"locl") {
            // A local variable comes into being with a line that sets it.
            AddLine(ScriptLineKind::Action, QStringLiteral("only_var"), false);
        } else if (group == u"ufnc") {
            CreateUserFunction();
            expandTreeNode(ScriptUFTree, QStringLiteral("ufncs"));
        }
    } else if (command == u"del") {
        // Four letters of kind, then the object: "ufun3" is the user function at index 3,
        // "varstotal" the static variable "total".
        const QString tag = mnuPDel->Tag();
        const QString kind = tag.left(4);
        if (kind == u"ufun") {
            deleteUserFunctionAt(tag.mid(4).toInt());
            return;
        }
        if (kind == u"varg")
            pvRemoveGlobalVar(tag.mid(4));
        else if (kind == u"vars")
            pvRemoveStaticVar(tag.mid(4));
        else
            return;
        SetScriptVars();
        expandTreeNode(ScriptTree, kind == u"varg" ? QStringLiteral("glob") : QStringLiteral("stat"));
    } else if (command == u"glob" || command == u"stat") {
        // Conversions use the stored name, as their menu items have no tag set for them.
        if (command == u"glob")
            pvMakeVarGlobal(SelectedVarName);
        else
            pvMakeVarStatic(SelectedVarName);
        SetScriptVars();
        expandTreeNode(ScriptTree, command);
    } else if (command == u"edit") {
        // Only user functions can be edited from here; any other tag is ignored.
        const QString tag = mnuPEdit->Tag();
        if (!tag.startsWith(QLatin1String("ufun")))
            return;
        const int32_t index = tag.mid(4).toInt();
        // The index was noted when the menu opened, so it is checked against the present count
        // before use.
        if (index >= 0 && index < gDatabase.userFuncCount)
            suOpenUserFunctionEditor(gDatabase.userFuncs[size_t(index)].Id);
        // The rebuild also refills the user-function tree, so its group is opened again
        // afterwards.
        SetScriptTree();
        expandTreeNode(ScriptUFTree, QStringLiteral("ufncs"));
    }
}

} // namespace korva
