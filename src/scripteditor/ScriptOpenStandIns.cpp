// Stand-in: the least versions of the trees of the left pane, the debugger's answer and the
// window caption, which the editor calls while it opens and edits. The trees, the debugger
// and the user functions replace this file.
#include "scripteditor/ScriptForm.h"

#include "platform/ui/TabStrip.h"
#include "platform/ui/TreeView.h"
#include "shell/LanguageTexts.h"

namespace korva {

// Stand-in: the browse list stays empty.
void ScriptForm::SetBrowseList()
{
    BrowseTree->Clear();
}

// Stand-in: the tree of variables stays empty.
void ScriptForm::SetScriptTree() { }

// Stand-in: rebuilds the variable lists only.
void ScriptForm::SetScriptVars()
{
    SetVL3();
}

// Stand-in: the debug mode switch is not shown.
void ScriptForm::SetDebugMode() { }

// Stand-in: the caption names the editor.
void ScriptForm::SetEditorCaption()
{
    setCaption(txGetText(1782, 2));
}

// Stand-in: a stop ends by hiding the view.
void ScriptForm::CloseDebugWnd(int16_t)
{
    Hide();
}

// Stand-in: shows the tree of the selected tab.
void ScriptForm::TreeStrip_Click()
{
    const QString key = TreeStrip->TabKey(TreeStrip->SelectedIndex());
    BrowseTree->setVisible(key == QLatin1String("browse"));
    ScriptTree->setVisible(key == QLatin1String("vars") || key.isEmpty());
    ScriptUFTree->setVisible(key == QLatin1String("ufs"));
}

} // namespace korva
