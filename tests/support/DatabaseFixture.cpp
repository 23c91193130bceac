/*
 * Prepares the kind of database a test asked for through its Start value and offers helpers that
 * fill and inspect it. SetUp takes one branch per kind, while the element file and the folder tree
 * share the last one. The folder and record helpers build on storeBytes, which supplies a new
 * element's id, and then let the store save the real content over it. Those that need full rights
 * set gCurUser to -1 and put the former user back before returning.
 */
#include "support/DatabaseFixture.h"

#include "base/Program.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseCreate.h"
#include "store/DatabaseOpen.h"

namespace korva::testing {

namespace {

// The path is joined without a separator, so appPath must end with a slash.
bool loadTexts() { return txLoadTextFile(gProgram.appPath + QStringLiteral("Texts/main_eng.txt"), false); }

} // namespace

void createPlaceholderFile(const QString& path)
{
    QString created = path;
    engine::ffCreate(created);
    gDatabase.engineFileOpen = -1;
    for (int i = 1; i <= 5; ++i) {
        engine::ffCreateElBegin();
        engine::ffOut4(0x7fffffff);
        int32_t id = 0;
        engine::ffCreateElEnd(id);
    }
}

void DatabaseFixture::SetUp()
{
    if (m_start == Start::Program) {
        suInitGlobals();
        ASSERT_TRUE(loadTexts());
        return;
    }
    if (m_start == Start::Placeholders) {
        ASSERT_TRUE(loadTexts());
        path = tempPath(QStringLiteral("model.korva"));
        createPlaceholderFile(path);
        ASSERT_TRUE(engine::isFileOpen());
        ASSERT_EQ(elementKind(5), 0x7fffffff) << "the five placeholders are elements 1 to 5";
        return;
    }
    if (m_start == Start::NewDatabase) {
        ASSERT_TRUE(loadTexts());
        path = tempPath(QStringLiteral("database.korva"));
        neCreateDatabase(path);
        ASSERT_EQ(gDbClosed, 0);
        silenceMessages();
        return;
    }
    neClearCaches();
    gDbClosed = 0;
    silenceMessages();
    path = tempPath(QStringLiteral("elements.korva"));
    engine::ffCreate(path);
    ASSERT_TRUE(engine::isFileOpen());
    if (m_start == Start::FolderTree) {
        ASSERT_TRUE(loadTexts());
        // Ids follow the order of creation, so both elements must exist before the folder for it
        // to receive mainFolderId.
        storeBytes(QByteArray(4, '\0')); // the head
        storeBytes(QByteArray(4, '\0')); // the forms
        ASSERT_EQ(addFolder(-1, QStringLiteral("Main")), mainFolderId);
    }
}

void DatabaseFixture::TearDown()
{
    // These kinds were created by the engine directly and are closed the same way; the other two
    // go through the store's own close.
    if (m_start == Start::ElementFile || m_start == Start::FolderTree || m_start == Start::Placeholders) {
        engine::ffClose();
        return;
    }
    if (gDbClosed == 0)
        silenceMessages();
    (void)neCloseDb(); // a test may leave a database that refuses to close (a sharing server); the next opens its own
}

QString DatabaseFixture::createDatabase(const QString& name)
{
    QString created = tempPath(name);
    neCreateDatabase(created);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
    EXPECT_EQ(gDbClosed, 0) << "no database was created at " << created.toStdString();
    silenceMessages();
    return created;
}

bool DatabaseFixture::reopen(const QString& path, const QString& user, const QString& password)
{
    // If closing is refused, the open is not attempted and the current database stays as it is.
    if (!neCloseDb() || !neOpenDb(path, false, user, password) || gDbClosed != 0)
        return false;
    silenceMessages();
    return true;
}

int32_t DatabaseFixture::elementKind(int32_t id)
{
    int32_t kind = 0;
    engine::ffProGetElType(id, kind);
    return kind;
}

// The setting lives in the parameters of the global head, so it is set again after each creation
// or opening.
void DatabaseFixture::silenceMessages() { ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("1")); }

