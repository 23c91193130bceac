#include "exchange/FirstVersionImport.h"

#include "base/CurrentUser.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "base/Paths.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/FileDialogs.h"
#include "exchange/ExchangeState.h"
#include "exchange/FirstVersionFile.h"
#include "exchange/FirstVersionReader.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderTree.h"
#include "folderview/FormMenus.h"
#include "forms/TextLine.h"
#include "net/DbAction.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderTreeList.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/HeadStream.h"
#include "store/IdMaps.h"
#include "store/NewFolder.h"
#include "store/NewRecord.h"
#include "store/PictureLibrary.h"
#include "store/RecordElement.h"
#include "store/RecordSetData.h"
#include "store/TypedValues.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <memory>

namespace korva {

namespace {

const QString defaultFormIcon = QStringLiteral("<ico>record");
const QString defaultFolderIcon = QStringLiteral("<ico>root");

// A failure while the staged content is added; everything added is undone. The reason is ""
// when the store has told the user already.
struct CommitError {
    QString reason;
};

QString windowsToSlashes(const QString& path)
{
    return QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Whether path names a file inside the folder (or a folder below it); links are followed.
bool insideFolder(const QString& path, const QString& folder)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    const QString base = QFileInfo(folder).canonicalFilePath();
    return !file.isEmpty() && !base.isEmpty() && file.startsWith(base + QLatin1Char('/'));
}

// The value an image slot gives: the picture stored in the database, or "" when the path is
// empty, names no file, or leads out of the first-version file's folder (a foreign file must
// not pull arbitrary files of this computer into the database).
QString imageValue(const QString& stored, const QString& v1Path)
{
    if (stored.isEmpty())
        return {};
    const QString path = ieV1ResolvePath(stored, v1Path);
    if (!QFileInfo(path).isFile())
        return {};
    if (!insideFolder(path, QFileInfo(v1Path).absolutePath())) {
        txLogEvent(QStringLiteral("First-version import: not read, outside the file's folder: ") + path,
            QStringLiteral("warning"));
        return {};
    }
    int32_t fileId = 0;
    engine::ffOutFile(fileId, path);
    if (fileId <= 0)
        throw CommitError { engine::lastError() };
    return neMakeFileValue(path, fileId);
}

// The file of the program's icon library with that name, letter case ignored as the old
// program's file system did; "" when there is none. Only the library's own files are found,
// whatever the name (it comes from a foreign file).
QString libraryIconFile(const QString& name)
{
    const QDir library(gProgram.appPath + QStringLiteral("icons/lib"));
    for (const QString& entry : library.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return library.filePath(entry);
    return {};
}

QString fieldValue(const ElementDef& e, int16_t rank, const V1Record& record, const QString& v1Path)
{
    const auto kind = size_t(e.Kind);
    switch (e.Kind) {
    case ElImage:
        return imageValue(record.texts[kind][size_t(rank)], v1Path);
    case ElCombo:
        return frGetTextLine(ParGet(e.Params, QStringLiteral("liststr")), record.numbers[kind][size_t(rank)]);
    case ElFlag:
        return record.numbers[kind][size_t(rank)] != 0 ? QStringLiteral("1") : QString();
    default:
        return record.texts[kind][size_t(rank)];
    }
}

// Adds the staged content to the open database; throws CommitError. Written element ids go
// into touched, so that their cached copies can be forgotten when the batch is undone.
class V1Commit {
public:
    V1Commit(const V1File& file, const QString& v1Path, std::vector<int32_t>& touched)
        : m_file(file)
        , m_path(v1Path)
        , m_touched(touched)
    {
    }

    void run()
    {
        const auto formCount = int32_t(m_file.formIconNames.size());
        gDatabase.head.FormCount += formCount;
        for (int32_t t = 0; t < formCount; ++t)
            formAt(m_file.firstFormIndex + t).IconKey
                = ieV1MapIcon(m_file.formIconNames[size_t(t)], defaultFormIcon);
        ieRebuildFieldCache();
        if (!neSaveAllFR() || !neSaveHead(gDbHead))
            throw CommitError { engine::lastError() };
        createFolders();
    }

private:
    // Level by level: a folder is made once its parent was made in an earlier pass. Folders
    // that cannot reach the main folder were marked when the file was read.
    void createFolders()
    {
        const auto count = size_t(m_file.folders.size());
        m_folderIds.assign(count, 0);
        m_recordsOfFolder.assign(count, {});
        for (const V1Record& record : m_file.records)
            if (record.folderNumber >= 0 && size_t(record.folderNumber) < count)
                m_recordsOfFolder[size_t(record.folderNumber)].push_back(&record);
        std::vector<bool> made(count, false);
        bool madeSome = true;
        while (madeSome) {
            madeSome = false;
            std::vector<bool> madeThisPass(count, false);
            for (size_t j = 0; j < count; ++j) {
                const int16_t parent = m_file.folders[j].parent;
                if (made[j] || !m_file.folderReachable[j])
                    continue;
                if (parent >= 0 && (!made[size_t(parent)] || madeThisPass[size_t(parent)]))
                    continue;
                createFolder(j, parent < 0 ? mainFolderId : m_folderIds[size_t(parent)]);
                made[j] = madeThisPass[j] = madeSome = true;
            }
        }
    }

    void createFolder(size_t j, int32_t parentId)
    {
        const V1Folder& source = m_file.folders[j];
        QString name = source.name;
        const QString icon = ieV1MapIcon(source.iconName, defaultFolderIcon);
        // The store tells the user why it refuses a folder or a record.
        const int32_t id = qeNewFolder(parentId, gCurUser, 0, name, true, icon);
        if (id <= 0)
            throw CommitError {};
        m_folderIds[j] = id;
        m_touched.insert(m_touched.end(), { id, parentId });
        for (const V1Record* record : m_recordsOfFolder[j])
            createRecord(id, *record);
    }

    void createRecord(int32_t folderId, const V1Record& source)
    {
        const FormDef& form = formAt(m_file.firstFormIndex + source.formNumber);
        RecordData record = qeNewRecord(folderId, form.Id, gCurUser, true, true, {}, false);
        if (record.Id <= 0)
            throw CommitError {};
        m_touched.push_back(record.Id);
        std::array<int16_t, v1KindCount> rank {};
        for (int16_t i = 0; i < form.ElementCount; ++i) {
            const ElementDef& e = form.Elements[size_t(i)];
            if (e.Kind == ElLabel || e.Kind < 0 || e.Kind >= v1KindCount)
                continue;
            const QString value = fieldValue(e, rank[size_t(e.Kind)]++, source, m_path);
            if (!qeSetData(record, e.Id, value, true, {}))
                throw CommitError {};
        }
        if (!neSaveQeRec(record, -1))
            throw CommitError { engine::lastError() };
    }

    const V1File& m_file;
    QString m_path;
    std::vector<int32_t>& m_touched;
    std::vector<int32_t> m_folderIds;
    std::vector<std::vector<const V1Record*>> m_recordsOfFolder; // in file order
};

// The failure message: text 500 item 0, then the reason's lines.
void showFailure(const QStringList& reasons)
{
    QStringList lines { txGetText(500, 0) };
    lines << reasons;
    suMsgBox(lines.join(QChar(13)), MsgBoxExclamation);
}

// A file that could not be read: damaged, or (when a password was asked) perhaps its password.
QStringList unreadable(bool passwordAsked)
{
    QStringList reasons { txGetText(500, 1) };
    if (passwordAsked)
        reasons << txGetText(500, 2);
    return reasons;
}

// Puts the open database back as it was before the import: the forms and the head in memory,
// the cached copies of what was written, the shown folder and the folder tree.
class V1Undo {
public:
    V1Undo()
        : m_head(std::make_unique<DbHead>(gDbHead))
        , m_formCount(gDatabase.head.FormCount)
    {
    }
    void restore(const std::vector<int32_t>& touched)
    {
        for (int32_t i = m_formCount; i < formLimit; ++i)
            formAt(i) = FormDef {};
        gDbHead = *m_head;
        ieRebuildFieldCache();
        frBuildFormMenus();
        if (touched.empty())
            return; // no folder or record was made: the tree and the caches are as they were
        for (const int32_t id : touched)
            gDatabase.cacheSlotMap.forget(id);
        neLoadRoot(gDatabase.curFolder.Id, gDatabase.curFolder, true);
        lstUpdateList();
    }

private:
    std::unique_ptr<DbHead> m_head; // the head holds large lists
    int32_t m_formCount;
};

} // namespace

QString ieV1ResolvePath(const QString& stored, const QString& v1FilePath)
{
    const QString path = windowsToSlashes(stored);
    const QString folder = windowsToSlashes(glFileDir(v1FilePath));
    if (path.startsWith(QLatin1Char('/')))
        return folder + path.mid(1);
    // A path with a drive letter is a full path; it is kept, and names no file here.
    const bool drivePath = path.size() >= 2 && path[1] == QLatin1Char(':');
    if (!path.isEmpty() && !drivePath)
        return folder + path;
    return path;
}

QString ieV1MapIcon(const QString& oldName, const QString& defaultKey)
{
    for (const V1IconMapping& m : gExchangeState.v1IconMap)
        if (m.oldName.compare(oldName, Qt::CaseInsensitive) == 0)
            return m.key;
    // A name that could not be remembered would add its icon again for every use.
    if (int(gExchangeState.v1IconMap.size()) >= v1IconMapLimit
        || oldName.left(7).toLower() != QLatin1String("default") || oldName.size() < 11)
        return defaultKey;
    const QString file = libraryIconFile(oldName.mid(8).chopped(3) + QLatin1String("gif"));
    if (file.isEmpty())
        return defaultKey;
    const QString key = glAddLibIcon(file, {});
    if (key != defaultKey)
        gExchangeState.v1IconMap.push_back({ oldName, key });
    return key;
}

bool ieImportV1FromPath(const QString& path)
{
    // The batch that makes the import whole or nothing exists only for a file used alone.
    if (!netRequireLocal(true))
        return false;
    if (QFileInfo(path).size() > firstVersionMaxBytes) {
        showFailure({glFillPlaceholder(txGetText(6763, 0), firstVersionMaxBytes >> 20)});
        return false;
    }
    FirstVersionReader in;
    if (!in.open(path)) {
        showFailure(unreadable(false));
        return false;
    }
    V1File file;
    file.firstFormIndex = gDatabase.head.FormCount;
    bool passwordAsked = false;
    V1Undo undo;
    std::vector<int32_t> touched;
    try {
        file.marker = in.inputMarker();
        if (!v1IsMarker(file.marker))
            throw FirstVersionError { QStringLiteral("not a first-version database file") };
        if (v1IsProtected(file.marker)) {
            const QString password = suInputBox(txGetText(680, 0), {}, true);
            if (password.isEmpty())
                return false;
            passwordAsked = true;
            if (!in.setPassword(password))
                throw FirstVersionError { QStringLiteral("wrong password") };
        }
        gExchangeState.v1IconMap.clear();
        const int16_t formCount = in.input2();
        if (formCount < 0)
            throw FirstVersionError { QStringLiteral("a negative count of record types") };
        if (gDatabase.head.FormCount + formCount + 2 > formLimit) {
            suMsgBox(txGetText(349, 0), MsgBoxCritical);
            throw FirstVersionError { QStringLiteral("too many record types") };
        }
        readV1Forms(in, formCount, file);
        readV1RecordsAndFolders(in, file, [](double percent) { suShowProgress(percent, txGetText(825, 0)); });
        suShowProgress(200, {});
        in.close();

        engine::Batch batch;
        V1Commit(file, path, touched).run();
        if (!batch.commit())
            throw CommitError { engine::lastError() };
    } catch (const FirstVersionError& e) {
        suShowProgress(200, {});
        in.close();
        undo.restore(touched);
        txLogEvent(QStringLiteral("First-version import of ") + path + QStringLiteral(" failed: ") + e.reason,
            QStringLiteral("debug"));
        showFailure(unreadable(passwordAsked));
        return false;
    } catch (const V1FolderCycle& cycle) {
        suShowProgress(200, {});
        in.close();
        undo.restore(touched);
        showFailure({ glFillPlaceholder(txGetText(500, 3), QString::number(cycle.folderNumber + 1)) });
        return false;
    } catch (const CommitError& e) {
        undo.restore(touched);
        // A refusal of the store has been explained to the user already.
        showFailure(e.reason.isEmpty() ? QStringList()
                                       : QStringList { glFillPlaceholder(txGetText(500, 4), e.reason) });
        return false;
    }
    frBuildFormMenus();
    frSetRoot(gDatabase.curFolder.Id, 0, false);
    return true;
}

void ieImportV1File()
{
    const QString path = suOpenFileDialog(
        QStringLiteral("Vantremo Database v1.0 - 1.18 files (*.9kq)|*.9kq"), {}, false, {});
    if (path == QLatin1String("cancel") || path.isEmpty())
        return;
    ieImportV1FromPath(path);
}

} // namespace korva
