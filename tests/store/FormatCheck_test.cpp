// The format check on real files: head bytes of every kind, the upgrade of older format
// numbers after a "-prev_ver" copy, and the conversion of the engine's older layout.
#include "OpenFixture.h"

#include "base/Progress.h"
#include "mainwindow/MainForm.h"
#include "store/Database.h"
#include "store/FormatCheck.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

namespace korva::testing {
namespace {

// Runs SQL on a closed database file with a connection of its own.
bool runSql(const QString& path, const char* sql)
{
    // A failed open is not looked at here: sqlite3_exec on such a handle returns an error as well,
    // so false comes back either way. Without SQLITE_OPEN_CREATE a wrong path fails instead of
    // leaving a new empty file behind.
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    // The result code is taken before this and the connection ends here, so it holds no lock when
    // the engine opens the file next.
    sqlite3_close_v2(db);
    return rc == SQLITE_OK;
}

class FormatCheck : public OpenFixture {
protected:
    // Opens the file and then asks for the decision on it. The answer is 1 to go on, -1 for a
    // refusal and 0 for the import of an older format. After a 1 the file is still open, which is
    // why openFormatNumber can be asked next.
    int16_t check(QString& path, bool importMode = false)
    {
        f2OpenDb(path);
        return neCheckFormat(importMode, path);
    }
    // Cuts the six characters of ".korva" and adds the suffix, so "stock.korva" becomes
    // "stock-prev_ver.korva". A path with another ending would lose the wrong characters.
    static QString previousVersion(const QString& path)
    {
        return path.left(path.size() - 6) + QStringLiteral("-prev_ver.korva");
    }
};

TEST_F(FormatCheck, HeadBytesDecideWithoutAQuestion)
{
    // The same older number can be refused, upgraded or merely noted. Format 122 gives 0 and sets
    // oldFormatSeen when imported, while format 100 is too old and is refused with the same text
    // as the newer 124.
    const struct {
        const char* name;
        int32_t format;
        bool importMode;
        int16_t answer;
        bool refusalShown;
        bool oldSeen;
    } cases[] = {
        {"current format", 123, false, 1, false, false},
        {"newer format", 124, false, -1, true, false},
        {"format 100", 100, false, -1, true, false},
        {"import of the current format", 123, true, 1, false, false},
        {"import of an older format", 122, true, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString path = makeDatabase(QStringLiteral("%1.korva").arg(c.format), {}, c.format);
        if (c.refusalShown)
            messages.expect();
        EXPECT_EQ(check(path, c.importMode), c.answer);
        EXPECT_EQ(gDatabase.oldFormatSeen, c.oldSeen);
        EXPECT_EQ(messages.shown, c.refusalShown ? QStringList{txGetText(1068, 2)} : QStringList());
        // The list grows with each box, so without this the next case would compare against the
        // refusals of earlier ones.
        messages.shown.clear();
        // An accepted file would otherwise still be open when the next case makes its database;
        // two cases even share the name 123.korva.
        engine::ffClose();
    }

    QString foreignBytes = makeDatabase(QStringLiteral("markers.korva"));
    // The fourth number stays at the current 123, so the refusal can only come from the first
    // three, which are 200, 101 and 100 in a database of this program.
    changeFile(foreignBytes, [] { engine::ffWriteHeadBytes(1, 2, 3, 123); });
    EXPECT_EQ(check(foreignBytes), -1) << "head bytes of no database: refused without a message";
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(FormatCheck, AFileAnotherCopyHoldsIsRefusedSayingSo)
{
    QString path = makeDatabase(QStringLiteral("held.korva"));
    // Another copy holds the file as the engine does: locked from its first write to its close.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // Setting value to itself leaves the row as it was but still counts as a write, and in
    // exclusive locking mode the lock taken for it is kept after the statement ends.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; UPDATE meta SET value=value WHERE key='open';",
                  nullptr, nullptr, nullptr),
        SQLITE_OK);
    messages.expect();
    EXPECT_EQ(check(path), -1);
    EXPECT_EQ(gDatabase.engineOpenStatus, engine::OpenStatus::InUse);
    EXPECT_EQ(messages.shown, QStringList { glFillPlaceholder(txGetText(6620, 0), QDir::toNativeSeparators(path)) });
    sqlite3_close_v2(other);
}

TEST_F(FormatCheck, AnOlderFormatIsUpgradedOnlyAfterItsCopyWasMade)
{
    QString path = makeDatabase(QStringLiteral("stock.korva"), {}, 120);
    messages.expect(QMessageBox::Yes); // upgrade?
    messages.expect();                 // the copy is made
    EXPECT_EQ(check(path), 1);
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[0], txGetText(501, 0));
    EXPECT_TRUE(messages.shown[1].contains(QStringLiteral("stock-prev_ver.korva")));
    EXPECT_EQ(openFormatNumber(), 123) << "format 117 to 122: head bytes upgraded at once";
    EXPECT_FALSE(gDatabase.rulesUpgradePending);
    engine::ffClose();
    // The fourth number is still 120 here while the opened file already says 123, so the copy was
    // made before the head bytes were changed.
    EXPECT_EQ(factsOf(previousVersion(path)).headBytes, (std::array<int32_t, 4>{200, 101, 100, 120}))
        << "the copy keeps the old format";
}

// Format 110 lies below the range 117 to 122 that is upgraded at once. The check still asks,
// copies and answers 1, but it leaves the number at 110 and only sets rulesUpgradePending.
TEST_F(FormatCheck, FormatsBeforeTheRuleChangeWaitForTheRulesConversion)
{
    QString path = makeDatabase(QStringLiteral("rules.korva"), {}, 110);
    messages.expect(QMessageBox::Yes);
    messages.expect();
    EXPECT_EQ(check(path), 1);
    EXPECT_TRUE(gDatabase.rulesUpgradePending);
    EXPECT_EQ(openFormatNumber(), 110);
}

TEST_F(FormatCheck, DecliningLeavesTheFileAsItWasAndClosed)
{
    QString path = makeDatabase(QStringLiteral("declined.korva"), {}, 120);
    messages.expect(QMessageBox::No);
    EXPECT_EQ(check(path), -1);
    EXPECT_FALSE(engine::isFileOpen());
    EXPECT_FALSE(QFileInfo::exists(previousVersion(path)));
    EXPECT_EQ(factsOf(path).headBytes[3], 120);
}

TEST_F(FormatCheck, NoUpgradeWithoutTheCopy)
{
    QString path = makeDatabase(QStringLiteral("nocopy.korva"), {}, 121);
    // A file cannot be copied over a folder, so the copy fails even after the user agrees to
    // replace what is there.
    ASSERT_TRUE(QDir().mkpath(previousVersion(path))); // a folder where the copy should go
    messages.expect(QMessageBox::Yes);                  // upgrade?
    messages.expect(QMessageBox::Yes);                  // replace what is there?
    messages.expect();                                  // the copy failed
    EXPECT_EQ(check(path), -1);
    EXPECT_EQ(messages.shown.size(), 3);
    EXPECT_FALSE(engine::isFileOpen());
    EXPECT_EQ(factsOf(path).headBytes[3], 121) << "not upgraded";
}

// An old copy already there is no copy of this file as it is now (issue 74): declining to
// replace it leaves nothing to go back to, so there is no upgrade.
TEST_F(FormatCheck, AnOldCopyThatIsKeptAllowsNoUpgrade)
{
    QString path = makeDatabase(QStringLiteral("kept.korva"), {}, 121);
    writeFile(previousVersion(path), "an older copy");
    messages.expect(QMessageBox::Yes); // upgrade?
    messages.expect(QMessageBox::No);  // replace what is there?
    EXPECT_EQ(check(path), -1);
    EXPECT_FALSE(engine::isFileOpen());
    EXPECT_EQ(factsOf(path).headBytes[3], 121) << "not upgraded";
    QFile kept(previousVersion(path));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "an older copy");
}

