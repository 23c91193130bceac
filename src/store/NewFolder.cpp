#include "store/NewFolder.h"

#include "base/CurrentUser.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/TextCodec.h"
#include "common/ParamString.h"
#include "platform/engine/Engine.h"
#include "store/AccessRefused.h"
#include "store/BatchCommit.h"
#include "store/Database.h"
#include "store/DatabaseCreate.h"
#include "store/FolderAccess.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderLimits.h"
#include "store/FolderRecordList.h"
#include "store/FolderTreeList.h"
#include "store/NetMode.h"
#include "store/NewObjects.h"
#include "store/RecordViewLink.h"
#include "store/ShareLink.h"

namespace korva {

namespace {

constexpr QChar fieldSeparator = QChar(8);
constexpr int16_t statusNewFolderDone = 50;

// The template's look and settings, when the acting user may read the template (its owners and
// access settings must not reach a folder of somebody who cannot see them).
void applyTemplate(FolderInfo& folder, int32_t templateId, int32_t userIndex)
{
    if (!neIsFolder(templateId))
        return;
    FolderInfo pattern;
    neLoadRoot(templateId, pattern, false);
    if (qeRootAccess(pattern, userIndex, accessNone) < accessRead)
        return;
    folder.Colour = pattern.Colour;
    folder.IconKey = pattern.IconKey;
    folder.TableStyleId = pattern.TableStyleId;
    ParMerge(pattern.Params, folder.Params);
}

} // namespace

int32_t qeNewFolder(int32_t parentId, int32_t userIndex, int32_t templateId, QString& name, bool doNotShow,
    const QString& iconKey)
{
    if (!neIsFolder(parentId))
        parentId = mainFolderId;
    if (name == QLatin1String("N-N-M"))
        name = txGetText(12, 1);
    FolderInfo parent;
    neLoadRoot(parentId, parent, false);
    if (!qeCanAddSubFolders(parent, 1, true))
        return -1;
    if (qeRootAccess(parent, userIndex, accessNone) < accessChange) {
        // The main folder has no node in the folder tree: the refusal of a folder beside a
        // top-level one names the folder the user stands in.
        const bool beside = parent.Id == mainFolderId && gDatabase.curFolder.Id != mainFolderId
            && neIsFolder(gDatabase.curFolder.Id);
        qeTellFolderRefused(beside ? gDatabase.curFolder.Name : parent.Name, userIndex, accessChange);
        gDatabase.accessRefused = -1;
        return -1;
    }
    if (gNetMode == 2) {
        // The name is encoded so that no character of it can start another field.
        shareLink().sendDbAction(QStringLiteral("new_root") + fieldSeparator + QString::number(parentId)
            + fieldSeparator + QString::number(templateId) + fieldSeparator + txEncodeString(name));
        return 0;
    }
    FolderInfo folder;
    {
        engine::Batch batch;
        neInitFolder(folder, QString::number(userIndex));
        neCreateElement(folder.Id, folderTag);
        if (folder.Id <= 0) {
            (void)finishStoreBatch(batch, false, {}); // nothing was written: it undoes the batch and tells the user
            return -1;
        }
        folder.ParentId = parentId;
        folder.IconKey = iconKey;
        applyTemplate(folder, templateId, userIndex);
        folder.Name = name;
        folder.RecordIds.assign(size_t(folderRecordSpare), 0);
        const bool stored = neSaveRoot(folder.Id, folder, false);
        neLoadRoot(parentId, parent, false);
        addSubFolder(parent, folder.Id);
        if (!finishStoreBatch(batch, stored && neSaveRoot(parentId, parent, false), {folder.Id, parentId}))
            return -1;
    }
    recordViewLink().showFolderNode(folder.Id);
    if (!doNotShow)
        recordViewLink().showFolder(folder.Id, 0, false);
    qeRootChanged(parent);
    shareLink().sendToOthers(
        0, QStringLiteral("DONE"), QStringLiteral("new_root") + fieldSeparator + QString::number(folder.Id));
    return folder.Id;
}

bool qeAskNewFolder(int32_t parentId, bool doNotShow)
{
    if (!neIsFolder(parentId))
        parentId = neIsFolder(gDatabase.curFolder.ParentId) ? gDatabase.curFolder.ParentId : mainFolderId;
    QString name = suInputBox(txGetText(495, 0), txGetText(2630, 0));
    bool made = false;
    if (gProgram.dialogCancelled != QLatin1String("1"))
        made = qeNewFolder(parentId, gCurUser, 0, name, doNotShow, QStringLiteral("<ico>root")) > 0;
    suShowStatusMessage(statusNewFolderDone);
    return made;
}

} // namespace korva
