// The script designer's browse list: every script place of the database, grouped, and opening
// the place the user picks.
#include "scripteditor/ScriptForm.h"

#include "actions/StoredScript.h"
#include "common/ParamString.h"
#include "exchange/ExchangeState.h"
#include "exchange/ScriptWalk.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TreeView.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/MenuImages.h"

#include <QStringList>

namespace korva {

namespace {

// Fills BrowseTree with group nodes over place nodes and loads the picked place into the editor.
// SetBrowseList and OpenBrowsedScript both read the result of ieScriptWalk from
// gExchangeState.scriptWalkText, so each empties that text before the call. Place keys contain
// "::" and group keys do not, which is how the two are told apart. The opened key is kept in
// gDbHead.Params, and the next SetBrowseList starts from it.
const QString lastEditedKey = QStringLiteral("last_edited_script");

// The icon of a group: the form's when its first place is a form element place, else a folder.
QString groupIcon(const QStringList& pieces)
{
    // A key such as "A::B::form_el::12" takes the icon of form 12, provided 12 is below FormCount
    // and that form has an icon key.
    if (pieces.size() > 3 && pieces[2] == u"form_el") {
        bool ok = false;
        const int32_t index = pieces[3].toInt(&ok);
        if (ok && index >= 0 && index < gDatabase.head.FormCount && !formAt(index).IconKey.isEmpty())
            return formAt(index).IconKey;
    }
    return QStringLiteral("folder");
}

void addBrowseImage(ui::ImageList& images, const QString& key)
{
    // IndexOf gives 0 for a key not yet in the list. The image list outlives a refill of the tree,
    // so without this test a second fill would add the images again.
    if (images.IndexOf(key) == 0 && menuImageExists(key))
        images.Add(menuImage(key), key);
}

} // namespace

void ScriptForm::SetBrowseList()
{
    gExchangeState.scriptWalkText.clear();
    ieScriptWalk(QStringLiteral("generate_list"));
    QStringList entries = gExchangeState.scriptWalkText.split(QChar(5));
    // The last piece is what follows the final separator, not an entry. Even an empty text splits
    // into one piece, so there is one to remove.
    entries.removeLast();

    if (!m_browseImages) {
        m_browseImages = new ui::ImageList(this);
        BrowseTree->setImageList(m_browseImages);
    }
    BrowseTree->Clear();
    addBrowseImage(*m_browseImages, QStringLiteral("script"));
    QString firstKey;
    for (const QString& key : entries) {
        const QStringList pieces = key.split(QStringLiteral("::")).mid(0, 10);
        if (pieces.size() < 2)
            continue;
        const QString icon = groupIcon(pieces);
        addBrowseImage(*m_browseImages, icon);
        // A group already listed keeps the icon of its first place.
        BrowseTree->AddNode(QString(), ui::Relation::Last, pieces[0], pieces[0], icon);
        BrowseTree->AddNode(pieces[0], ui::Relation::Child, key, pieces[1], QStringLiteral("script"));
        if (firstKey.isEmpty())
            firstKey = key;
    }
    if (firstKey.isEmpty())
        return;
    // The remembered place may no longer be in the tree, or the key may name a group; the first
    // place listed is opened then.
    QTreeWidgetItem* selected = BrowseTree->Node(ParGet(gDbHead.Params, lastEditedKey));
    if (!selected || !ui::TreeView::NodeKey(selected).contains(QStringLiteral("::")))
        selected = BrowseTree->Node(firstKey);
    BrowseTree->setSelectedItem(selected);
    OpenBrowsedScript();
}

void ScriptForm::OpenBrowsedScript()
{
    const QTreeWidgetItem* node = BrowseTree->SelectedItem();
    if (BrowseTree->NodeCount() == 0 || !node)
        return;
    const QString key = ui::TreeView::NodeKey(node);
    // The key is tested first, so picking a group leaves the open script alone. When ScriptClose
    // answers false, the present script stays, with ScriptDesignerIDNow still naming it.
    if (!key.contains(QStringLiteral("::")) || !ScriptClose())
        return;
    ScriptDesignerIDNow = key;
    ParSet(gDbHead.Params, lastEditedKey, key);
    ScriptCaption = node->text(0);

    gExchangeState.scriptWalkText.clear();
    ieScriptWalk(QStringLiteral("get_script"), key);
    ScriptLines.clear();
    ScriptLineCount = 0;
    ScriptAction = pvParseActionLine(gExchangeState.scriptWalkText);
    ScriptAction.Code = QStringLiteral("script");
    PredefinedVars = ScriptAction.P[1];
    if (!gExchangeState.scriptWalkText.isEmpty() && pvParseScript(ScriptAction.P[0], ScriptLines))
        ScriptLineCount = int32_t(ScriptLines.size());
    DesignerScriptAsLoaded = BuiltScriptAction();
    SetEditorCaption();
    SetScriptTree();
    RefillLineGrid(-1);
}

void ScriptForm::BrowseTree_DblClick() { OpenBrowsedScript(); }

} // namespace korva
