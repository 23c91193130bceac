// Whole-file operations: copies, compaction, conversion of older layouts, and putting a
// compacted copy in the place of the open file.
#include "platform/engine/Engine.h"

#include "platform/engine/EngineFile.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/FileModes.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>
#include <unistd.h>

namespace korva::engine {

namespace {

// Ids copied per step of a compaction, between two progress reports.
constexpr int32_t idsPerStep = 4096;
// Pages copied per step of a backup copy.
constexpr int pagesPerStep = 1024;

struct Stopped {};

static_assert(storedFileKind == 1342177281, "the compaction's chunk copy names the stored-file kind");

QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

// Reports progress; throws Stopped when the caller asks to stop.
void report(const Progress& progress, int64_t done, int64_t total)
{
    if (!progress)
        return;
    int32_t control = 0;
    int32_t percent = total > 0 ? int32_t(done * 100 / total) : 100;
    progress(control, percent);
    if (control == 1)
        throw Stopped{};
}

EngineFile& openFile()
{
    EngineFile* f = currentFile();
    if (!f)
        raise(QStringLiteral("no database file is open"));
    if (f->batchDepth() > 0)
        raise(QStringLiteral("a batch of changes is still open"));
    return *f;
}

void refuseSameFile(const EngineFile& f, const QString& target)
{
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(f.path()).absoluteFilePath())
        raise(QStringLiteral("a copy cannot replace the open file itself"));
}

void moveInto(const QString& from, const QString& to)
{
    if (std::rename(nativePath(from).constData(), nativePath(to).constData()) != 0)
        raise(QStringLiteral("cannot rename %1 to %2: %3").arg(from, to, QString::fromLocal8Bit(strerror(errno))));
}

// Marks a copy as closed properly, so that opening it does not warn.
void markClosed(const QString& path)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(nativePath(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        try {
            execute(db, "PRAGMA locking_mode=EXCLUSIVE");
            execute(db, "UPDATE meta SET value=0 WHERE key='open'");
        } catch (const EngineError&) {
            sqlite3_close_v2(db);
            throw;
        }
    }
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK)
        raise(nullptr, rc, QStringLiteral("open ") + path);
}

// Copies the open file page by page into path.
void backupTo(EngineFile& source, const QString& path, const Progress& progress)
{
    createEmptyLike(path, source.path());
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(nativePath(path).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        raise(nullptr, rc, QStringLiteral("create ") + path);
    }
    sqlite3_backup* backup = sqlite3_backup_init(db, "main", source.db(), "main");
    if (!backup) {
        const QString text = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close_v2(db);
        raise(QStringLiteral("copy to ") + path + QStringLiteral(": ") + text);
    }
    try {
        do {
            rc = sqlite3_backup_step(backup, pagesPerStep);
            if (rc != SQLITE_OK && rc != SQLITE_DONE)
                // The step's code is the copy's own: the destination connection holds no error.
                raise(nullptr, rc, QStringLiteral("copy to ") + path);
            const int total = sqlite3_backup_pagecount(backup);
            report(progress, total - sqlite3_backup_remaining(backup), total);
        } while (rc != SQLITE_DONE);
    } catch (...) {
        sqlite3_backup_finish(backup);
        sqlite3_close_v2(db);
        throw;
    }
    rc = sqlite3_backup_finish(backup);
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK)
        raise(nullptr, rc, QStringLiteral("copy to ") + path);
}

// Copies the live elements of the open file into the new file at path, in id order; chunks
// left behind by rewritten stored files stay out.
void compactInto(EngineFile& source, const QString& path, const Progress& progress)
{
    EngineFile::create(path, source.path());
    sqlite3* db = source.db();
    Statement attach(db, "ATTACH ?1 AS compact");
    attach.bindText(1, path);
    attach.run();
    try {
        execute(db, "BEGIN");
        const int32_t highest = source.highestId();
        Statement elements(db, "INSERT INTO compact.elements SELECT * FROM main.elements WHERE id BETWEEN ?1 AND ?2");
        Statement chunks(db, "INSERT INTO compact.file_chunks SELECT c.* FROM main.file_chunks c "
                             "JOIN main.elements e ON e.id = c.element AND e.kind = 1342177281 "
                             "WHERE c.element BETWEEN ?1 AND ?2");
        for (int64_t first = 1; first <= highest; first += idsPerStep) {
            for (Statement* s : {&elements, &chunks}) {
                s->bind(1, first);
                s->bind(2, first + idsPerStep - 1);
                s->run();
            }
            report(progress, std::min<int64_t>(first + idsPerStep - 1, highest), highest);
        }
        // Ids stay never given twice: the counter travels with the elements.
        execute(db, "DELETE FROM compact.sqlite_sequence;"
                    "INSERT INTO compact.sqlite_sequence SELECT * FROM main.sqlite_sequence;"
                    "INSERT OR REPLACE INTO compact.meta SELECT * FROM main.meta;"
                    "UPDATE compact.meta SET value=0 WHERE key='open';"
                    "COMMIT");
        report(progress, 1, 1);
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "DETACH compact", nullptr, nullptr, nullptr);
        throw;
    }
    execute(db, "DETACH compact");
}

