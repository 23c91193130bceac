// File sets: the files of folders and the attachments of records a set names, in the order of
// its entries, with query entries expanded at the end; the limit of paths; missing things; and
// the conversion of the older attachment settings.
#include "store/EventsFixture.h"

#include "actions/FileSetDescription.h"
#include "actions/ScriptVars.h"
#include "actions/commands/FileSets.h"
#include "common/ParamString.h"
#include "store/Attachments.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/RuleSets.h"
#include "support/QStringPrinting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace korva;
using namespace korva::testing;

namespace {

// addQuery stores its query under this id, and the entries that use it pass it as decimal text.
// The missing-query case relies on 999 being a different number.
constexpr int32_t queryId = 41;

// Joins the four fields of one entry: label, kind, argument and mask. Nothing is escaped, so an
// argument must hold neither the separator nor a line break, which would split the entry. Without
// a mask the entry takes "*".
QString entry(const QString& kind, const QString& argument, const QString& mask = QStringLiteral("*"))
{
    const QString separator = fileSetFieldSeparator();
    return QStringLiteral("label") + separator + kind + separator + argument + separator + mask;
}

class FileSets : public EventsFixture {
protected:
    // The rule sets and the saved query live in the global gDatabase and would outlast the test,
    // so they go before the base fixture is torn down. The query's slot keeps its old contents;
    // just the count is reset, and addQuery overwrites the slot.
    void TearDown() override
    {
        gDatabase.head.SavedQueryCount = 0;
        gDatabase.ruleSets.clear();
        gDatabase.ruleSetCount = 0;
        EventsFixture::TearDown();
    }

    // A stored record of the stock folder with the files as attachments, in order; Code holds
    // the number the test query selects by.
    int32_t recordWith(const QStringList& names, const char* code = "")
    {
        // The record has to exist before files can be attached, because the attachments are put on
        // a loaded copy of it. An empty code leaves the record outside the query's result.
        const int32_t id = addRecord(stock, { { nameField, "Item" }, { codeField, code } });
        RecordData record = loadRecord(id);
        // The content of a file is its own name, so a test can tell from the bytes which
        // attachment it got.
        for (const QString& name : names)
            EXPECT_TRUE(qeAddFileToRecord(record, writeFile(name, name.toUtf8())));
        // The files hang on the local copy until it is saved and committed. Callers get just the
        // id and load the record anew, so without these steps they would not see the attachments.
        EXPECT_TRUE(neSaveQeRec(record, -1));
        EXPECT_TRUE(neCommitRecord(record, true, true));
        return id;
    }

    // A folder of the test holding the files.
    QString folderWith(const QString& name, const QStringList& files)
    {
        const QString folder = tempPath(name);
        QDir().mkpath(folder);
        for (const QString& file : files) {
            QFile out(folder + u'/' + file);
            // Opening for writing is enough to create the file; it stays empty, since the folder
            // tests compare paths and not contents.
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        }
        return folder;
    }

    // The saved query finding the stock records whose Code is above 0.
    void addQuery()
    {
        const int32_t ruleSetId = frAddRuleSet(1);
        // frAddRuleSet returns an id, while ruleSets is indexed by position, hence the lookup. The
        // reference must not be used after another rule set is added, as that may move the
        // elements.
        RuleSet& set = gDatabase.ruleSets[size_t(frFindRuleSet(ruleSetId))];
        Rule rule;
        rule.Field = codeField;
        rule.Operator = 1;
        rule.Right = QStringLiteral("10");
        // The rule goes to index 1, behind a default entry at index 0, and RuleCount covers both,
        // which makes it 2 for a single condition.
        set.Rules.resize(1);
        set.Rules.push_back(rule);
        set.RuleCount = 2;
        SavedQuery& query = gDatabase.head.SavedQueries[0];
        // Assigning a fresh value removes what an earlier test may have left in this slot.
        query = SavedQuery {};
        query.Id = queryId;
        query.Name = QStringLiteral("Coded");
        query.FormId = 1;
        query.RuleSetId = ruleSetId;
        ParSet(query.Params, QStringLiteral("folder"), QString::number(stock));
        gDatabase.head.SavedQueryCount = 1;
    }

    // Starts from an empty list. The counter and the list are both updated by ieCollectFileSet and
    // have to agree afterwards, which is checked here for the tests that use this helper.
    QStringList collect(const QString& set, RecordData& record)
    {
        int16_t count = 0;
        QStringList paths;
        ieCollectFileSet(set, record, count, paths, vars);
        EXPECT_EQ(count, paths.size());
        return paths;
    }

    // Drops the folders, so expectations need not know where attachments are written. Files of the
    // same name in different folders look alike here; tests that care compare whole paths too.
    static QStringList names(const QStringList& paths)
    {
        QStringList names;
        for (const QString& path : paths)
            names << QFileInfo(path).fileName();
        return names;
    }

