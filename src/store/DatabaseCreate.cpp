#include "store/DatabaseCreate.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/TextHelpers.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormStream.h"
#include "store/FormatCheck.h"
#include "store/HeadStream.h"
#include "store/Login.h"
#include "store/NewObjects.h"
#include "store/PictureLibraries.h"
#include "store/PictureLibrary.h"
#include "store/SessionLink.h"
#include "store/TableStyleDefaults.h"
#include "store/UsersGroups.h"

namespace korva {

namespace {

constexpr int32_t firstFolderId = 4;
constexpr int32_t recycleBinId = 5;

// The four head bytes of a database of the current format.
constexpr int32_t headMarker0 = 200;
constexpr int32_t headMarker1 = 101;
constexpr int32_t databaseKind = 100;
constexpr int32_t currentFormat = 123;

// An element holding only a text: what the first elements of a new file hold until their
// owners are written.
int32_t createPlaceholder(const QString& text)
{
    engine::ffCreateElBegin();
    f2WriteStr(text);
    int32_t id = 0;
    f2CreateElEnd(id);
    return id;
}

FolderInfo newFolder(int32_t id, int32_t parentId)
{
    FolderInfo folder;
    neInitFolder(folder, QString::number(gCurUser));
    folder.Id = id;
    folder.ParentId = parentId;
    return folder;
}

// The default icons and picture of the program folder.
void addDefaultPictures()
{
    const QString icons = gProgram.appPath + QStringLiteral("icons/default/");
    // An icon not stored shows as the default one; the head and the batch are checked after.
    for (const char* name : {"root", "record", "noico", "recycle"})
        (void)neAddIcon(icons + QLatin1String(name) + QStringLiteral(".png"), QStringLiteral("<ico>") + QLatin1String(name));
    glAddDefaultLibPicture();
}

bool passesFormatCheck(QString& path)
{
    // A file just created has no open status; only its head bytes count.
    gDatabase.engineOpenStatus = 0;
    if (neCheckFormat(false, path) == 1)
        return true;
    suMsgBox(QStringLiteral("\r\n\r\n") + txGetText(1066, 0), MsgBoxCritical);
    (void)neCloseDb(); // the refused file was never opened as a database: nothing to save
    // The refused file is not the open database, so the close above leaves it to us.
    f2CloseDb();
    sessionLink().showNoDatabaseState();
    return false;
}

} // namespace

void neCreateElement(int32_t& newId, int32_t kindTag)
{
    engine::ffCreateElBegin();
    engine::ffOut4(kindTag);
    f2WriteStr(QString(32, QLatin1Char(' ')));
    f2CreateElEnd(newId);
}

void neCreateDatabase(QString& path)
{
    if (!neCloseDb())
        return;
    engine::ffCreate(path);
    gDatabase.engineFileOpen = -1;
    engine::ffWriteHeadBytes(headMarker0, headMarker1, databaseKind, currentFormat);
    if (!passesFormatCheck(path))
        return;

    DbHead& head = gDbHead;
    neInitHead(head);
    tsSetBuiltInStyles(head);
    gDatabase.head.FilePath = path;
    gDatabase.head.FormCount = 1;
    gDatabase.head.RecycleBinId = recycleBinId;
    // Every open database has a first user: the groups and users of a head that stores none,
    // the first of them without a password and logged in.
    setDefaultGroupsAndUsers(head);
    neRelinkUserGroups();
    (void)neLogin(path, QString(), QString()); // the first user has no password and is logged in silently

    bool stored = false;
    {
        engine::Batch batch;
        createPlaceholder(QStringLiteral("Здесь будет описание БД, под ID = 1"));
        neInitNewForm(0);
        createPlaceholder(QStringLiteral("Здесь будут формы БД, под ID = 2"));
        FolderInfo mainFolder = newFolder(mainFolderId, -2);
        mainFolder.SubFolderCount = 2;
        mainFolder.SubFolderIds = {firstFolderId, recycleBinId};
        createPlaceholder(QStringLiteral("Здесь будет глаыная папка БД, под ID = 3"));
        const FolderInfo firstFolder = newFolder(firstFolderId, mainFolderId);
        createPlaceholder(QStringLiteral("Здесь будет единственная папка БД, под ID = 4"));
        FolderInfo recycleBin;
        neInitRecycleBin(recycleBin, recycleBinId, QString::number(gCurUser));
        createPlaceholder(QStringLiteral("Здесь будет корзина, под ID = 5"));

        stored = neSaveHead(head) && neSaveAllFR() && neSaveRoot(mainFolderId, mainFolder, true)
            && neSaveRoot(firstFolderId, firstFolder, true) && neSaveRoot(recycleBinId, recycleBin, true)
            && neSaveAllFR();
        if (stored) {
            addDefaultPictures();
            stored = neSaveHead(head) && batch.commit();
        }
    }
    if (!stored) {
        // The file holds no database: it is closed, and no database is open.
        suMsgBox(glFillPlaceholder(txGetText(2903, 3), engine::lastError()), MsgBoxCritical);
        f2CloseDb();
        sessionLink().showNoDatabaseState();
        return;
    }

    sessionLink().addRecentFile(path);
    sessionLink().prepareWorkMode();
    // A new database starts with the user toolbar of the edition's example database.
    sessionLink().importToolbar(
        gProgram.appPath + gProgram.editionFolder + QStringLiteral("example.korva"), true);
    sessionLink().setCaption();
}

} // namespace korva