// Runs a whole-file operation that writes beside target first; the result is one of CopyResult.
template <class F>
int32_t writeWhole(const QString& target, F&& write)
{
    const QString part = target + QStringLiteral(".part");
    try {
        EngineFile& f = openFile();
        refuseSameFile(f, target);
        QFile::remove(part);
        write(f, part);
        moveInto(part, target);
        return CopyResult::Complete;
    } catch (const Stopped&) {
        QFile::remove(part);
        return CopyResult::Stopped;
    } catch (const EngineError& e) {
        setLastError(e.message);
        QFile::remove(part);
        return CopyResult::Failed;
    }
}

// The file at path also under the second name: a hard link where the volume has them, else a
// copy. False (with the last error set) when neither could be made.
bool keepSecondName(const QString& path, const QString& keepOldAs)
{
    QFile::remove(keepOldAs);
    if (::link(nativePath(path).constData(), nativePath(keepOldAs).constData()) == 0)
        return true;
    const QString linkError = QString::fromLocal8Bit(strerror(errno));
    QFile old(path);
    if (old.copy(keepOldAs))
        return true;
    setLastError(QStringLiteral("cannot keep the old file as %1: %2; %3").arg(keepOldAs, linkError, old.errorString()));
    return false;
}

bool reopen(QString path)
{
    int32_t out1 = 0, out2 = 0, status = 0;
    ffOpen(path, out1, out2, status);
    return status == OpenStatus::Opened || status == OpenStatus::NotClosed;
}

} // namespace

void ffProMakeCopy(const QString& target, const Progress& progress, int32_t& result)
{
    result = writeWhole(target, [&](EngineFile& f, const QString& part) {
        if (!f.writable())
            raise(QStringLiteral("the file has an older layout; convert it first"));
        backupTo(f, part, progress);
        markClosed(part);
    });
}

void ffProDefragment2(const QString& target, const Progress& progress, int32_t& result)
{
    result = writeWhole(target, [&](EngineFile& f, const QString& part) {
        if (!f.writable())
            raise(QStringLiteral("the file has an older layout; convert it first"));
        compactInto(f, part, progress);
    });
}

void ffConvertToV9(QString& target, const Progress& progress, int32_t& result)
{
    result = writeWhole(target, [&](EngineFile& f, const QString& part) {
        backupTo(f, part, progress);
        EngineFile::upgrade(part);
    });
}

bool replaceWithCompactCopy(const QString& copyPath, const QString& keepOldAs)
{
    EngineFile* f = currentFile();
    if (!f || f->batchDepth() > 0 || !f->writable()) {
        setLastError(QStringLiteral("no open file that can be replaced"));
        return false;
    }
    const QString path = f->path();
    ffClose();
    // The old file gets its second name first, so the database path never stands empty;
    // the copy then takes the path in one rename.
    if (!keepSecondName(path, keepOldAs)) {
        reopen(path);
        return false;
    }
    if (std::rename(nativePath(copyPath).constData(), nativePath(path).constData()) != 0) {
        setLastError(QStringLiteral("cannot rename %1 to %2: %3")
                         .arg(copyPath, path, QString::fromLocal8Bit(strerror(errno))));
        QFile::remove(keepOldAs);
        reopen(path);
        return false;
    }
    if (reopen(path))
        return true;
    // The copy cannot be opened: the old file takes its path back and is open again.
    const QString why = lastError();
    if (std::rename(nativePath(keepOldAs).constData(), nativePath(path).constData()) != 0 || !reopen(path)) {
        setLastError(QStringLiteral("the new file cannot be opened (%1), nor the old one at %2").arg(why, path));
        return false;
    }
    setLastError(QStringLiteral("the new file cannot be opened (%1); the old one is open again").arg(why));
    return false;
}

} // namespace korva::engine