TEST_F(FormatCheck, TheConvertSwitchUpgradesWithoutQuestionOrCopy)
{
    // The switch names stock.korva but the file checked is convert.korva, so it holds whatever
    // file is opened. No answer is queued, as no box may appear.
    parseCommandLineText(QStringLiteral("-convert stock.korva"));
    QString path = makeDatabase(QStringLiteral("convert.korva"), {}, 122);
    EXPECT_EQ(check(path), 1);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(openFormatNumber(), 123);
    EXPECT_FALSE(QFileInfo::exists(previousVersion(path)));
}

TEST_F(FormatCheck, EngineStatusesOfForeignAndUncleanFiles)
{
    const QString text = tempPath(QStringLiteral("notes.korva"));
    // 4096 equal bytes have no SQLite header, so the engine cannot read the file as a database at
    // all.
    writeFile(text, QByteArray(4096, 'x'));
    QString path = text;
    messages.expect();
    EXPECT_EQ(check(path), -1);
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("File has unknown format")});
    EXPECT_FALSE(engine::isFileOpen());

    messages.shown.clear();
    QString unclean = makeDatabase(QStringLiteral("unclean.korva"));
    ASSERT_TRUE(runSql(unclean, "UPDATE meta SET value=1 WHERE key='open'"));
    messages.expect();
    EXPECT_EQ(check(unclean), 1) << "a warning, then the check goes on";
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Warning! File was not closed sucess.")});
}

TEST_F(FormatCheck, TheOlderEngineLayoutIsConvertedAndTheOldFileKept)
{
    QString path = makeDatabase(QStringLiteral("layout.korva"), {}, 120);
    // Turns a current file into one of the older layout by removing the table and trigger that
    // layout lacks and setting the layout number to 1. Format 120 makes the number upgrade due as
    // well.
    ASSERT_TRUE(runSql(path, "DROP TRIGGER element_freed; DROP TABLE free_slots; UPDATE meta SET value=1 WHERE key='layout'"));
    // Read after the layout was changed, so the bytes are those the conversion starts from.
    const QByteArray before = fileBytes(path);
    messages.expect(QMessageBox::Yes); // convert?
    messages.expect();                 // conversion complete
    EXPECT_EQ(check(path), 1) << "after a conversion the format number is upgraded without a question";
    ASSERT_EQ(messages.shown.size(), 2);
    const QString kept = tempPath(QStringLiteral("layout.korvo"));
    EXPECT_EQ(messages.shown[1], txGetText(6050, 0) + kept);
    EXPECT_EQ(fileBytes(kept), before) << "the old file is kept as it was";
    EXPECT_EQ(path, tempPath(QStringLiteral("layout.korva")));
    EXPECT_EQ(openFormatNumber(), 123);
    EXPECT_FALSE(QFileInfo::exists(previousVersion(path))) << "no copy after a conversion";
}

TEST_F(FormatCheck, ConversionProgressShowsInTheCaption)
{
    MainForm& main = MainForm::load();
    int32_t control = 0, percent = 40;
    neConvertProgress(control, percent);
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Conversion: 40% Complete. Please wait."));
    // This call follows the first at once, inside the 0.3 s pause, so the caption stays at 40%.
    percent = 41;
    neConvertProgress(control, percent);
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Conversion: 40% Complete. Please wait.")) << "at most every 0.3 s";
    EXPECT_EQ(control, 0);
    suShowProgress(200);
}

} // namespace
} // namespace korva::testing