    VarStore vars;
};

} // namespace

TEST_F(FileSets, EntriesAddTheirFilesInTheOrderOfTheSet)
{
    // The files are created with b before a, but are expected in name order.
    const QString docs = folderWith(QStringLiteral("docs"), { "b.pdf", "a.pdf", "notes.txt", ".hidden.pdf" });
    // This folder's name matches *.pdf, so it would show up in the result if the pattern took
    // folders as well as files.
    QDir().mkpath(docs + QStringLiteral("/sub.pdf"));
    RecordData current = loadRecord(recordWith({ "one.txt", "two.pdf" }));
    const int32_t other = recordWith({ "three.pdf" });

    const QStringList set {
        entry(QStringLiteral("file"),
            docs + QStringLiteral("/*.pdf")), // a pattern; folders and hidden files left out
        QStringLiteral("no separator here"), entry(QStringLiteral("rec_by_id"), QString::number(other)),
        entry(QStringLiteral("unknown_kind"), docs),
        entry(QStringLiteral("current_rec"), QString(), QStringLiteral("*.txt|*.pdf")),
        entry(QStringLiteral("file"), docs, QStringLiteral(" ")), // a folder; a blank mask takes all
        entry(QStringLiteral("file"), QString()), // names nothing
    };
    const QStringList paths = collect(set.join(QStringLiteral("\r\n")), current);
    // The pattern gives indexes 0 and 1, the record found by id gives 2, the current record 3 and
    // 4, and the whole folder 5 to 7. The line without separators and the unknown kind add nothing
    // and stop nothing. a.pdf and b.pdf appear twice, because repeated paths are kept.
    EXPECT_EQ(names(paths),
        (QStringList { "a.pdf", "b.pdf", "three.pdf", "one.txt", "two.pdf", "a.pdf", "b.pdf", "notes.txt" }));
    EXPECT_EQ(paths[0], docs + QStringLiteral("/a.pdf"));
    EXPECT_EQ(paths[5], docs + QStringLiteral("/a.pdf")) << "a folder without a slash gets one";
    for (int i : { 2, 3, 4 }) {
        QFile written(paths[i]);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << paths[i];
        EXPECT_EQ(written.readAll(), names(paths)[i].toUtf8()) << "the attachment's own bytes";
    }

    RecordData none;
    EXPECT_TRUE(collect(QString(), none).isEmpty());
}

TEST_F(FileSets, StoredSetsMayNameFoldersWithBackslashes)
{
    // The folder and the pattern are both given with backslashes, yet the path has to come back
    // with forward slashes.
    const QString docs = folderWith(QStringLiteral("win"), { "a.pdf" });
    RecordData none;
    const QStringList paths = collect(
        entry(QStringLiteral("file"), QString(docs).replace(u'/', u'\\') + QStringLiteral("\\*.pdf")), none);
    EXPECT_EQ(paths, QStringList { docs + QStringLiteral("/a.pdf") });
}

TEST_F(FileSets, QueryEntriesAreCollectedAfterTheEntriesThatFollowThem)
{
    addQuery();
    recordWith({ "q1.pdf", "q1.txt" }, "1");
    recordWith({ "skipped.pdf" }); // no code: not found
    recordWith({ "q2.pdf" }, "2");
    const QString docs = folderWith(QStringLiteral("after"), { "later.pdf" });
    RecordData none;
    // The query entry stands first but later.pdf leads the result. The mask applies to the
    // attachments of the found records, so q1.txt is left out while q1.pdf stays.
    const QStringList paths
        = collect(entry(QStringLiteral("recs_by_query"), QString::number(queryId), QStringLiteral("*.pdf"))
                + QStringLiteral("\r\n") + entry(QStringLiteral("file"), docs),
            none);
    EXPECT_EQ(names(paths), (QStringList { "later.pdf", "q1.pdf", "q2.pdf" }));

    // Empties the messages gathered so far, so that the exact comparison below sees those of the
    // next call alone.
    takeMessages();
    // endsWith on a list compares its last element and is false for an empty list, so this proves
    // that the file entry after the missing query was still collected.
    EXPECT_TRUE(collect(entry(QStringLiteral("recs_by_query"), QStringLiteral("999")) + QStringLiteral("\r\n")
            + entry(QStringLiteral("file"), docs),
        none)
                    .endsWith(docs + QStringLiteral("/later.pdf")))
        << "a missing query is reported and the next entry still counts";
    EXPECT_EQ(takeMessages(), QStringList { "Error: Query for record attachments was not found" });
}

