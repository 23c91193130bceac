#include "folderview/FolderTree.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Progress.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/KeyedItems.h"
#include "platform/ui/TreeView.h"
#include "store/FolderAccess.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderTreeList.h"
#include "store/MenuIcons.h"
#include "store/MenuImages.h"
#include "store/UserRights.h"
#include "store/WriteFailure.h"

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QSet>
#include <QStringList>
#include <QTreeWidgetItemIterator>

#include <vector>

namespace korva {

namespace {

constexpr int clearProgressStep = 300;

ui::TreeView* folderTree()
{
    MainForm* form = MainForm::loaded();
    return form ? form->MainList : nullptr;
}

// A node that cannot be added rebuilds the tree; a failure during that rebuild does not start
// another one.
bool& rebuilding()
{
    static bool flag = false;
    return flag;
}

// Folders mostly share a few icons: each picture is turned into an icon once, as long as the
// image list keeps that picture (a changed picture is another image with another cache key).
QIcon nodeIcon(const QImage& image)
{
    static QHash<qint64, QIcon> icons;
    if (icons.size() > 1024)
        icons.clear();
    auto it = icons.constFind(image.cacheKey());
    if (it == icons.constEnd())
        it = icons.insert(image.cacheKey(), QIcon(QPixmap::fromImage(image)));
    return *it;
}

void reportAddFailure(const QString& description)
{
    suMsgBox(QStringLiteral("lstAddRoot: ERROR (DEBUG): ") + description);
}

// The node, or the reason the tree control refused it.
QTreeWidgetItem* addNode(ui::TreeView& tree, const QString& relative, ui::Relation relation, const QString& key,
    const QString& text, QString& error)
{
    if (tree.Node(key)) {
        error = QStringLiteral("Key is not unique in collection");
        return nullptr;
    }
    if (!relative.isEmpty() && !tree.Node(relative)) {
        error = QStringLiteral("Element not found");
        return nullptr;
    }
    return tree.AddNode(relative, relation, key, text);
}

enum class NodeStep { Shown, Refused, ParentFirst };

// The folder's node when its parent's node is there (or its parent is the main folder): added,
// or the parent's placeholder expanded. ParentFirst, with the parent's id, when the parent has
// no node yet.
NodeStep showBelowParent(int32_t folderId, QSet<int32_t>& asked, int32_t& parentId)
{
    ui::TreeView* tree = folderTree();
    if (!tree)
        return NodeStep::Refused;
    if (tree->Node(folderNodeKey(folderId)))
        return NodeStep::Shown;
    // A parent chain that loops never reaches the main folder: no node.
    if (asked.contains(folderId) || folderId == mainFolderId)
        return NodeStep::Refused;
    asked.insert(folderId);
    FolderInfo folder;
    neLoadRoot(folderId, folder, false);
    FolderInfo parent;
    neLoadRoot(folder.ParentId, parent, false);
    if (qeRootAccess(parent, -1, accessNone) < accessRead)
        return NodeStep::Refused;
    if (folder.ParentId != mainFolderId) {
        if (tree->Node(placeholderNodeKey(folder.ParentId))) {
            qeTreeExpandFolder(folder.ParentId);
            return NodeStep::Shown;
        }
        if (!tree->Node(folderNodeKey(folder.ParentId))) {
            parentId = folder.ParentId;
            return NodeStep::ParentFirst;
        }
    }
    return lstAddRoot(folderId, true) ? NodeStep::Shown : NodeStep::Refused;
}

} // namespace

QString folderNodeKey(int32_t folderId) { return QStringLiteral("root") + QString::number(folderId); }

QString placeholderNodeKey(int32_t folderId) { return QStringLiteral("subr") + QString::number(folderId); }

void lstUpdateList()
{
    if (!folderTree())
        return;
    lstClearList();
    FolderInfo main;
    neLoadRoot(mainFolderId, main, false);
    // The main folder is named once; a tree filled again writes nothing.
    if (main.Name != QStringLiteral("Root")) {
        main.Name = QStringLiteral("Root");
        neStoredOrTold(neSaveRoot(mainFolderId, main, false));
    }
    for (int32_t i = 0; i < main.SubFolderCount; ++i)
        lstAddRoot(main.SubFolderIds[size_t(i)], false);
}

void lstClearList()
{
    ui::TreeView* tree = folderTree();
    if (!tree)
        return;
    QStringList keys;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        keys.append(ui::TreeView::NodeKey(*it));
    const auto n = int32_t(keys.size());
    // Pre-order: every node comes after its parent, so from the last a node has no children left.
    for (int32_t i = n; i >= 1; --i) {
        tree->RemoveNode(keys[i - 1]);
        if (i % clearProgressStep == 0)
            suShowProgress(50.0 * (1.0 - double(i) / n), txGetText(820, 0));
    }
    suShowProgress(200, QString());
    tree->Clear();
}

bool lstAddRoot(int32_t folderId, bool inOrder)
{
    ui::TreeView* tree = folderTree();
    if (!tree)
        return false;
    const QString key = folderNodeKey(folderId);
    if (tree->Node(key))
        return false;
    FolderInfo folder;
    neLoadRoot(folderId, folder, false);
    if (!neRootVisible(folder))
        return false;
    const bool topLevel = folder.ParentId == mainFolderId;
    const QString parentKey = folderNodeKey(folder.ParentId);
    if (!topLevel && (!tree->Node(parentKey) || tree->Node(placeholderNodeKey(folder.ParentId))))
        return false;
    if (folder.IconKey.isEmpty()) {
        folder.IconKey = QStringLiteral("xxxxxx");
        neStoredOrTold(neSaveRoot(folderId, folder, false));
    }
    suEnsureMenuIcon(folder.IconKey);

    QString error;
    QTreeWidgetItem* node = nullptr;
    if (!inOrder) {
        node = addNode(*tree, topLevel ? QString() : parentKey, topLevel ? ui::Relation::Last : ui::Relation::Child,
            key, folder.Name, error);
    } else {
        FolderInfo parent;
        neLoadRoot(folder.ParentId, parent, false);
        int32_t at = -1;
        for (int32_t i = 0; i + 1 < parent.SubFolderCount && at < 0; ++i)
            if (parent.SubFolderIds[size_t(i)] == folderId)
                at = i;
        if (at < 0) {
            lstAddRoot(folderId, false);
            return true;
        }
        node = addNode(*tree, folderNodeKey(parent.SubFolderIds[size_t(at + 1)]), ui::Relation::Previous, key,
            folder.Name, error);
    }
    if (node && folder.SubFolderCount > 0)
        node = addNode(*tree, key, ui::Relation::Child, placeholderNodeKey(folderId), QStringLiteral("Content"), error);
    if (!node) {
        reportAddFailure(error);
        if (inOrder) {
            tree->RemoveNode(key);
            return lstAddRoot(folderId, false);
        }
        if (!rebuilding()) {
            rebuilding() = true;
            lstUpdateList();
            qeTreeShowFolder(folderId);
            rebuilding() = false;
        }
        return false;
    }
    if (const QImage image = menuImage(folder.IconKey); !image.isNull())
        tree->Node(key)->setIcon(0, nodeIcon(image));
    qeRootChanged(folder);
    return true;
}

void qeTreeExpandFolder(int32_t folderId)
{
    ui::TreeView* tree = folderTree();
    if (!tree)
        return;
    tree->RemoveNode(placeholderNodeKey(folderId));
    FolderInfo folder;
    neLoadRoot(folderId, folder, false);
    for (int32_t i = 0; i < folder.SubFolderCount; ++i)
        lstAddRoot(folder.SubFolderIds[size_t(i)], false);
}

bool qeTreeShowFolder(int32_t folderId)
{
    // Up to the nearest ancestor that has its node (or can get one), then down again node by
    // node; the way up is kept on a list of its own, so a folder of any depth is shown.
    QSet<int32_t> asked;
    std::vector<int32_t> waiting{folderId};
    for (;;) {
        int32_t parentId = 0;
        const NodeStep step = showBelowParent(waiting.back(), asked, parentId);
        if (step == NodeStep::Refused)
            return false;
        if (step == NodeStep::Shown)
            break;
        waiting.push_back(parentId);
    }
    waiting.pop_back();
    for (; !waiting.empty(); waiting.pop_back()) {
        int32_t parentId = 0;
        asked.remove(waiting.back());
        if (showBelowParent(waiting.back(), asked, parentId) != NodeStep::Shown)
            return false;
    }
    return true;
}

bool qeTreeRemoveFolder(int32_t folderId)
{
    ui::TreeView* tree = folderTree();
    const QString key = folderNodeKey(folderId);
    if (!tree || !tree->Node(key))
        return false;
    tree->RemoveNode(key);
    return true;
}

bool qeTreeNodeExists(const ui::TreeView& tree, const QString& key) { return tree.Node(key) != nullptr; }

bool qeTreeHasNode(const QString& key)
{
    const ui::TreeView* tree = folderTree();
    return tree && qeTreeNodeExists(*tree, key);
}

QString selectedFolderNodeKey()
{
    const ui::TreeView* tree = folderTree();
    return ui::KeyedItems::keyOf(tree ? tree->currentItem() : nullptr);
}

} // namespace korva
