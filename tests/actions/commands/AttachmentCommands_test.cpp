// The commands on a record's links and attachments, run on stored records of a test database;
// what they change is checked after the record is saved and read back.
#include "CommandRun.h"
#include "support/ParsedTexts.h"

#include "forms/ShowFixture.h"

#include "actions/ActionCatalogue.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "base/ProgramFolders.h"
#include "common/ParamString.h"
#include "store/Attachments.h"
#include "store/RecordSetData.h"

#include <QDir>
#include <QFile>

namespace korva::testing {

namespace {

// The field that holds a record's links, as record ids with a blank between them.
constexpr int32_t linksField = -20;

void writeFile(const QString& path, const QByteArray& bytes, const QDateTime& written = {})
{
    QFile file(path);
    // A failed assertion leaves only this helper, so the test itself goes on with the file
    // missing.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // The bytes must be on disk before the time is set, since writing them later would replace it
    // with the current time.
    file.flush();
    if (written.isValid())
        file.setFileTime(written, QFileDevice::FileModificationTime);
}

QString lastErrorRow()
{
    QString last;
    for (const LogRow& row : logWindowRows()) {
        if (row.kind == QLatin1String("error"))
            last = row.text;
    }
    // Empty when no error was logged; otherwise the newest one, because later rows overwrite
    // earlier ones in the loop.
    return last;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty bytes as an empty file, so compare with
    // text that is not empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class AttachmentCommandsTest : public ShowFixture {
protected:
    void SetUp() override
    {
        ShowFixture::SetUp();
        pvLoadActionCommands();
        allowFileChanges();
        host = addTool({{nameField, QStringLiteral("Host")}});
        load();
    }

    void load() { ASSERT_TRUE(neLoadQeRec(host, record, true, true)); }
    // Saves the record and reads it back, as the window that edits it would.
    void saveAndReload()
    {
        // Commands change the record in memory only. Saving and reading it back makes the checks
        // see what was really stored.
        ASSERT_TRUE(neCommitRecord(record, false, false));
        load();
    }

    QString run(const QString& code, std::initializer_list<QString> parameters)
    {
        return runCommand(form, record, vars, code, parameters);
    }

    QStringList attachmentNames() const
    {
        const QString list = qeGetData(record, fieldAttachments);
        QStringList names;
        // Entries are numbered from 0 without gaps. "addedfrom" holds the source path, of which
        // only the file name is compared.
        for (int32_t n = 0; n < attachmentCount(list); ++n)
            names << glFileName(ParGet(list, attachmentEntryKey(n, QStringLiteral("addedfrom"))));
        return names;
    }
    QString attachmentEntry(int32_t n, const char* suffix) const
    {
        return ParGet(qeGetData(record, fieldAttachments), attachmentEntryKey(n, QString::fromLatin1(suffix)));
    }

    // A folder in the test's own folder holding a.txt, b.txt, "notes" and a sub-folder with c.txt.
    QString sourceFolder()
    {
        const QString folder = tempPath(QStringLiteral("in"));
        // Creates the folder and its sub-folder in one call, and does not mind when they exist
        // already.
        EXPECT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub")));
        writeFile(folder + QStringLiteral("/a.txt"), "alpha");
        writeFile(folder + QStringLiteral("/b.txt"), "beta");
        writeFile(folder + QStringLiteral("/notes"), "notes");
        writeFile(folder + QStringLiteral("/sub/c.txt"), "gamma");
        return folder;
    }

    int32_t host = 0;
    VarStore vars;
};

TEST_F(AttachmentCommandsTest, LinksAddRemoveOrAnswerTheLinkedRecords)
{
    const QString a = QString::number(addTool({{nameField, QStringLiteral("A")}}));
    const QString b = QString::number(addTool({{nameField, QStringLiteral("B")}}));
    const QString c = QString::number(addTool({{nameField, QStringLiteral("C")}}));
    // Joins ids the way both the variable and the links field hold them.
    const auto ids = [](std::initializer_list<QString> list) { return QStringList(list).join(u' '); };
    // "before" is what the record links to, "variable" the ids given to the command, "result" its
    // answer and "after" the stored links. The answer names only what was really changed: adding A
    // and B where B is linked answers A, and removing B and 999 answers B. An unknown operation,
    // or one bad id among good ones, changes nothing.
    const struct {
        const char* name;
        QString operation, variable, before, result, after;
    } cases[] = {
        {"add skips a linked id", QStringLiteral("add"), ids({a, b}), b, a, ids({b, a})},
        {"no operation adds", QString(), c, QString(), c, c},
        {"del removes what is linked", QStringLiteral("del"), ids({b, QStringLiteral("999")}), ids({a, b, c}), b,
            ids({a, c})},
        {"dea removes all", QStringLiteral("dea"), QString(), ids({a, b}), ids({a, b}), QString()},
        {"get answers them", QStringLiteral("get"), QString(), ids({a, b}), ids({a, b}), ids({a, b})},
        {"get without links", QStringLiteral("get"), QString(), QString(), QString(), QString()},
        {"another operation", QStringLiteral("zzz"), a, b, QString(), b},
        {"a text that is no id list", QStringLiteral("add"), ids({a, QStringLiteral("abc")}), b, QString(), b},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_TRUE(qeSetData(record, linksField, k.before, false, QString()));
        saveAndReload();
        // The command is given the variable's name and looks up the ids in it.
        pvSetVar(vars, QStringLiteral("ids"), k.variable);
        EXPECT_EQ(run(QStringLiteral("links"), {k.operation, QStringLiteral("ids")}), k.result);
        saveAndReload();
        EXPECT_EQ(qeGetData(record, linksField), k.after);
    }
    // Checked after the loop because the last case is the one with the bad list, so its error is
    // the newest row.
    EXPECT_TRUE(lastErrorRow().contains(QStringLiteral("holds no list of record ids: ") + a + QStringLiteral(" abc")));
}

TEST_F(AttachmentCommandsTest, AttachTakesAFileOrTheFilesOfAFolderTheMaskNames)
{
    const QString folder = sourceFolder();
    // The sub-folder is not searched, so c.txt never appears. Blanks around the mask are ignored,
    // and for a single file the mask has no effect: "*.zzz" still attaches b.txt.
    const struct {
        const char* name;
        QString source, mask;
        QStringList attached;
    } cases[] = {
        {"neither file nor folder", folder + QStringLiteral("/missing"), QString(), {}},
        {"a folder, every plain file", folder, QString(), {"a.txt", "b.txt", "notes"}},
        {"a folder and a mask", folder, QStringLiteral(" *.txt "), {"a.txt", "b.txt"}},
        {"one file", folder + QStringLiteral("/b.txt"), QStringLiteral("*.zzz"), {"b.txt"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Cleared for each case; otherwise the attachments of the case before would be counted
        // too.
        EXPECT_TRUE(qeSetData(record, fieldAttachments, QString(), false, QString()));
        EXPECT_EQ(run(QStringLiteral("attach"), {k.source, k.mask}), QString::number(k.attached.size()));
        saveAndReload();
        EXPECT_EQ(attachmentNames(), k.attached);
    }
    EXPECT_EQ(attachmentEntry(0, "size"), QStringLiteral("4")) << "b.txt, the one file of the last case";
}

TEST_F(AttachmentCommandsTest, ReplaceByDateSwapsOnlyOlderAttachmentsOfTheName)
{
    const QString folder = sourceFolder();
    const QString file = folder + QStringLiteral("/a.txt");
    // A fixed time in UTC, so that older, equal and newer do not depend on the clock or the time
    // zone.
    const QDateTime first(QDate(2024, 3, 5), QTime(9, 0), Qt::UTC);
    writeFile(file, "first", first);
    ASSERT_EQ(run(QStringLiteral("attach"), {file}), QStringLiteral("1"));
    // A second attachment behind a.txt, which makes a change of order visible after the
    // replacement.
    run(QStringLiteral("attach"), {folder + QStringLiteral("/b.txt")});
    saveAndReload();
    const QString firstTime = attachmentEntry(0, "modified");

    const QString replace = QStringLiteral("replace_by_date");
    EXPECT_EQ(run(QStringLiteral("attach"), {folder + QStringLiteral("/notes"), QString(), replace}), QStringLiteral("0"))
        << "no attachment of its name";
    // The file must be strictly newer: a day older or the same time answers 0, although the
    // contents differ in both cases.
    writeFile(file, "older", first.addDays(-1));
    EXPECT_EQ(run(QStringLiteral("attach"), {file, QString(), replace}), QStringLiteral("0"));
    writeFile(file, "equal", first);
    EXPECT_EQ(run(QStringLiteral("attach"), {file, QString(), replace}), QStringLiteral("0"));
    saveAndReload();
    EXPECT_EQ(attachmentNames(), (QStringList{"a.txt", "b.txt"}));
    EXPECT_EQ(attachmentEntry(0, "modified"), firstTime);

    writeFile(file, "newer", first.addDays(1));
    EXPECT_EQ(run(QStringLiteral("attach"), {file, QString(), replace}), QStringLiteral("1"));
    saveAndReload();
    // The old entry is removed and the new one added at the end, so a.txt moves from place 0 to 1.
    EXPECT_EQ(attachmentNames(), (QStringList{"b.txt", "a.txt"}));
    EXPECT_GT(attachmentEntry(1, "modified"), firstTime);
    const QString out = tempPath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    // Saves the attachment to disk, because its time alone would not prove that the new bytes were
    // stored.
    EXPECT_EQ(run(QStringLiteral("attach_save"), {out, QStringLiteral("a.txt")}), QStringLiteral("a.txt"));
    EXPECT_EQ(fileBytes(out + QStringLiteral("/a.txt")), QByteArray("newer"));
}

TEST_F(AttachmentCommandsTest, ParseReadsTheFileIntoTheRecordWithoutAttachingIt)
{
    const QString folder = sourceFolder();
    writeFile(folder + QStringLiteral("/mail.txt"), "From: x\nSubject: y\n");
    // Recording has to start before the command runs, or the parsed text would not be there to
    // take.
    recordParsedTexts();
    EXPECT_EQ(run(QStringLiteral("attach"), {folder + QStringLiteral("/mail.txt"), QString(), QStringLiteral("parse")}),
        QStringLiteral("0"));
    // Single line feeds become CR LF, and the line end after the last line is dropped.
    EXPECT_EQ(takeParsedText(), QStringLiteral("From: x\r\nSubject: y"));
    EXPECT_TRUE(attachmentNames().isEmpty());
}

TEST_F(AttachmentCommandsTest, AttachCreateWritesTheTextIntoTheTemporaryFolderOnly)
{
    pvSetVar(vars, QStringLiteral("who"), QStringLiteral("world"));
    // The answer is 0 even though the attachment is made, so success is checked by the names
    // further down. "[$who]" is replaced by the variable's value.
    EXPECT_EQ(run(QStringLiteral("attach_create"), {QStringLiteral("note.txt"), QStringLiteral("hello [$who]")}),
        QStringLiteral("0"));
    // A name that climbs out of the folder keeps only its file name.
    run(QStringLiteral("attach_create"), {QStringLiteral("../escape.txt"), QStringLiteral("x")});
    EXPECT_FALSE(QFile::exists(suGetTempFolder() + QStringLiteral("../escape.txt")));
    EXPECT_TRUE(QFile::exists(suGetTempFolder() + QStringLiteral("escape.txt")));
    // An empty name also answers 0 but attaches nothing, so only the log tells the two apart.
    EXPECT_EQ(run(QStringLiteral("attach_create"), {QString(), QStringLiteral("x")}), QStringLiteral("0"));
    EXPECT_TRUE(lastErrorRow().contains(QStringLiteral("Error while creating attachment: ")));
    saveAndReload();
    EXPECT_EQ(attachmentNames(), (QStringList{"note.txt", "escape.txt"}));

    const QString out = tempPath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    EXPECT_EQ(run(QStringLiteral("attach_save"), {out, QStringLiteral("note*")}), QStringLiteral("note.txt"));
    // The stored text ends with a CR LF that was not in the parameter.
    EXPECT_EQ(fileBytes(out + QStringLiteral("/note.txt")), QByteArray("hello world\r\n"));
}

TEST_F(AttachmentCommandsTest, AttachDelRemovesMatchingAttachmentsWhenTheUserMayChangeTheRecord)
{
    run(QStringLiteral("attach"), {sourceFolder()});
    saveAndReload();

    // A user who may only read the record removes nothing.
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("1"));
    EXPECT_TRUE(qeSetData(record, -201, QStringLiteral("1"), false, QString()));
    EXPECT_TRUE(qeSetData(record, -(100000 + staffGroupId), QStringLiteral("1"), false, QString()));
    // The rights must be stored before the other user logs in, since they limit what that user may
    // change.
    saveAndReload();
    loginAs(annIndex);
    // An empty mask would match every attachment, so the 0 comes from the missing right and not
    // from the mask.
    EXPECT_EQ(run(QStringLiteral("attach_del"), {QString()}), QStringLiteral("0"));
    EXPECT_EQ(attachmentNames().size(), 3);
    // Back to the first user, who may change the record; the deletions below depend on it.
    loginAs(0);

    EXPECT_EQ(run(QStringLiteral("attach_del"), {QStringLiteral("*.txt")}), QStringLiteral("2"));
    saveAndReload();
    EXPECT_EQ(attachmentNames(), QStringList{"notes"});
    // A mask of blanks counts as no mask and takes whatever is left, here only "notes".
    EXPECT_EQ(run(QStringLiteral("attach_del"), {QStringLiteral(" ")}), QStringLiteral("1"));
    saveAndReload();
    EXPECT_TRUE(attachmentNames().isEmpty());
}

TEST_F(AttachmentCommandsTest, AttachSaveNeverWritesOverAFileAndListsWhatItWrote)
{
    const QString folder = sourceFolder();
    run(QStringLiteral("attach"), {folder + QStringLiteral("/a.txt")});
    // The same file is changed between the two commands, giving two attachments of one name with
    // different contents. The first must keep the bytes it had when it was attached.
    writeFile(folder + QStringLiteral("/a.txt"), "second");
    run(QStringLiteral("attach"), {folder + QStringLiteral("/a.txt")});
    saveAndReload();

    const QString out = tempPath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    // The answer lists the names actually used, one per line, so the renamed second file can be
    // found again.
    const QStringList saved = run(QStringLiteral("attach_save"), {out, QString()}).split(QStringLiteral("\r\n"));
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[0], QStringLiteral("a.txt"));
    // The new name itself is not fixed here, only that it differs, so that the first file is not
    // written over.
    EXPECT_NE(saved[1], saved[0]);
    EXPECT_EQ(fileBytes(out + u'/' + saved[0]), QByteArray("alpha"));
    EXPECT_EQ(fileBytes(out + u'/' + saved[1]), QByteArray("second"));
    // A target folder that does not exist is not an error to the caller: the answer is an empty
    // list.
    EXPECT_EQ(run(QStringLiteral("attach_save"), {out + QStringLiteral("/missing"), QString()}), QString());
}

} // namespace korva::testing