TEST_F(FileSets, MissingRecordsAddNothingAndBadIdsOrFoldersEndTheCollection)
{
    RecordData none;
    const QString docs = folderWith(QStringLiteral("ok"), { "a.pdf" });
    const QString missingRecord = entry(QStringLiteral("rec_by_id"), QStringLiteral("987654"));
    takeMessages();
    // A well-formed id without a record is passed over silently, unlike the text "twelve" below,
    // which cannot be read as a number.
    EXPECT_EQ(names(collect(missingRecord + QStringLiteral("\r\n") + entry(QStringLiteral("file"), docs), none)),
        QStringList { "a.pdf" });
    EXPECT_EQ(takeMessages(), QStringList {});

    // The paths before the error are kept, none after it, and the user is told.
    const struct {
        QString bad;
        const char* message;
    } cases[] = {
        { entry(QStringLiteral("rec_by_id"), QStringLiteral("twelve")), "13: Type mismatch" },
        { entry(QStringLiteral("file"), tempPath(QStringLiteral("gone")) + QStringLiteral("/*.pdf")),
            "76: Path not found" },
        { entry(QStringLiteral("file"), tempPath(QStringLiteral("gone")) + u'/'), "76: Path not found" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // The good folder stands on both sides of the bad entry. One a.pdf means the collection
        // ended at the error; two would mean it went on.
        EXPECT_EQ(names(collect(entry(QStringLiteral("file"), docs) + QStringLiteral("\r\n") + c.bad
                              + QStringLiteral("\r\n") + entry(QStringLiteral("file"), docs),
                      none)),
            QStringList { "a.pdf" });
        EXPECT_EQ(takeMessages(),
            QStringList { QStringLiteral("Error while creating fileset: \r\n") + QString::fromLatin1(c.message) });
    }
}

TEST_F(FileSets, TheCollectionStopsAtAThousandPaths)
{
    QStringList many;
    // Padding to four digits makes name order equal number order, so f0000.txt is the first file
    // of the folder.
    for (int i = 0; i < 1005; ++i)
        many << QStringLiteral("f%1.txt").arg(i, 4, 10, QLatin1Char('0'));
    const QString big = folderWith(QStringLiteral("big"), many);
    const QString small = folderWith(QStringLiteral("small"), { "x.txt" });
    RecordData none;
    // Starts two short of the limit, with the counter and list in step. The small folder fills
    // place 999 and the big one place 1000; its other 1004 files and the last entry are dropped.
    int16_t count = 998;
    QStringList paths(998, QStringLiteral("earlier"));
    ieCollectFileSet(entry(QStringLiteral("file"), small) + QStringLiteral("\r\n")
            + entry(QStringLiteral("file"), big) + QStringLiteral("\r\n")
            + entry(QStringLiteral("file"), small),
        none, count, paths, vars);
    EXPECT_EQ(count, 1000);
    ASSERT_EQ(paths.size(), 1000);
    EXPECT_EQ(paths[998], small + QStringLiteral("/x.txt"));
    EXPECT_EQ(paths[999], big + QStringLiteral("/f0000.txt"));
}

TEST_F(FileSets, OlderAttachmentSettingsBecomeAFileSetOnce)
{
    QString settings = params({ { "mail_add_rec_att", "1" } });
    ParSet(settings, QStringLiteral("mail_add_files"), QStringLiteral("/srv/a\r\n\r\n/srv/b"));
    ieConvertMailAttachSettings(settings);
    const QString separator = fileSetFieldSeparator();
    const QStringList entries = ParGet(settings, QStringLiteral("fileset")).split(QStringLiteral("\r\n"));
    // The blank line between the two paths makes no entry. The current record comes last, and its
    // empty argument leaves two separators side by side.
    EXPECT_EQ(entries,
        (QStringList { "-" + separator + "file" + separator + "/srv/a" + separator + "*",
            "-" + separator + "file" + separator + "/srv/b" + separator + "*",
            "-" + separator + "current_rec" + separator + separator + "*" }));

    // A set already there stays; a line with ">" is reported and left out.
    const QString converted = ParGet(settings, QStringLiteral("fileset"));
    ParSet(settings, QStringLiteral("mail_add_files"), QStringLiteral("/other"));
    ieConvertMailAttachSettings(settings);
    EXPECT_EQ(ParGet(settings, QStringLiteral("fileset")), converted);

    // With "0" the current record is not added, and the one line holding ">" is refused, so the
    // set stays empty. The message quotes the label without its surrounding blanks.
    QString old = params({ { "mail_add_rec_att", "0" } });
    ParSet(old, QStringLiteral("mail_add_files"), QStringLiteral(" label > /srv/c"));
    takeMessages();
    ieConvertMailAttachSettings(old);
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("\"label\""))) << shown[0];
    EXPECT_TRUE(ParGet(old, QStringLiteral("fileset")).isEmpty());
}