QStringList DatabaseFixture::takeMessages()
{
    QStringList shown;
    // Skips the first nine characters of a row and cuts at the reply: "123456789Saved. Autoreply:
    // OK" gives "Saved". Rows of other kinds are passed over.
    for (const LogRow& row : logWindowRows()) {
        if (row.kind == QLatin1String("msg_cancel"))
            shown << row.text.mid(9).section(QStringLiteral(". Autoreply: "), 0, 0);
    }
    resetLog();
    return shown;
}

int32_t DatabaseFixture::storeBytes(const QByteArray& bytes)
{
    engine::ffCreateElBegin();
    if (!bytes.isEmpty())
        engine::xffOutS(bytes.constData(), int32_t(bytes.size()));
    int32_t id = 0;
    engine::ffCreateElEnd(id);
    return id;
}

bool DatabaseFixture::replaceBytes(int32_t id, const QByteArray& bytes)
{
    engine::ffUpdateElBegin();
    if (!bytes.isEmpty())
        engine::xffOutS(bytes.constData(), int32_t(bytes.size()));
    return engine::ffUpdateElEnd(id);
}

QByteArray DatabaseFixture::elementBytes(int32_t id)
{
    int32_t ok = 0;
    engine::ffReadElBegin(id, ok);
    // A missing element gives the same empty array as an element without content.
    if (!ok)
        return {};
    int64_t size = 0;
    int32_t a = 0, b = 0, c = 0, d = 0;
    engine::ffProGetLayoutEl(id, size, a, b, c, d);
    QByteArray bytes(qsizetype(size), '\0');
    if (size > 0)
        engine::xffInS(bytes.data(), int32_t(size));
    EXPECT_EQ(engine::ffReadElEnd(), korva::engine::StreamError::None);
    return bytes;
}

int32_t DatabaseFixture::addFolder(int32_t parentId, const QString& name, const QString& folderParams)
{
    const int32_t saved = gCurUser;
    gCurUser = -1; // the tree is built with full rights
    FolderInfo folder;
    // The four zero bytes only reserve an id; neSaveRoot below writes the folder itself under it.
    folder.Id = storeBytes(QByteArray(4, '\0'));
    folder.ParentId = parentId;
    folder.Name = name;
    folder.Params = folderParams;
    folder.TableStyleId = -2;
    folder.RecordIds.assign(size_t(folderRecordSpare), 0);
    EXPECT_TRUE(neSaveRoot(folder.Id, folder, true));
    // A parent of -1 means a top folder, which is listed nowhere. Otherwise the parent is loaded,
    // extended and saved after the child exists.
    if (parentId > 0) {
        FolderInfo parent;
        neLoadRoot(parentId, parent, false);
        addSubFolder(parent, folder.Id);
        EXPECT_TRUE(neSaveRoot(parentId, parent, true));
    }
    gCurUser = saved;
    return folder.Id;
}

void DatabaseFixture::changeFolder(int32_t folderId, const std::function<void(FolderInfo&)>& change)
{
    const int32_t saved = gCurUser;
    gCurUser = -1;
    FolderInfo folder;
    neLoadRoot(folderId, folder, true);
    // Works on a loaded copy; nothing is stored until the callback has returned.
    change(folder);
    EXPECT_TRUE(neSaveRoot(folderId, folder, true));
    gCurUser = saved;
}

int32_t DatabaseFixture::addListedRecordOfForm(int32_t folderId, int32_t formId, const std::map<int32_t, QString>& values)
{
    const int32_t saved = gCurUser;
    gCurUser = -1;
    const int32_t id = storeRecord(folderId, formId, values);
    // The nested call saves and restores -1, so full rights last until the real user is put back
    // below.
    changeFolder(folderId, [&](FolderInfo& folder) {
        // The list may hold spare zero slots beyond RecordCount. With a count of 2, {7, 9, 0, 0}
        // is cut to {7, 9}, and adding 12 gives {7, 9, 12} and a count of 3.
        folder.RecordIds.resize(size_t(folder.RecordCount));
        folder.RecordIds.push_back(id);
        folder.RecordCount += 1;
    });
    gCurUser = saved;
    return id;
}

} // namespace korva::testing
